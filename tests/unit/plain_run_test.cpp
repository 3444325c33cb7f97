// Whole runs line by line: the same answers make the same application file
// as on the screens, and the ends of a run that is not complete.
#include "run/plain_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draft/draft_store.h"
#include "forms/form_sequence.h"
#include "run/screen_run.h"
#include "run/starting_answers.h"
#include "support/golden.h"
#include "support/scripted_device.h"
#include "support/temporary_directory.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

enum class Fill { kEmpty, kFull };

// One set of answers, both as the lines of an answers file and as the keys
// that type them on the screens. Variant k takes option k of every choice
// (as far as it has options), so that k = 0 to 4 reach every value.
class Answers {
 public:
  Answers(Fill fill, int k) : fill_(fill), k_(k) {
    for (const forms::Page* page : forms::formPages())
      for (const forms::Step& step : page->steps) std::visit(*this, step);
  }

  std::vector<std::string> lines;
  ScriptedDevice keys;

  void operator()(const forms::FieldStep& step) {
    if (step.required && fill_ == Fill::kEmpty) {
      answer("");  // the tag is asked again
      answer("");
      answer("Z");
      return;
    }
    answer(text(step.field));
  }
  void operator()(const forms::ChoiceStep& step) {
    const std::size_t count = step.selector->options.size();
    const std::size_t option = static_cast<std::size_t>(k_) % count;
    lines.push_back(k_ == 0 ? "" : std::to_string(option + 1));
    const bool vertical = step.selector->orientation == console::Orientation::kVertical;
    for (std::size_t i = 0; i < option; ++i) keys.press(vertical ? kDown : kRight);
    keys.press(kEnter);
    forms::choose(record_, step.answer, option);
  }
  void operator()(const forms::ToggleStep& step) {
    std::string numbers;
    for (std::size_t i = 0; i < step.selector->options.size(); ++i) {
      const bool on = fill_ == Fill::kFull && (i + static_cast<std::size_t>(k_)) % 3 != 0;
      if (on) numbers += std::to_string(i + 1) + " ", keys.type(" ");
      keys.press(kRight);
    }
    lines.push_back(numbers);
    keys.press(kEnter);
  }
  void operator()(const forms::NetworksStep& step) {
    if (!(record_.*step.askedWhen)) return;
    for (int i = 0; i < forms::kNetworkRows; ++i) {
      answer(text(forms::networkRow(step.firstName, i)));
      if (lines.back().empty()) return;
      answer(text(forms::networkRow(step.firstAddress, i)));
    }
  }
  void operator()(const forms::AnyKeyStep&) { keys.type("x"); }

 private:
  void answer(const std::string& line) {
    lines.push_back(line);
    keys.type(line + "\r");
  }
  // At full width, the field's characters in turn from the k-th.
  std::string text(const console::FieldSpec& field) const {
    std::string filled;
    if (fill_ == Fill::kFull)
      for (int i = 0; i < field.width; ++i)
        filled += field.allowed[static_cast<std::size_t>(k_ + i) % field.allowed.size()];
    return filled;
  }

  Fill fill_;
  int k_;
  forms::Application record_;
};

std::string readAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  return text;
}

// The application files of a directory, the date line masked.
std::string applicationIn(const fs::path& directory) {
  std::string files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string text = bytes.str();
    const auto line = text.find("Filled out on: ");
    if (line != std::string::npos) text.replace(line + 15, 22, "MM-DD-YYYY at HH:MM:SS");
    files += entry.path().filename().string() + "\n" + text;
  }
  return files;
}

struct Outcome {
  int status;
  std::string out, err;
};

// Each run in a fresh directory, as the program writes into the current one.
// A run takes the signals that end it and holds them for the write; the
// test process gets its own back.
class PlainRun : public ::testing::Test {
 protected:
  void SetUp() override {
    sigprocmask(SIG_SETMASK, nullptr, &mask_);
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, nullptr, &actions_[signal]);
    previous_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(previous_);
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &actions_[signal], nullptr);
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }

  // The drafts of the runs, in a state directory of the test's own.
  draft::DraftStore drafts() const {
    return draft::DraftStore(draft::stateDirectory(stateDir_.path().c_str(), nullptr));
  }
  std::size_t draftsKept() const {
    const fs::path directory = stateDir_.path() / "enrolvex";
    if (!fs::exists(directory)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
  }

  Outcome runPlain(const std::string& input, forms::Application start = {}) {
    draft::DraftStore draft = drafts();
    return runPlain(input, draft, std::move(start));
  }
  Outcome runPlain(const std::string& input, draft::DraftStore& draft,
                   forms::Application start = {}) {
    fs::current_path(plainDir_.path());
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    Outcome outcome{run::fillInLineByLine(std::move(start), draft, in, out, err), readAll(out),
                    readAll(err)};
    for (std::FILE* file : {in, out, err}) std::fclose(file);
    fs::current_path(previous_);
    return outcome;
  }

  void runScreens(ScriptedDevice& keys) {
    fs::current_path(screenDir_.path());
    console::Console console(keys);
    forms::Application application;
    draft::DraftStore keepsNothing({});
    run::runScreens(console, application, keepsNothing);
    fs::current_path(previous_);
    EXPECT_TRUE(keys.allKeysUsed());
  }

  fs::path previous_;
  TemporaryDirectory plainDir_{"enrolvex-plain"}, screenDir_{"enrolvex-plain"},
      stateDir_{"enrolvex-plain"};
  sigset_t mask_;
  std::array<struct sigaction, NSIG> actions_;
};

std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

TEST_F(PlainRun, TheSameAnswersWriteTheSameFileAsTheScreens) {
  struct Set {
    const char* name;
    Fill fill;
    int k;
  };
  const Set sets[] = {
      {"all empty", Fill::kEmpty, 0},           {"full width, option 1", Fill::kFull, 0},
      {"full width, option 2", Fill::kFull, 1}, {"full width, option 3", Fill::kFull, 2},
      {"full width, option 4", Fill::kFull, 3}, {"full width, option 5", Fill::kFull, 4}};
  for (const Set& set : sets) {
    SCOPED_TRACE(set.name);
    Answers answers(set.fill, set.k);
    runScreens(answers.keys);
    // Odd variants end their lines as a DOS editor would.
    const Outcome plain = runPlain(joined(answers.lines, set.k % 2 ? "\r\n" : "\n"));
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err,
              set.fill == Fill::kEmpty ? "Tag cannot be empty.\nTag cannot be empty.\n" : "");
    EXPECT_EQ(applicationIn(plainDir_.path()), applicationIn(screenDir_.path()));
    fs::remove_all(plainDir_.path()), fs::remove_all(screenDir_.path());
    fs::create_directory(plainDir_.path()), fs::create_directory(screenDir_.path());
  }
}

// The answers of the full-screen golden run full_run.app, one a line.
const std::vector<std::string> kFullRunLines = {
    "Ann Nymous",  "42",      "555",         "555",     "0142",  "12 Elm St.",    "Dunmere",
    "Westholm",    "K1A 0B1", "sess",        "area",    "pack",  "The Byte Barn", "555",
    "555",         "0199",    "24 hours",    "Maximus", "3.01",  "Squish",        "1.11",
    "Binkley",     "2.60",    "07",          "15",      "93",    "250",           "2",
    "US Robotics", "5",       "1 2 3 4 5 6", "2",       "",      "FidoNet",       "1:123/456",
    "Orbnet",      "",        "Retro Net",   "7:1/2",   "Alpha", "8:8/8",         "Beta",
    "9:9/9.1",     "3",       "2",           "Ab_1"};

// The whole run as it reads: the pages' texts and every prompt with its
// answer, in tests/golden/plain_run.txt. The file is the full-screen run's.
TEST_F(PlainRun, AFullRunReadsLikeTheGoldenTranscript) {
  const Outcome plain = runPlain(joined(kFullRunLines, "\n"));
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  expectGolden(plain.out, "plain_run.txt");
  EXPECT_EQ(applicationIn(plainDir_.path()), "KE-Ab_1.APP\n" + readGolden("full_run.app"));
}

std::vector<std::string> firstLines(std::size_t count) {
  return {kFullRunLines.begin(), kFullRunLines.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Lines 1 to 45 are the answers of the first five pages, line 46 the tag.
// The draft holds what was answered before the end, and says so.
TEST_F(PlainRun, AnswersEndingEarlyOrRefusedEndTheRunWithoutAFileAndKeepThem) {
  struct Ending {
    std::vector<std::string> lines;
    std::string message;
  };
  std::vector<std::string> refusedCity = firstLines(kFullRunLines.size());
  refusedCity[6] = "Dunmere 2";
  std::vector<std::string> refusedAddress = refusedCity;
  refusedAddress[6] = "Dunmere";
  refusedAddress[36] = "n/1";
  const Ending endings[] = {
      {{}, "the answers ended before \"Your Real Full Name\" was answered."},
      {firstLines(3), "the answers ended before \"Voice Phone Number, exchange\" was answered."},
      {firstLines(33), "the answers ended before \"Network Name 1\" was answered."},
      {firstLines(45), "the answers ended before \"Tag\" was answered."},
      {{refusedCity.begin(), refusedCity.end() - 1},
       "line 7: City cannot hold \"2\" (it takes letters, blanks and _)."},
      {refusedAddress,
       "line 37: Your Address 2 cannot hold \"n\" (it takes digits and - : / \\ .)."},
  };
  for (const Ending& ending : endings) {
    const std::size_t keptBefore = draftsKept();
    const Outcome plain = runPlain(joined(ending.lines, "\n"));
    EXPECT_EQ(plain.status, 1) << ending.message;
    // Nothing to keep before the first answer.
    const bool answered = ending.lines.size() > 1;
    EXPECT_EQ(plain.err,
              "enrolvex: " + ending.message + " No application file was written." +
                  (answered ? " The answers are kept: enrolvex --resume continues." : "") + "\n");
    EXPECT_TRUE(fs::is_empty(plainDir_.path())) << ending.message;
    EXPECT_EQ(draftsKept(), keptBefore + (answered ? 1 : 0)) << ending.message;
  }
}

// From a file a failed write ends the run, the answers kept.
TEST_F(PlainRun, AFileThatCannotBeWrittenEndsARunFromAFile) {
  fs::create_directory(plainDir_.path() / "KE-Ab_1.APP");
  const Outcome plain = runPlain(joined(kFullRunLines, "\n"));
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err,
            "enrolvex: Cannot write KE-Ab_1.APP: Is a directory. The answers are kept: enrolvex "
            "--resume continues.\n");
  EXPECT_EQ(draftsKept(), 1u);
}

// Resumed with Enter for every answer kept, the run writes what an
// uninterrupted one would have, and the draft goes.
TEST_F(PlainRun, ResumedWithEnterForTheKeptAnswersWritesTheWholeRunsFile) {
  constexpr std::size_t kAnswered = 20;
  EXPECT_EQ(runPlain(joined(firstLines(kAnswered), "\n")).status, 1);
  ASSERT_EQ(draftsKept(), 1u);

  draft::DraftStore draft = drafts();
  command_line::CommandLine resume;
  resume.resume = true;
  forms::Application kept = run::startingAnswers(resume, draft);
  std::vector<std::string> lines(kAnswered, "");
  lines.insert(lines.end(), kFullRunLines.begin() + kAnswered, kFullRunLines.end());
  const Outcome plain = runPlain(joined(lines, "\n"), draft, std::move(kept));
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("Your Real Full Name (up to 33 letters, blanks and _) [Ann Nymous]: \n"),
            std::string::npos);
  EXPECT_EQ(applicationIn(plainDir_.path()), "KE-Ab_1.APP\n" + readGolden("full_run.app"));
  EXPECT_EQ(draftsKept(), 0u);
}

}  // namespace
