/*
 * Takes one program through its key script on an emulated terminal, recording figures at the
 * steps, and alternates several such runs. The constructor starts the program and takes the first
 * paint; step() then plays one script entry, comparing the terminal view before and after a key,
 * until it returns false. finish() waits for the exit, adds memory and exit status and moves the
 * figures out, so it is called once and last.
 */
#include "scripted_run.h"

namespace bench {

namespace {

PaintFigure paintFigure(std::string screen, Burst paint, const TerminalView& before,
                        const TerminalView& after) {
  // Read before the return, which moves paint away.
  const OutputMix mix = classify(paint.bytes);
  return PaintFigure{std::move(screen), std::move(paint), paintOntoCleared(after),
                     diffCost(before, after, true), mix};
}

}  // namespace

// The command must hold at least the program. The cleared view is taken before start(), while
// nothing has been written to the terminal.
ScriptedRun::ScriptedRun(const std::vector<std::string>& command, KeyScript script)
    : session_(std::make_unique<PtySession>(
          PtySession::Options{.arguments = {command.begin() + 1, command.end()},
                              .program = command.front(),
                              .measureMemory = true})),
      cleared_(session_->terminal().view()),
      script_(std::move(script)) {
  session_->start();
  // With no screen to wait for, raw mode is the sign that keys will be taken one at a time.
  if (script_.startScreen().empty()) {
    session_->awaitRawMode();
    return;
  }
  Burst paint = session_->awaitBurst(session_->started(), std::chrono::seconds(5));
  figures_.paints.push_back(
      paintFigure(script_.startScreen(), std::move(paint), cleared_, session_->terminal().view()));
}

ScriptedRun::~ScriptedRun() = default;

bool ScriptedRun::step() {
  if (next_ == script_.steps().size()) return false;
  const ScriptStep& step = script_.steps()[next_++];
  if (step.key.empty()) {
    figures_.idles.push_back(IdleFigure{step.idleAt, session_->idle(kIdleWait)});
    return true;
  }
  const TerminalView before = session_->terminal().view();
  Burst answer = session_->sendKey(step.key);
  const TerminalView after = session_->terminal().view();
  // The answer is copied here and moved into the key figure below, so this must come first.
  if (!step.firstPaintOf.empty())
    figures_.paints.push_back(paintFigure(step.firstPaintOf, answer, before, after));
  figures_.keys.push_back(KeyFigure{step.kind, step.key, std::move(answer),
                                    diffCost(before, after, true), !step.firstPaintOf.empty()});
  return true;
}

RunFigures ScriptedRun::finish() {
  const pty_testing::ExitStatus status = session_->waitExit();
  figures_.peakResidentKb = session_->memory().peakResidentKb;
  figures_.privateDirtyKb = session_->memory().privateDirtyKb;
  figures_.residentByMapping = session_->memory().residentByMapping;
  figures_.exitStatus = status.code;
  return std::move(figures_);
}

std::vector<RunFigures> runSideBySide(const std::vector<std::unique_ptr<ScriptedRun>>& runs) {
  for (bool stepped = true; stepped;) {
    stepped = false;
    // step() stands on the left so that it runs even when an earlier run has stepped; the other
    // way round, || would skip it.
    for (const auto& run : runs) stepped = run->step() || stepped;
  }
  std::vector<RunFigures> figures;
  figures.reserve(runs.size());
  for (const auto& run : runs) figures.push_back(run->finish());
  return figures;
}

Memory memoryOfBareRun(const std::string& program) {
  PtySession session({.program = program, .measureMemory = true});
  session.start();
  session.waitExit();
  return session.memory();
}

}  // namespace bench
