// Whole runs line by line: the same answers make the same application file
// as on the screens, and the ends of a run that is not complete.
#include "run/plain_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "draft/draft_store.h"
#include "forms/questions.h"
#include "run/screen_run.h"
#include "run/starting_answers.h"
#include "support/file_text.h"
#include "support/golden.h"
#include "support/sample_run.h"
#include "support/scripted_device.h"
#include "support/temporary_directory.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

enum class Fill { kEmpty, kFull };

// One set of answers: variant k takes option k of every choice (as far as it
// has options), so that k = 0 to 4 reach every value. A full one fills each
// field to its width with its characters in turn from the k-th, and switches
// on the protocols k does not rule out.
forms::Application variant(Fill fill, int k) {
  forms::Application answers;
  for (const forms::Question& question : forms::questions()) {
    if (question.field && fill == Fill::kFull) {
      const console::FieldSpec& field = *question.field;
      std::string& text = forms::textOf(answers, question);
      for (int i = 0; i < field.width; ++i)
        text += field.allowed[static_cast<std::size_t>(k + i) % field.allowed.size()];
    }
    if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step))
      forms::choose(answers, choice->answer,
                    static_cast<std::size_t>(k) % choice->selector->options.size());
  }
  for (std::size_t i = 0; i < forms::kProtocolCount; ++i)
    answers.protocolFlags.set(i, fill == Fill::kFull && (i + static_cast<std::size_t>(k)) % 3 != 0);
  if (fill == Fill::kEmpty) answers.fileTag = "Z";
  return answers;
}

std::string readAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  return text;
}

// The application files of a directory, the date line masked.
std::string applicationIn(const fs::path& directory) {
  std::string files;
  for (const auto& entry : fs::directory_iterator(directory))
    files += entry.path().filename().string() + "\n" + withoutDate(readFile(entry.path()));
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
    TypedAnswers answers = typedAnswers(variant(set.fill, set.k));
    if (set.fill == Fill::kEmpty) {
      // The tag left empty twice is asked again.
      answers.lines.insert(answers.lines.end() - 1, 2, "");
      answers.screenKeys.back().insert(answers.screenKeys.back().begin(), 2,
                                       {SampleKey::kEnter, {}});
    }
    ScriptedDevice keys;
    for (const auto& page : answers.screenKeys) pressSample(keys, page);
    runScreens(keys);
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
const std::vector<std::string> kFullRunLines = typedAnswers(sampleAnswers()).lines;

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
  forms::Application kept = run::startingAnswers(resume, draft, stderr);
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
