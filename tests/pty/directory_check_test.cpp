// A directory the application file cannot be created in ends the run before
// the first question, with the terminal untouched.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "pty/session_checks.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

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
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session(c.options);
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(1));
    EXPECT_EQ(session.standardError(), "enrolvex: cannot create a file in " +
                                           session.directory().string() + c.where + ": " +
                                           c.reason + ".\n");
    EXPECT_EQ(session.terminalLog(), "");
    EXPECT_EQ(describeModes(session.modesNow()), describeModes(session.modesBefore()));
    if (!c.options.directoryRemoved) {
      EXPECT_TRUE(filesIn(session.directory()).empty());
    }
  }
}

}  // namespace
}  // namespace pty_testing
