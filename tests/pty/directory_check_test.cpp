// A directory the application file cannot be created in ends the run before
// the first question, with the terminal untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <string>

#include "pty/session_checks.h"
#include "support/line_width.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

using testing_support::unbroken;

struct DirectoryCase {
  const char* name;
  PtySession::Options options;
  std::string where;  // after the directory's path
  const char* reason;
};

TEST(DirectoryCheck, EndsBeforeTheTitleScreenWithOneLineAndStatusOne) {
  const DirectoryCase cases[] = {
      {"removed after cd", {.directoryRemoved = true}, " (deleted)", "No such file or directory"},
      // SIGXFSZ at its default, as a shell leaves it.
      {"file-size limit",
       {.fileSizeLimit = 300, .fileSizeSignalIgnored = false},
       "",
       "File too large"},
      // The largest file the pages can make is 1,782 bytes.
      {"file-size limit just below the largest file",
       {.fileSizeLimit = 1700, .fileSizeSignalIgnored = false},
       "",
       "File too large"},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session(c.options);
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(1));
    EXPECT_EQ(unbroken(session.standardError()), "enrolvex: cannot create a file in " +
                                                     session.directory().string() + c.where + ": " +
                                                     c.reason + ".\n");
    EXPECT_EQ(session.terminalLog(), "");
    EXPECT_EQ(describeModes(session.modesNow()), describeModes(session.modesBefore()));
    if (!c.options.directoryRemoved) {
      EXPECT_TRUE(filesIn(session.directory()).empty());
    }
  }
}

TEST(DirectoryCheck, AFileSizeLimitTheLargestFileFitsStartsTheRun) {
  PtySession session({.fileSizeLimit = 1800, .fileSizeSignalIgnored = false});
  session.start();
  expectScreen(session, "title");
  EXPECT_EQ(unbroken(session.standardError()), "");
}

// In an append-only directory a file can be made but never renamed nor
// removed: the check says so, and leaves no file of its own behind.
TEST(DirectoryCheck, AnAppendOnlyDirectoryIsRefusedWithNothingLeftInIt) {
  PtySession session;
  const int directory = ::open(session.directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  int flags = 0;
  if (::ioctl(directory, FS_IOC_GETFLAGS, &flags) != 0 ||
      (flags |= FS_APPEND_FL, ::ioctl(directory, FS_IOC_SETFLAGS, &flags) != 0)) {
    ::close(directory);
    GTEST_SKIP() << "not checked: the refusal of an append-only directory, which cannot be made "
                    "here (chattr +a: "
                 << std::strerror(errno) << "; it takes root, on a file system that has the flag)";
  }
  session.start();
  const ExitStatus status = session.waitExit();
  const std::set<std::string> left = filesIn(session.directory());
  flags &= ~FS_APPEND_FL;
  ::ioctl(directory, FS_IOC_SETFLAGS, &flags);
  ::close(directory);
  EXPECT_EQ(status, ExitStatus::exited(1));
  EXPECT_EQ(unbroken(session.standardError()),
            "enrolvex: cannot write the application file in " + session.directory().string() +
                ": the directory is append-only, so a file in it can "
                "never be replaced or removed.\n");
  EXPECT_EQ(session.terminalLog(), "");
  EXPECT_TRUE(left.empty()) << *left.begin();
}

}  // namespace
}  // namespace pty_testing
