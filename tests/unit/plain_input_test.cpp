// The answers as lines: line ends, line numbers, the end of the input, and
// a password read on a terminal without echo.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "plain/answer_lines.h"
#include "plain/echo_off.h"
#include "process/endings.h"

namespace {

// The bytes as a pipe's reading end, as the shell gives "< answers.txt" or
// "printf ... |".
std::FILE* piped(const std::string& bytes) {
  int ends[2];
  if (::pipe(ends) != 0) return nullptr;
  const bool written =
      ::write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(ends[1]);
  if (!written) return nullptr;
  return ::fdopen(ends[0], "r");
}

using Read = plain::AnswerLines::Read;

TEST(AnswerLines, LfOrCrLfEndsAByteOrderMarkAndALastLineWithoutOne) {
  std::FILE* input = piped(
      "\xEF\xBB\xBF"
      "Ann\r\n\nB b\n\r\n\xEF\xBB\xBF"
      "last");
  ASSERT_NE(input, nullptr);
  plain::AnswerLines lines(input);
  EXPECT_FALSE(lines.interactive());
  // The mark is dropped before the first line only.
  const char* expected[] = {"Ann", "", "B b", "",
                            ("\xEF\xBB\xBF"
                             "last")};
  std::string line;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(lines.next(line), Read::kLine) << "line " << i + 1;
    EXPECT_EQ(line, expected[i]) << "line " << i + 1;
    EXPECT_EQ(lines.lineNumber(), i + 1);
  }
  EXPECT_EQ(lines.next(line), Read::kEnd);
  EXPECT_EQ(lines.lineNumber(), 5);
  std::fclose(input);
}

TEST(AnswerLines, NoLineAtAllIsTheEndAtOnce) {
  std::FILE* input = piped("");
  ASSERT_NE(input, nullptr);
  plain::AnswerLines lines(input);
  std::string line;
  EXPECT_EQ(lines.next(line), Read::kEnd);
  EXPECT_EQ(lines.lineNumber(), 0);
  std::fclose(input);
}

// A line past the bound is refused by its number, and nothing after it is
// read: an input without line ends costs no more than the bound.
TEST(AnswerLines, ALineLongerThanTheBoundIsNoAnswer) {
  const std::size_t longest = plain::AnswerLines::kLongestLine;
  std::FILE* input = piped("a\n" + std::string(longest, 'x') + "\n" +
                           std::string(longest + 1, 'y') + "\nnever read\n");
  ASSERT_NE(input, nullptr);
  plain::AnswerLines lines(input);
  std::string line;
  EXPECT_EQ(lines.next(line), Read::kLine);
  EXPECT_EQ(lines.next(line), Read::kLine);
  EXPECT_EQ(line.size(), longest);
  EXPECT_EQ(lines.next(line), Read::kTooLong);
  EXPECT_EQ(lines.lineNumber(), 3);
  std::fclose(input);
}

// The shell may hand over a non-blocking pipe: it is waited on, and a line
// that comes later is read whole.
TEST(AnswerLines, ANonBlockingInputIsWaitedOnNotTakenForTheEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::close(ends[0]);
    [[maybe_unused]] const ssize_t first = ::write(ends[1], "An", 2);
    ::usleep(50000);
    [[maybe_unused]] const ssize_t rest = ::write(ends[1], "n\n", 2);
    ::_exit(0);
  }
  ::close(ends[1]);
  std::FILE* input = ::fdopen(ends[0], "r");
  plain::AnswerLines lines(input);
  std::string line;
  EXPECT_EQ(lines.next(line), Read::kLine);
  EXPECT_EQ(line, "Ann");
  EXPECT_EQ(lines.next(line), Read::kEnd);
  ::waitpid(writer, nullptr, 0);
  std::fclose(input);
}

TEST(AnswerLines, AnInputThatCannotBeReadSaysWhy) {
  std::FILE* directory = std::fopen("/", "r");
  ASSERT_NE(directory, nullptr);
  plain::AnswerLines lines(directory);
  std::string line;
  try {
    lines.next(line);
    ADD_FAILURE() << "a directory read as answers";
  } catch (const plain::InputFailed& failed) {
    EXPECT_STREQ(failed.what(), "standard input is a directory");
  }
  std::fclose(directory);
}

class EchoOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
  }
  bool echoes() const {
    termios modes{};
    ::tcgetattr(slave_, &modes);
    return (modes.c_lflag & ECHO) != 0;
  }
  int master_ = -1, slave_ = -1;
};

TEST_F(EchoOnATerminal, OffWhileReadingAndBackAfter) {
  ASSERT_TRUE(echoes());
  {
    const plain::EchoOff quiet(slave_);
    EXPECT_FALSE(echoes());
    termios modes{};
    ::tcgetattr(slave_, &modes);
    EXPECT_NE(modes.c_lflag & ECHONL, 0u);  // Enter still ends the line on screen
  }
  EXPECT_TRUE(echoes());
}

// A signal while the password is read gives the echo back, then ends the
// program as it would have without us: any signal that ends it, not only
// those a keyboard sends, a closed pipe and a fault of the program too.
TEST_F(EchoOnATerminal, BackAfterAnEndingSignal) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, SIGRTMIN,
                           SIGPIPE, SIGSEGV, SIGABRT}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(signal, SIG_DFL);
      ::close(STDERR_FILENO);  // the line that says how the run ended
      process::takeEndings();
      const plain::EchoOff quiet(slave_);
      std::raise(signal);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
    EXPECT_TRUE(echoes()) << "signal " << signal;
  }
}

TEST_F(EchoOnATerminal, BackWhileStoppedAndOffAgainAfter) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGTSTP, SIG_DFL);
    process::takeEndings();
    // A group of its own, with its parent outside it: the kernel discards a
    // stop signal sent to an orphaned group, as the test's own may be in CI.
    ::setpgid(0, 0);
    {
      const plain::EchoOff quiet(slave_);
      std::raise(SIGTSTP);
      termios modes{};
      ::tcgetattr(slave_, &modes);
      const char echo = (modes.c_lflag & ECHO) ? 'y' : 'n';
      [[maybe_unused]] const ssize_t ignored = ::write(report[1], &echo, 1);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(echoes());
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  char echo = '?';
  EXPECT_EQ(::read(report[0], &echo, 1), 1);
  EXPECT_EQ(echo, 'n');
  ::close(report[0]);
  ::close(report[1]);
  EXPECT_TRUE(echoes());
}

// Stopped from outside (SIGSTOP, which no program can take), the shell
// turns echo on again; once continued, what is typed is still the password.
TEST_F(EchoOnATerminal, OffAgainAfterAnOutsideStopAndContinue) {
  int ready[2], go[2], report[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGCONT, SIG_DFL);
    process::takeEndings();
    {
      const plain::EchoOff quiet(slave_);
      [[maybe_unused]] const ssize_t told = ::write(ready[1], "r", 1);
      char after = 0;
      [[maybe_unused]] const ssize_t read = ::read(go[0], &after, 1);  // after the continue
      termios modes{};
      ::tcgetattr(slave_, &modes);
      const char echo = (modes.c_lflag & ECHO) ? 'y' : 'n';
      [[maybe_unused]] const ssize_t ignored = ::write(report[1], &echo, 1);
    }
    ::_exit(0);
  }
  char told = 0;
  ASSERT_EQ(::read(ready[0], &told, 1), 1);
  ::kill(child, SIGSTOP);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  termios shells{};
  ::tcgetattr(slave_, &shells);
  shells.c_lflag |= ECHO;
  ::tcsetattr(slave_, TCSANOW, &shells);
  ::kill(child, SIGCONT);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  char echo = '?';
  EXPECT_EQ(::read(report[0], &echo, 1), 1);
  EXPECT_EQ(echo, 'n');
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  for (const int fd : {ready[0], ready[1], go[0], go[1], report[0], report[1]}) ::close(fd);
  EXPECT_TRUE(echoes());
}

}  // namespace
