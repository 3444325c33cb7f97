/*
 * Checks the text that formatApplication makes and the way writeApplicationFile puts it on disk.
 * The format tests pass an Application and a fixed std::tm, then compare the whole text or one run
 * of lines. The writing tests share a fixture that owns a temporary directory, and they list that
 * directory afterwards so that a leftover temporary file shows up. Since the writer stamps the
 * file from the clock, two of them read the stamp back out of the file and format the same answers
 * with it to get the bytes they expect.
 */
#include "appfile/application_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "support/file_text.h"
#include "support/golden.h"
#include "support/sample_run.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using appfile::ApplicationFileError;
using forms::Application;
using testing_support::sampleAnswers;

// std::tm counts years from 1900 and months from 0, so 2024 and 3 become tm_year 124 and tm_mon 2.
// The weekday, the day of the year and tm_isdst stay zero.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

// An application as a run leaves it when the applicant presses Enter everywhere.
Application plainApplication() {
  Application a;
  // With No here the network rows are left out of the text, so a case that wants them has to set
  // the flag itself.
  a.otherNetworks = false;
  // The tag becomes part of the file's name: ABC is written to KE-ABC.APP, the name several
  // writing tests look for.
  a.fileTag = "ABC";
  return a;
}

TEST(ApplicationFileFormat, FullRecordMatchesGoldenBytes) {
  const std::string bytes =
      appfile::formatApplication(sampleAnswers(), localTime(2024, 3, 7, 9, 5, 4));
  // The date is taken out of the formatted side, as the golden text carries the placeholder
  // MM-DD-YYYY at HH:MM:SS in its place.
  EXPECT_EQ(testing_support::withoutDate(bytes), testing_support::readGolden("full_run.app"));
}

TEST(ApplicationFileFormat, FreshRecordKeepsEveryFixedPiece) {
  testing_support::expectGolden(
      appfile::formatApplication(Application{}, localTime(1999, 12, 31, 23, 59, 59)), "empty.app");
}

// One change to plainApplication() and the lines it must lead to. The name also becomes the end of
// the test's name, so it has to be unique and may hold no blanks or punctuation.
struct FormatCase {
  const char* name;
  std::function<void(Application&)> change;
  std::string expected;  // a run of whole lines
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& formatCase, std::ostream* out) { *out << formatCase.name; }

class ApplicationFileLines : public testing::TestWithParam<FormatCase> {};

TEST_P(ApplicationFileLines, HoldTheExpectedRun) {
  Application application = plainApplication();
  GetParam().change(application);
  const std::string bytes = appfile::formatApplication(application, localTime(2024, 3, 7, 9, 5, 4));
  // A run that starts with CR LF is tied to the start of a line, and the label at its end shows
  // that nothing stands in between. A failure prints the whole text.
  EXPECT_NE(bytes.find(GetParam().expected), std::string::npos) << bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationFileLines,
    testing::Values(FormatCase{"NoProtocols", [](Application&) {},
                               "\r\nModem Protocols   :\r\nHow do I tell him: NETMAIL\r\n"},
                    FormatCase{
                        "SomeProtocols",
                        [](Application& a) {
                          // Two flags must give two lines and no third before the next label.
                          a.protocolFlags.set(forms::protocol::kV32bis);
                          a.protocolFlags.set(forms::protocol::kMnp);
                        },
                        "\r\nModem Protocols   :\r\n - v32bis\r\n - MNP\r\nHow do I tell him: "},
                    FormatCase{"NoOtherNetworks", [](Application&) {},
                               "\r\nAny other networks? N\r\nHow much help: ALL READY\r\n"},
                    FormatCase{"NetworksHeldAfterNoAreNotWritten",
                               [](Application& a) { a.networkNames[0] = "ValleyNet"; },
                               "\r\nAny other networks? N\r\nHow much help: "},
                    FormatCase{"TwoNetworks",
                               [](Application& a) {
                                 // Two of the five rows are filled, yet the expected text has five
                                 // lines: an empty row is still written as its bare separator. The
                                 // first row spells it "at address", the others "at Address".
                                 a.otherNetworks = true;
                                 a.networkNames[0] = "ValleyNet",
                                 a.networkAddresses[0] = "12:300/1";
                                 a.networkNames[1] = "Tidewater", a.networkAddresses[1] = "88:2/0";
                               },
                               "\r\nAny other networks? Y\r\n"
                               "ValleyNet at address: 12:300/1\r\n"
                               "Tidewater at Address: 88:2/0\r\n"
                               " at Address: \r\n at Address: \r\n at Address: \r\n"
                               "How much help: "},
                    FormatCase{"DateAndTimeWithLeadingZeros", [](Application&) {},
                               "\r\n\r\nFilled out on: 03-07-2024 at 09:05:04\r\n\r\n"}),
    [](const testing::TestParamInfo<FormatCase>& testInfo) { return testInfo.param.name; });

TEST(ApplicationFileFormat, NothingFollowsTheLastLineEnd) {
  const std::string bytes = appfile::formatApplication(sampleAnswers(), std::tm{});
  const std::string signature = "--- Enrolvex v1.00\r\n";
  // Without this check a text shorter than the signature would make the unsigned subtraction below
  // wrap around.
  ASSERT_GE(bytes.size(), signature.size());
  EXPECT_EQ(bytes.substr(bytes.size() - signature.size()), signature);
}

TEST(ApplicationFileFormat, LongestNetworkLineHas91Characters) {
  // The longest line is 39 characters of name, the 13 of " at address: " and 39 of address, which
  // makes 91.
  const std::string name39(39, 'n'), address39(39, '9');
  Application application = plainApplication();
  application.otherNetworks = true;
  application.networkNames[0] = name39, application.networkAddresses[0] = address39;
  const std::string bytes = appfile::formatApplication(application, std::tm{});
  const std::size_t lineEnd = bytes.find("\r\n" + name39);
  ASSERT_NE(lineEnd, std::string::npos);
  // Steps over the CR LF that was searched for along with the name, so the count starts at the
  // name's first character.
  const std::size_t start = lineEnd + 2;
  EXPECT_EQ(bytes.find("\r\n", start) - start, 91u);
}

// A fresh directory per test, removed with whatever is left in it.
class ApplicationFileWriting : public testing::Test {
 protected:
  // Names of whatever stands directly in the directory, subdirectories included. A set is used
  // because directory_iterator promises no order.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      names.insert(entry.path().filename());
    return names;
  }

  // GoogleTest builds a new fixture object for each test, which is what keeps one test's files out
  // of the next.
  testing_support::TemporaryDirectory dir_{"enrolvex-appfile"};
};

// The date and time line the writer put in, read back as the clock reading it used.
std::tm filledOutOf(const std::string& bytes) {
  std::tm time{};
  // If the line is missing the time stays all zero, and the caller's comparison of the bytes then
  // fails.
  const std::size_t start = bytes.find("Filled out on: ");
  if (start != std::string::npos)
    ::strptime(bytes.c_str() + start, "Filled out on: %m-%d-%Y at %H:%M:%S", &time);
  return time;
}

TEST_F(ApplicationFileWriting, WritesTheFormattedBytesStampedWithTheLocalClock) {
  Application application = sampleAnswers();
  application.fileTag = "ab_1";
  // The clock is read on both sides of the write. The stamp and std::time both count whole
  // seconds, so the stamp must lie between the two readings with no allowance.
  const std::time_t before = std::time(nullptr);
  EXPECT_EQ(appfile::writeApplicationFile(application, dir_.path()), "KE-ab_1.APP");
  const std::time_t after = std::time(nullptr);

  const std::string bytes = testing_support::readFile(dir_.path() / "KE-ab_1.APP");
  std::tm stamp = filledOutOf(bytes);
  EXPECT_EQ(bytes, appfile::formatApplication(application, stamp));
  // Lets mktime work out whether daylight saving applies. The zero left by filledOutOf would mean
  // standard time and put the result an hour off in summer.
  stamp.tm_isdst = -1;
  const std::time_t stamped = std::mktime(&stamp);
  EXPECT_GE(stamped, before);
  EXPECT_LE(stamped, after);
  EXPECT_EQ(entries(), std::set<std::string>{"KE-ab_1.APP"});
}

TEST_F(ApplicationFileWriting, SecondWriteReplacesTheFirstCompletely) {
  appfile::writeApplicationFile(sampleAnswers(), dir_.path());
  // The second text is shorter, so a write that went over the old bytes without cutting the file
  // would leave the first one's tail behind.
  Application shorter = plainApplication();
  // The same tag gives the same file name, which is what makes the second write a replacement.
  shorter.fileTag = sampleAnswers().fileTag;
  appfile::writeApplicationFile(shorter, dir_.path());

  const std::string bytes = testing_support::readFile(dir_.path() / "KE-Ab_1.APP");
  EXPECT_EQ(bytes, appfile::formatApplication(shorter, filledOutOf(bytes)));
  EXPECT_EQ(entries(), std::set<std::string>{"KE-Ab_1.APP"});
}

TEST_F(ApplicationFileWriting, FileIsForItsOwnerOnlyWhateverTheUmask) {
  std::ofstream(dir_.path() / "KE-ABC.APP") << "older\r\n";
  // The older file can be read by others, and these bits must not pass to its replacement.
  fs::permissions(dir_.path() / "KE-ABC.APP", fs::perms(0644));
  // Under this mask a file created with mode 0600 would end up as 0400, so the expected 0600 holds
  // only if the mode is set apart from creation. The mask belongs to the whole process and is put
  // back right after the write.
  const mode_t saved = ::umask(0277);
  appfile::writeApplicationFile(plainApplication(), dir_.path());
  ::umask(saved);

  struct stat status {};
  ASSERT_EQ(::stat((dir_.path() / "KE-ABC.APP").c_str(), &status), 0);
  // The mask 07777 drops the bits for the kind of file and keeps the permissions with setuid,
  // setgid and sticky.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(ApplicationFileWriting, DirectoryInTheWayIsReportedAndLeavesNoTemporaryFile) {
  fs::create_directory(dir_.path() / "KE-ABC.APP");
  // Something inside the directory shows at the end that its contents were left alone.
  std::ofstream(dir_.path() / "KE-ABC.APP" / "inside") << "kept";
  try {
    appfile::writeApplicationFile(plainApplication(), dir_.path());
    // FAIL records the failure and returns from the test; it throws nothing that the handler below
    // could catch.
    FAIL() << "no error for a directory named like the file";
  } catch (const ApplicationFileError& error) {
    EXPECT_STREQ(error.what(), "Cannot write KE-ABC.APP: Is a directory");
  }
  EXPECT_EQ(entries(), std::set<std::string>{"KE-ABC.APP"});
  EXPECT_EQ(testing_support::readFile(dir_.path() / "KE-ABC.APP" / "inside"), "kept");
}

TEST_F(ApplicationFileWriting, MissingDirectoryIsReported) {
  try {
    appfile::writeApplicationFile(plainApplication(), dir_.path() / "absent");
    FAIL() << "no error for a missing directory";
  } catch (const ApplicationFileError& error) {
    // The message names the file that could not be written, not the directory that is absent.
    EXPECT_STREQ(error.what(), "Cannot write KE-ABC.APP: No such file or directory");
  }
}

// A full disk, made with a file-size limit in a child process: the child
// reports the error message through a pipe and exits 0 when one was thrown.
TEST_F(ApplicationFileWriting, FullDiskKeepsTheOlderFileAndLeavesNoTemporaryFile) {
  const std::string older = "older application\r\n";
  std::ofstream(dir_.path() / "KE-ABC.APP", std::ios::binary) << older;

  // After fork the child has its own copy of memory, so the message has to travel back through a
  // pipe.
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves by _exit, which runs no destructors. Returning from the test body instead
  // would destroy its copy of dir_ and remove the directory the parent still has to look at.
  if (child == 0) {
    ::close(channel[0]);
    // By default this signal ends the process. Once it is ignored, a write past the limit fails
    // with EFBIG, the "File too large" of the expected message.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{200, 200};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      appfile::writeApplicationFile(plainApplication(), dir_.path());
    } catch (const ApplicationFileError& error) {
      const std::string message = error.what();
      const bool sent = ::write(channel[1], message.data(), message.size()) ==
                        static_cast<ssize_t>(message.size());
      ::_exit(sent ? 0 : 2);
    }
    ::_exit(1);
  }
  ::close(channel[1]);
  std::string message;
  char buffer[256];
  // read returns 0 only when no write end is open any more. The parent therefore closes its own
  // before this loop, which would otherwise wait forever.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // False when a signal ended the child, in which case there is no exit status to look at.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded under the limit";
  EXPECT_EQ(message, "Cannot write KE-ABC.APP: File too large");
  // The older text must survive whole, so a failing write may not have begun by emptying the file
  // in place.
  EXPECT_EQ(testing_support::readFile(dir_.path() / "KE-ABC.APP"), older);
  EXPECT_EQ(entries(), std::set<std::string>{"KE-ABC.APP"});
}

}  // namespace
