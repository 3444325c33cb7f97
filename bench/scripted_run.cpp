#include "scripted_run.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace bench {

// A fresh current directory for each run, as enrolvex writes its file there.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/enrolvex-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
      throw std::runtime_error("cannot create a directory in /tmp");
    path_ = pattern;
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

namespace {

PaintFigure paintFigure(std::string screen, Burst paint, const TerminalView& before,
                        const TerminalView& after) {
  const OutputMix mix = classify(paint.bytes);
  return PaintFigure{std::move(screen), std::move(paint), paintBound(after),
                     diffCost(before, after, true), mix};
}

}  // namespace

ScriptedRun::ScriptedRun(const std::vector<std::string>& command, KeyScript script)
    : directory_(std::make_unique<ScratchDirectory>()),
      cleared_(terminal_.view()),
      session_(std::make_unique<PtySession>(command, directory_->path(), terminal_)),
      script_(std::move(script)) {
  if (script_.startScreen().empty()) {
    session_->awaitRawMode();
    return;
  }
  Burst paint = session_->awaitBurst(session_->started(), std::chrono::seconds(5));
  figures_.paints.push_back(
      paintFigure(script_.startScreen(), std::move(paint), cleared_, terminal_.view()));
}

ScriptedRun::~ScriptedRun() = default;

bool ScriptedRun::step() {
  if (next_ == script_.steps().size()) return false;
  const ScriptStep& step = script_.steps()[next_++];
  if (step.key.empty()) {
    figures_.idles.push_back(IdleFigure{step.idleAt, session_->idle(kIdleWait)});
    return true;
  }
  const TerminalView before = terminal_.view();
  Burst answer = session_->send(step.key);
  const TerminalView after = terminal_.view();
  if (!step.firstPaintOf.empty())
    figures_.paints.push_back(paintFigure(step.firstPaintOf, answer, before, after));
  figures_.keys.push_back(
      KeyFigure{step.kind, step.key, std::move(answer), diffCost(before, after, true)});
  return true;
}

RunFigures ScriptedRun::finish() {
  session_->awaitExit();
  figures_.peakResidentKb = session_->peakResidentKb();
  figures_.privateDirtyKb = session_->privateDirtyKb();
  figures_.residentByMapping = session_->residentByMapping();
  figures_.exitStatus = session_->exitStatus();
  return std::move(figures_);
}

std::vector<RunFigures> runSideBySide(const std::vector<std::unique_ptr<ScriptedRun>>& runs) {
  for (bool stepped = true; stepped;) {
    stepped = false;
    for (const auto& run : runs) stepped = run->step() || stepped;
  }
  std::vector<RunFigures> figures;
  figures.reserve(runs.size());
  for (const auto& run : runs) figures.push_back(run->finish());
  return figures;
}

Memory memoryOfBareRun(const std::string& program) {
  ScratchDirectory directory;
  EmulatedTerminal terminal;
  PtySession session({program}, directory.path(), terminal);
  session.awaitExit();
  return Memory{session.peakResidentKb(), session.privateDirtyKb()};
}

}  // namespace bench
