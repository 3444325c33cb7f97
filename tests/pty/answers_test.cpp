// The keyed answers through the program itself: an application file's
// answers printed, edited and given back write the application without a
// question asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_text.h"
#include "support/golden.h"
#include "support/line_width.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace {

using testing_support::unbroken;

using pty_testing::ExitStatus;
using pty_testing::PtySession;
namespace fs = std::filesystem;

// A run that answers on standard output, in the directory given.
PtySession::Options answering(const fs::path& directory, std::vector<std::string> arguments) {
  return {.outputToTerminal = false, .arguments = std::move(arguments), .directory = directory};
}

TEST(KeyedAnswersRun, PrintedEditedAndGivenBackTheyWriteTheApplication) {
  const testing_support::TemporaryDirectory directory("enrolvex-answers");
  {
    std::ofstream file(directory.path() / "KE-Ab_1.APP", std::ios::binary);
    file << testing_support::readGolden("full_run.app");
  }
  PtySession print(answering(directory.path(), {"--print-answers", "KE-Ab_1.APP"}));
  print.start();
  ASSERT_EQ(print.waitExit(), ExitStatus::exited(0)) << unbroken(print.standardError());
  fs::remove(directory.path() / "KE-Ab_1.APP");
  std::string keyed = print.standardOutput();
  // The tag is not in the file's text: only its name holds it.
  ASSERT_NE(keyed.find("\ntag = Ab_1\n"), std::string::npos) << keyed;
  keyed.replace(keyed.find("\ntag = Ab_1\n"), 12, "\ntag = Ab_2\n");
  std::ofstream(directory.path() / "answers.txt") << keyed;

  PtySession write(answering(directory.path(), {"--answers", "answers.txt"}));
  write.start();
  EXPECT_EQ(write.waitExit(), ExitStatus::exited(0)) << unbroken(write.standardError());
  EXPECT_EQ(write.standardOutput(), "Application written to KE-Ab_2.APP\n");
  EXPECT_EQ(write.terminalLog(), "");  // nothing asked
  EXPECT_EQ(
      testing_support::withoutDate(testing_support::readFile(directory.path() / "KE-Ab_2.APP")),
      testing_support::readGolden("full_run.app"));
}

TEST(KeyedAnswersRun, ARefusedFileSaysEveryMistakeAndWritesNothing) {
  const testing_support::TemporaryDirectory directory("enrolvex-answers");
  std::ofstream(directory.path() / "answers.txt") << "tag = T\nage = 4x\n"
                                                  << std::string(15, '\n') << "crashmail = Maybe\n";
  PtySession write(answering(directory.path(), {"--answers", "answers.txt"}));
  write.start();
  EXPECT_EQ(write.waitExit(), ExitStatus::exited(1));
  EXPECT_EQ(unbroken(write.standardError()),
            "enrolvex: answers.txt: line 2, age: Your Age cannot hold the letter x (it takes "
            "digits, hyphens, colons, slashes, backslashes and full stops).\n"
            "enrolvex: answers.txt: line 18, crashmail: \"Maybe\" is neither Yes nor No. No "
            "application file was written.\n");
  EXPECT_EQ(testing_support::linesTooWide(write.standardError()), std::vector<std::string>());
  EXPECT_FALSE(fs::exists(directory.path() / "KE-T.APP"));
}

// The slips of a hand-edited file are warned of, and the file is written.
TEST(KeyedAnswersRun, ASlipIsWarnedOfAndTheFileWritten) {
  const testing_support::TemporaryDirectory directory("enrolvex-answers");
  std::ofstream(directory.path() / "answers.txt") << "tag = T\ncity = Dunmere \n";
  PtySession write(answering(directory.path(), {"--answers", "answers.txt"}));
  write.start();
  EXPECT_EQ(write.waitExit(), ExitStatus::exited(0));
  EXPECT_EQ(unbroken(write.standardError()),
            "enrolvex: answers.txt: line 2, city: the answer ends in blanks, which the "
            "application takes as part of it.\n");
  EXPECT_EQ(write.standardOutput(), "Application written to KE-T.APP\n");
  EXPECT_NE(testing_support::readFile(directory.path() / "KE-T.APP").find("Dunmere \r\n"),
            std::string::npos);
}

// "--answers -" reads a pipe or a file; answers typed on a terminal are the
// line mode's, which asks for each.
TEST(KeyedAnswersRun, AnswersFromATerminalAreRefused) {
  const testing_support::TemporaryDirectory directory("enrolvex-answers");
  PtySession write(answering(directory.path(), {"--answers", "-"}));
  write.start();
  EXPECT_EQ(write.waitExit(), ExitStatus::exited(2));
  EXPECT_EQ(unbroken(write.standardError()),
            "enrolvex: --answers - reads the answers from standard input, which is a terminal; "
            "give them through a pipe or a file (enrolvex --answers - < answers.txt), or type "
            "them with enrolvex --plain.\n");
  EXPECT_TRUE(fs::is_empty(directory.path()));
}

}  // namespace
