// The application file read back: every written file reads as its answers,
// and a damaged one is refused at the line where it goes wrong.
#include "appfile/application_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "appfile/application_file.h"
#include "support/file_text.h"
#include "support/golden.h"
#include "support/sample_run.h"
#include "support/temporary_directory.h"

namespace {

using appfile::ApplicationFileRefused;
using forms::Application;

std::string golden(const std::string& name) { return testing_support::readGolden(name); }

using testing_support::withoutDate;

// Two applications are compared through the text they format to, with the date taken out, because
// a golden file and a text formatted here need not carry the same one.
std::string written(const Application& application) {
  return withoutDate(appfile::formatApplication(application, {}));
}

// Goes from bytes to answers and back to bytes, so an answer that the reader dropped or changed
// shows up as a difference in the text. The trace names the file, since the loop runs the same
// check on three.
TEST(ReadingBack, EveryGoldenFileReadsAsAnswersThatWriteItAgain) {
  for (const char* name : {"full_run.app", "empty.app", "no_networks_run.app"}) {
    SCOPED_TRACE(name);
    const std::string bytes = golden(name);
    EXPECT_EQ(written(appfile::readApplication(bytes)), withoutDate(bytes));
  }
}

TEST(ReadingBack, AnswersComeBackIntoTheirFields) {
  Application full = testing_support::sampleAnswers();
  const Application read = appfile::readApplication(appfile::formatApplication(full, {}));
  full.fileTag.clear();  // only the file's name holds it
  EXPECT_EQ(written(read), written(full));
  // Equal texts do not prove equal fields where two answers share a line, as a character could
  // have moved from one to its neighbour and still be written in the same place. These fields are
  // therefore compared one by one as well.
  EXPECT_EQ(read.voiceExchange, full.voiceExchange);
  EXPECT_EQ(read.bbsSoftware, full.bbsSoftware);
  EXPECT_EQ(read.bbsSoftwareVersion, full.bbsSoftwareVersion);
  EXPECT_EQ(read.networkNames, full.networkNames);
  EXPECT_EQ(read.networkAddresses, full.networkAddresses);
}

// Texts that stand between two answers may also stand inside them: the
// answers are still split where both could have been typed.
TEST(ReadingBack, SeparatorsInsideAnswers) {
  Application a;
  a.voiceExchange = "5-5";
  a.voiceLine = "1-2";
  a.bbsSoftware = "Super vBBS v";
  a.bbsSoftwareVersion = "2 v3";
  a.sinceMonth = "1/";
  a.sinceDay = "/";
  a.networkNames[0] = "Ring at address";
  a.networkAddresses[0] = "1:2/3";
  const Application read = appfile::readApplication(appfile::formatApplication(a, {}));
  // Only the texts are compared. A month of "1/" and a day of "/" put slashes next to those that
  // part the date, so the line can be split in more than one way, and a split that writes the same
  // line again is accepted.
  EXPECT_EQ(written(read), written(a));
}

// One edit to a good file and the whole message it must be refused with. The name serves only to
// tell the cases apart in a failure.
struct Damage {
  const char* name;
  // Has to occur in the file; only its first occurrence is replaced.
  std::string from;  // in full_run.app
  std::string to;
  std::string refusal;
};

TEST(ReadingBack, ADamagedFileIsRefusedAtItsLine) {
  const std::string good = golden("full_run.app");
  const Damage cases[] = {
      {"a missing line", "Age       : 42\r\n", "",
       "line 10: expected a line starting \"Age       : \""},
      {"a changed label",
       "Name      : ", "Name     : ", "line 9: expected a line starting \"Name      : \""},
      {"a too-long answer", "Ann Nymous", std::string(34, 'A'),
       "line 9: \"" + std::string(34, 'A') + "\" is longer than the 33 characters of its field"},
      {"a digit in a name", "Ann Nymous", "Ann 2",
       "line 9: \"Ann 2\" holds the digit 2, which cannot be typed into its field"},
      // A password is never quoted, nor is the character it could not hold.
      {"a password with a character its field does not take", "Session: sess", "Session: s3cr!t",
       "line 17: the password holds a character which cannot be typed into its field"},
      {"a too-long password", "AreaMgr: area", "AreaMgr: areasecret",
       "line 18: the password is longer than the 8 characters of its field"},
      {"an unknown speed", "16,800", "19,200",
       "line 35: expected \"Speed             : \" and one of \"1200\" \"2400\" \"9600\" "
       "\"14,400\" \"16,800\""},
      {"a yes or no that is neither", "CrashMail : N", "CrashMail : n",
       "line 30: expected \"CrashMail : \" and one of \"Y\" \"N\""},
      {"protocols out of order", " - v32\r\n - v32bis\r\n", " - v32bis\r\n - v32\r\n",
       "line 38: expected \"How do I tell him: \" and one of \"NETMAIL\" \"VOICE CALL\""},
      {"a line in LF alone after CR LF ones", "Age       : 42\r\n", "Age       : 42\n",
       "line 10: the line ends in LF alone, where line 1 ends in CR LF"},
      {"a truncated file", "# of users: 250\r\n" + good.substr(good.find("CrashMail")),
       "# of users: 250\r\n",
       "line 30: the file ends here; expected \"CrashMail : \" and one of \"Y\" \"N\""},
      {"a last line cut short", "v1.00\r\n", "v1.0", "line 52: the line does not end in CR LF"},
      {"bytes after the last line", "v1.00\r\n", "v1.00\r\n\r\n",
       "line 53: expected the end of the file"},
      {"a network after an empty name", "Orbnet at Address: \r\n", " at Address: \r\n",
       "line 47: no network can follow the empty name of line 46"},
      {"an address without a name", "FidoNet at", " at",
       "line 45: an address without a network name"},
      {"a network line without its separator", "Beta at Address: ", "Beta at address: ",
       "line 49: expected \" at Address: \" after \"Beta at address: 9:9/9.1\""},
      // Read in a time linear in the line (once 199 s for 64 KiB), quoted only so far.
      {"a date of slashes alone", "Up Since  : 07/15/93", "Up Since  : " + std::string(65536, '/'),
       "line 28: \"" + std::string(60, '/') + "...\" is longer than the 2 characters of its field"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    // Stops the test when the golden file no longer holds the text to damage; replace() would
    // otherwise be given npos and throw std::out_of_range. It also proves that the "# of users"
    // line stands directly before the CrashMail one, on which the truncated case relies.
    ASSERT_NE(bytes.find(c.from), std::string::npos);
    bytes.replace(bytes.find(c.from), c.from.size(), c.to);
    try {
      appfile::readApplication(bytes);
      // Reached only when the damaged file was read without an exception. The failure is recorded
      // and the loop goes on to the next case.
      ADD_FAILURE() << "not refused";
    } catch (const ApplicationFileRefused& refused) {
      EXPECT_EQ(std::string(refused.what()), c.refusal);
    }
  }
}

TEST(ReadingBack, TheDateLineIsNotRead) {
  std::string bytes = golden("full_run.app");
  // 22 is the length of the date's placeholder: 10 for the day, 4 for " at " and 8 for the time.
  // The 8 letters put in its place change the length as well as the form, and neither may matter.
  bytes.replace(bytes.find("MM-DD-YYYY at HH:MM:SS"), 22, "whenever");
  EXPECT_NO_THROW(appfile::readApplication(bytes));
}

TEST(ReadingBack, TheTagIsTheOneOfTheFileName) {
  // A directory before the name is passed over. Five characters are still a tag while six are not,
  // and a blank inside or a name in small letters gives the empty tag.
  const std::pair<const char*, const char*> cases[] = {
      {"KE-ABC.APP", "ABC"},   {"old/KE-a_1.APP", "a_1"}, {"KE-ABCDE.APP", "ABCDE"},
      {"KE-ABCDEF.APP", ""},   {"KE-A B.APP", ""},        {"ke-abc.app", ""},
      {"application.txt", ""},
  };
  for (const auto& [name, tag] : cases) EXPECT_EQ(appfile::tagOfFileName(name), tag) << name;
}

TEST(ReadingBack, AFileIsReadWithoutChangingIt) {
  const testing_support::TemporaryDirectory directory("enrolvex-read");
  const std::filesystem::path path = directory.path() / "KE-Ab1.APP";
  // The stream is a temporary, closed at the end of this statement, so the whole file is written
  // before its size and time are taken.
  std::ofstream(path, std::ios::binary) << golden("full_run.app");
  struct stat before {};
  // Without a successful stat the comparisons below would only compare zeros.
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  // The tag can only come from the path, as the file's text does not hold it.
  EXPECT_EQ(appfile::readApplicationFile(path).fileTag, "Ab1");
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_size, before.st_size);

  // The message is checked inside and the exception then passed on, so one call proves both its
  // text and its type.
  EXPECT_THROW(
      {
        try {
          appfile::readApplicationFile(path.parent_path() / "KE-NONE.APP");
        } catch (const std::runtime_error& error) {
          EXPECT_EQ(std::string(error.what()), "cannot read " +
                                                   (path.parent_path() / "KE-NONE.APP").string() +
                                                   ": No such file or directory");
          // Without this the exception would end here, and EXPECT_THROW would report that nothing
          // was thrown.
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
