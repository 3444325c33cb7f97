// Whole runs line by line: the same answers make the same application file
// as on the screens and from a keyed answers file, and the ends of a run that is not complete.
#include "run/plain_run.h"
#include "process/outcome.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "answers/keyed_answers.h"
#include "draft/draft_store.h"
#include "draft/draft_text.h"
#include "forms/questions.h"
#include "run/answers_run.h"
#include "run/screen_run.h"
#include "run/starting_answers.h"
#include "support/file_text.h"
#include "support/golden.h"
#include "support/line_width.h"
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
      const widgets::FieldSpec& field = *question.field;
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
                   forms::Application start = {}, forms::Position from = 0) {
    fs::current_path(plainDir_.path());
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    const process::Outcome ended =
        run::fillInLineByLine({std::move(start), from, from}, draft, in, out, err);
    process::report(ended, err);
    Outcome outcome{ended.status, readAll(out), readAll(err)};
    for (std::FILE* file : {in, out, err}) std::fclose(file);
    fs::current_path(previous_);
    return outcome;
  }

  int runAnswers(const fs::path& file) {
    fs::current_path(answersDir_.path());
    const process::Outcome ended = run::writeFromAnswers(file, stdin, stdout, stderr);
    process::report(ended, stderr);
    fs::current_path(previous_);
    return ended.status;
  }

  void runScreens(ScriptedDevice& keys) {
    fs::current_path(screenDir_.path());
    model::Console console(keys);
    forms::Application application;
    draft::DraftStore keepsNothing({});
    run::runScreens(console, application, keepsNothing);
    fs::current_path(previous_);
    EXPECT_TRUE(keys.allKeysUsed());
  }

  fs::path previous_;
  TemporaryDirectory plainDir_{"enrolvex-plain"}, screenDir_{"enrolvex-plain"},
      answersDir_{"enrolvex-plain"}, stateDir_{"enrolvex-plain"};
  sigset_t mask_;
  std::array<struct sigaction, NSIG> actions_;
};

std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// Variant 2 answers the closed questions by their options' names, as
// a person may, where the others give their numbers.
void byNames(std::vector<std::string>& lines, const forms::Application& answers) {
  std::size_t line = 0;
  for (forms::Position at = 0; at < forms::endPosition(); ++at) {
    const forms::Question& question = forms::questions()[at];
    if (question.kind == forms::QuestionKind::kAnyKey || !forms::isAsked(answers, at)) continue;
    if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step)) {
      lines[line] = choice->selector->options[forms::chosenOption(answers, choice->answer)].label;
    } else if (const auto* toggles = std::get_if<forms::ToggleStep>(question.step)) {
      lines[line].clear();
      for (std::size_t i = 0; i < toggles->selector->options.size(); ++i)
        if (answers.protocolFlags.test(i))
          lines[line].append(toggles->selector->options[i].label).append(",");
    }
    ++line;
  }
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
    const forms::Application record = variant(set.fill, set.k);
    TypedAnswers answers = typedAnswers(record);
    // The screen asks an empty tag again; an answers file cannot leave it empty.
    if (set.fill == Fill::kEmpty)
      answers.screenKeys.back().insert(answers.screenKeys.back().begin(), 2,
                                       {SampleKey::kEnter, {}});
    if (set.k == 2) byNames(answers.lines, record);
    ScriptedDevice keys;
    for (const auto& page : answers.screenKeys) pressSample(keys, page);
    runScreens(keys);
    // Odd variants end their lines as a DOS editor would.
    const Outcome plain = runPlain(joined(answers.lines, set.k % 2 ? "\r\n" : "\n"));
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(unbroken(plain.err), "");
    EXPECT_EQ(applicationIn(plainDir_.path()), applicationIn(screenDir_.path()));
    // The same answers as a keyed file, written without asking.
    const fs::path keyed = stateDir_.path() / "answers.txt";
    std::ofstream(keyed) << answers::keyedText(record);
    EXPECT_EQ(runAnswers(keyed), 0);
    EXPECT_EQ(applicationIn(answersDir_.path()), applicationIn(screenDir_.path()));
    for (const fs::path& directory : {plainDir_.path(), screenDir_.path(), answersDir_.path()})
      fs::remove_all(directory), fs::create_directory(directory);
  }
}

// "--answers -" reads the keyed answers from standard input, so that a
// script never writes the passwords to a file first.
TEST_F(PlainRun, KeyedAnswersFromStandardInputWriteTheSameFile) {
  std::FILE* in = std::tmpfile();
  const std::string keyed = answers::keyedText(sampleAnswers());
  std::fwrite(keyed.data(), 1, keyed.size(), in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  fs::current_path(answersDir_.path());
  const process::Outcome ended = run::writeFromAnswers("-", in, out, stderr);
  fs::current_path(previous_);
  EXPECT_EQ(ended.status, 0) << ended.reason;
  EXPECT_EQ(readAll(out), "Application written to KE-Ab_1.APP\n");
  EXPECT_EQ(applicationIn(answersDir_.path()), "KE-Ab_1.APP\n" + readGolden("full_run.app"));
  std::fclose(in);
  std::fclose(out);
}

// The line that says the file is written is lost on a full output: the run
// says so, and that the file is written, with status 1.
TEST_F(PlainRun, KeyedAnswersToAFullOutputSayTheLostLine) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full: " << std::strerror(errno);
  const fs::path keyed = stateDir_.path() / "answers.txt";
  std::ofstream(keyed) << answers::keyedText(sampleAnswers());
  fs::current_path(answersDir_.path());
  const process::Outcome ended = run::writeFromAnswers(keyed, stdin, full, stderr);
  fs::current_path(previous_);
  std::fclose(full);
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.reason,
            "KE-Ab_1.APP is written, but the line that says so is lost: cannot write to standard "
            "output: No space left on device");
  EXPECT_EQ(applicationIn(answersDir_.path()), "KE-Ab_1.APP\n" + readGolden("full_run.app"));
}

// The answers of the full-screen golden run full_run.app, one a line.
const std::vector<std::string> kFullRunLines = typedAnswers(sampleAnswers()).lines;

// The whole run as it reads: the pages' texts and every prompt with its
// answer, in tests/golden/plain_run.txt. The file is the full-screen run's.
TEST_F(PlainRun, AFullRunReadsLikeTheGoldenTranscript) {
  const Outcome plain = runPlain(joined(kFullRunLines, "\n"));
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(unbroken(plain.err), "");
  expectGolden(plain.out, "plain_run.txt");
  EXPECT_EQ(linesTooWide(plain.out), std::vector<std::string>());
  EXPECT_EQ(applicationIn(plainDir_.path()), "KE-Ab_1.APP\n" + readGolden("full_run.app"));
}

std::vector<std::string> firstLines(std::size_t count) {
  return {kFullRunLines.begin(), kFullRunLines.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Lines 1 to 45 are the answers of the first five pages, line 46 the tag.
// From a file, the file is the copy of the answers: no draft is kept.
TEST_F(PlainRun, AnswersThatDoNotFitTheQuestionsEndTheRunWithoutAFileOrADraft) {
  struct Ending {
    const char* name;
    std::vector<std::string> lines;
    std::string message;
  };
  const auto changed = [](std::size_t index, std::string line) {
    std::vector<std::string> lines = kFullRunLines;
    lines[index] = std::move(line);
    return lines;
  };
  // After the fifth network: the help level, the hub and the tag (2) take
  // the lines meant for the questions before them.
  std::vector<std::string> strayLine = changed(43, "2");
  strayLine.insert(strayLine.begin() + 43, "");
  std::vector<std::string> lineTooMany = kFullRunLines;
  lineTooMany.emplace_back("");
  const Ending endings[] = {
      {"no answers", {}, "the answers ended before \"Your Real Full Name\" was answered."},
      {"ending in a telephone number", firstLines(3),
       "the answers ended before \"Voice Phone Number, exchange\" was answered."},
      {"ending before the networks", firstLines(33),
       "the answers ended before \"Network Name 1 of 5\" was answered."},
      {"a line missing", firstLines(45), "the answers ended before \"Tag\" was answered."},
      {"a refused city", changed(6, "Dunmere 2"),
       "line 7: City cannot hold the digit 2 (it takes letters A to Z, spaces and "
       "underscores)."},
      {"a refused address", changed(36, "n/1"),
       "line 37: Your Address 2 of 5 cannot hold the letter n (it takes digits, hyphens, "
       "colons, slashes, backslashes and full stops)."},
      {"an empty tag", changed(45, ""), "line 46: Tag cannot be empty."},
      {"a line without end", changed(20, std::string(100000, 'x')),
       "line 21: The line is longer than 4096 characters, far more than any answer."},
      {"a stray blank line", strayLine,
       "line 47: more answers than questions (the last, \"Tag\", took line 46); one is out "
       "of place or one too many."},
      {"a line too many", lineTooMany,
       "line 47: more answers than questions (the last, \"Tag\", took line 46); one is out "
       "of place or one too many."},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    const Outcome plain = runPlain(joined(ending.lines, "\n"));
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(unbroken(plain.err),
              "enrolvex: " + ending.message + " No application file was written.\n");
    EXPECT_EQ(linesTooWide(plain.out + plain.err), std::vector<std::string>());
    EXPECT_TRUE(fs::is_empty(plainDir_.path()));
    EXPECT_EQ(draftsKept(), 0u);
  }
}

// However the file's lines end, with a byte-order mark before them or
// without a line end after the last, the answers are the same.
TEST_F(PlainRun, LineEndsAndAByteOrderMarkChangeNoAnswer) {
  const std::string lf = joined(kFullRunLines, "\n");
  const std::pair<const char*, std::string> files[] = {
      {"CR LF", joined(kFullRunLines, "\r\n")},
      {"no line end after the last", lf.substr(0, lf.size() - 1)},
      {"a byte-order mark", "\xEF\xBB\xBF" + lf}};
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const Outcome plain = runPlain(text);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(applicationIn(plainDir_.path()), "KE-Ab_1.APP\n" + readGolden("full_run.app"));
    fs::remove(plainDir_.path() / "KE-Ab_1.APP");
  }
}

// From a file a failed write ends the run; the file of answers is their copy.
TEST_F(PlainRun, AFileThatCannotBeWrittenEndsARunFromAFile) {
  fs::create_directory(plainDir_.path() / "KE-Ab_1.APP");
  const Outcome plain = runPlain(joined(kFullRunLines, "\n"));
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(unbroken(plain.err), "enrolvex: Cannot write KE-Ab_1.APP: Is a directory.\n");
  EXPECT_EQ(draftsKept(), 0u);
}

// The notes of a draft kept by an earlier run name the line mode's way on.
TEST_F(PlainRun, AKeptDraftIsSaidWithTheLineModesResume) {
  std::string earlierDraft;
  {
    draft::DraftStore earlier = drafts();
    draft::keepingIn(earlier)(sampleAnswers(), 1);
    earlierDraft = earlier.file();
  }
  draft::DraftStore draft = drafts();
  std::FILE* err = std::tmpfile();
  run::CommandLine plain;
  plain.plain = true;
  run::sayKeptDrafts(plain, draft, err);
  const std::string said = unbroken(readAll(err));
  EXPECT_NE(said.find(" is kept in " + earlierDraft), std::string::npos) << said;
  EXPECT_TRUE(said.ends_with(": enrolvex --plain --resume continues it.\n")) << said;
  std::fclose(err);
  const Outcome written = runPlain(joined(kFullRunLines, "\n"), draft);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(
      unbroken(written.out)
          .ends_with(" is kept in " + earlierDraft + ": enrolvex --plain --resume continues it\n"))
      << written.out;
}

// Resumed, the run goes on with the first question not answered and writes
// what an uninterrupted one would have, and the draft goes.
TEST_F(PlainRun, ResumedGoesOnWhereItStoppedAndWritesTheWholeRunsFile) {
  // The draft a run on a terminal keeps after its first 20 answers, all texts.
  constexpr std::size_t kAnswered = 20;
  forms::Application partial;
  forms::Position next = 0;
  for (std::size_t answered = 0; answered < kAnswered; ++next) {
    const forms::Question& question = forms::questions()[next];
    if (question.kind != forms::QuestionKind::kText) continue;
    forms::textOf(partial, question) = forms::textOf(sampleAnswers(), question);
    ++answered;
  }
  {
    draft::DraftStore interrupted = drafts();
    draft::keepingIn(interrupted)(partial, next);
  }
  ASSERT_EQ(draftsKept(), 1u);

  draft::DraftStore draft = drafts();
  run::CommandLine resume;
  resume.resume = true;
  run::StartingAnswers kept = run::startingAnswers(resume, draft, stderr);
  const std::vector<std::string> lines(kFullRunLines.begin() + kAnswered, kFullRunLines.end());
  const Outcome plain =
      runPlain(joined(lines, "\n"), draft, std::move(kept.application), kept.from);
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("Your Real Full Name"), std::string::npos) << "asked again";
  EXPECT_EQ(applicationIn(plainDir_.path()), "KE-Ab_1.APP\n" + readGolden("full_run.app"));
  EXPECT_EQ(draftsKept(), 0u);
}

}  // namespace

namespace {

// The prompt lines of the questions whose prompt begins with the words
// given, each up to the blank after its colon, where the answer follows:
// as a shell buffer receives a prompt's last line, the line its answer is
// typed on.
std::vector<std::string> promptsBeginning(const std::string& transcript, std::string_view words) {
  std::vector<std::string> prompts;
  for (std::size_t at = 0;
       (at = transcript.find("\n" + std::string(words), at)) != std::string::npos; ++at) {
    const std::string line = transcript.substr(at + 1, transcript.find('\n', at + 1) - at - 1);
    if (const std::size_t colon = line.find(": "); colon != std::string::npos)
      prompts.push_back(line.substr(0, colon + 2));
  }
  return prompts;
}

std::string elispString(std::string_view text) {
  std::string quoted = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') quoted += '\\';
    quoted += ch;
  }
  return quoted + "\"";
}

// Emacs's shell buffers hide the answer to what they take for a password
// prompt, and keep it out of their history: each prompt handed to the
// output filter comint uses, "hidden" when it would read a password.
std::vector<std::string> asEmacsTakesThem(const std::vector<std::string>& prompts) {
  std::string list;
  for (const std::string& prompt : prompts) list += elispString(prompt) + " ";
  const std::string program =
      "(progn (require 'comint) (require 'cl-lib)"
      " (dolist (prompt (list " +
      list +
      "))"
      "  (let ((hidden nil))"
      "   (cl-letf (((symbol-function 'comint-send-invisible) (lambda (&rest _) (setq hidden t))))"
      "    (comint-watch-for-password-prompt prompt))"
      "   (princ (if hidden \"hidden\\n\" \"shown\\n\")))))";
  const TemporaryDirectory directory("enrolvex-emacs");
  const fs::path check = directory.path() / "check.el";
  std::ofstream(check) << program;
  const std::string command = "emacs --batch -Q -l " + check.string() + " 2>/dev/null";
  std::FILE* emacs = ::popen(command.c_str(), "r");
  std::vector<std::string> answers;
  char line[64];
  while (emacs != nullptr && std::fgets(line, sizeof line, emacs) != nullptr)
    answers.emplace_back(line, std::strcspn(line, "\n"));
  if (emacs != nullptr) ::pclose(emacs);
  return answers;
}

TEST_F(PlainRun, EmacsHidesTheThreePasswordsAndNoOtherAnswer) {
  if (std::system("command -v emacs >/dev/null") != 0)
    GTEST_SKIP() << "emacs is not installed (Debian's emacs-nox)";
  forms::Application kept;
  kept.realName = "Ann";
  kept.sessionPassword = kept.areaMgrPassword = kept.packetPassword = "pw";
  for (forms::Application start : {forms::Application{}, kept}) {
    const bool resumed = !start.sessionPassword.empty();
    SCOPED_TRACE(resumed ? "resumed, the passwords kept" : "a fresh run");
    const Outcome plain = runPlain(joined(kFullRunLines, "\n"), std::move(start));
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::vector<std::string> passwords = promptsBeginning(plain.out, "Password for");
    ASSERT_EQ(passwords.size(), 3u) << plain.out;
    EXPECT_EQ(asEmacsTakesThem(passwords), std::vector<std::string>(3, "hidden"));
    std::vector<std::string> others = promptsBeginning(plain.out, "Your Real Full Name");
    for (const char* words : {"Postal/Zip Code", "Tag", "Crashmail Support?"})
      others.push_back(promptsBeginning(plain.out, words).front());
    EXPECT_EQ(asEmacsTakesThem(others), std::vector<std::string>(others.size(), "shown"));
    fs::remove(plainDir_.path() / "KE-Ab_1.APP");
  }
}

}  // namespace
