// Whole runs in memory: every screen in order, then the application file.
#include "run/screen_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "appfile/application_file.h"
#include "draft/draft_store.h"
#include "support/file_text.h"
#include "support/golden.h"
#include "support/sample_run.h"
#include "support/scripted_device.h"
#include "support/temporary_directory.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Runs inside a fresh directory, as the program writes into the current one.
class FormSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current directory belongs to the whole process, so it is remembered here and put back
    // for the tests that follow.
    previous_ = fs::current_path();
    fs::current_path(directory_.path());
    // With no new set given, sigprocmask changes nothing and only stores the present mask for
    // TearDown.
    sigprocmask(SIG_SETMASK, nullptr, &mask_);
  }
  // The final write holds the endings to the end of the program; the tests go on.
  void TearDown() override {
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
    // Done before the members are destroyed, so the process has already left directory_ when its
    // destructor runs.
    fs::current_path(previous_);
  }

  ScriptedDevice device;
  model::Console console{device};
  forms::Application application;
  draft::DraftStore draft{{}};  // keeps nothing: the drafts are the pty tests' concern
  TemporaryDirectory directory_{"enrolvex-run"};
  fs::path previous_;
  sigset_t mask_{};
};

TEST_F(FormSequence, TheSampleRunWritesEveryAnswer) {
  // The keys of all screens are queued before the run starts; allKeysUsed then shows that no
  // screen asked for fewer than it was given.
  for (const auto& page : typedAnswers(sampleAnswers()).screenKeys) pressSample(device, page);

  EXPECT_EQ(run::runScreens(console, application, draft), "KE-Ab_1.APP");
  EXPECT_TRUE(device.allKeysUsed());
  // The date differs from run to run, so it is taken out before the text is compared with the
  // golden file.
  const std::string written = withoutDate(readFile("KE-Ab_1.APP"));
  expectGolden(written, "full_run.app");
  struct stat status {};
  ASSERT_EQ(::stat("KE-Ab_1.APP", &status), 0);
  // The mask 0777 drops the file type bits from st_mode and leaves the permissions: read and write
  // for the owner, nothing for others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);  // it holds the passwords
}

TEST_F(FormSequence, EnterEverywhereWithNoToOtherNetworks) {
  device.type(
      "x"
      "\r\r\r\r\r\r\r\r\r\r\r\r");  // title, personal
  device.type(
      "\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r"
      "\r"
      "\r"
      "\r"
      "\r");                               // page 1
  // With No chosen, this page takes two Enters; the next test leaves the choice alone and needs
  // three, as a further question follows.
  device.press({kEnter, kRight, kEnter});  // page 2: No
  device.type(
      "\r\r"
      "q");                // miscellaneous
  device.type("\r\rZ\r");  // two empty tags, then Z
  EXPECT_EQ(run::runScreens(console, application, draft), "KE-Z.APP");
  EXPECT_TRUE(device.allKeysUsed());
  const std::string written = withoutDate(readFile("KE-Z.APP"));
  expectGolden(written, "no_networks_run.app");
}

TEST_F(FormSequence, AFailedWriteIsShownInLightRedWithWhatToDoNextAndTheTagAskedAgain) {
  // A directory under the very name of the file makes the write fail for every user, which
  // permission bits would not do for a privileged one.
  fs::create_directory("KE-Z.APP");
  const std::string toTheTag =
      "x"
      "\r\r\r\r\r\r\r\r\r\r\r\r"
      "\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r"
      "\r\r\r"
      "\r\rq";
  device.type(toTheTag + "Z\r");
  // After the failed write the tag is asked again, but the script has no keys left, so the device
  // throws and the screen stays as the user would see it.
  EXPECT_THROW(run::runScreens(console, application, draft), ScriptExhausted);
  const std::string expected = "Cannot write KE-Z.APP: Is a directory";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const model::Cell& cell = console.at(23, 1 + static_cast<int>(i));
    EXPECT_EQ(cell.glyph, static_cast<unsigned char>(expected[i]));
    EXPECT_EQ(cell.colour, (model::Colour{12, 0}));
  }
  const std::string next = "Press Enter to try again, or Backspace and type another tag.";
  for (std::size_t i = 0; i < next.size(); ++i) {
    const model::Cell& cell = console.at(24, 1 + static_cast<int>(i));
    EXPECT_EQ(cell.glyph, static_cast<unsigned char>(next[i]));
    EXPECT_EQ(cell.colour, (model::Colour{7, 0}));
  }
  EXPECT_EQ(console.at(10, 4).glyph, 'Z') << "the tag kept";
  // The tag field starts at column 4, so the cursor stands right after the kept Z.
  EXPECT_EQ(console.cursor(), (model::Cursor{10, 5, true}));
  EXPECT_TRUE(fs::is_directory("KE-Z.APP"));
  // The directory made above is the only entry: the failed write left no partial or temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // Again, then on with another tag.
  ScriptedDevice retrying;
  model::Console again(retrying);
  forms::Application answers;
  // Y is added to the Z that was kept, so the second try is for tag ZY and the file is KE-ZY.APP.
  retrying.type(toTheTag + "Z\rY\r");
  EXPECT_EQ(run::runScreens(again, answers, draft), "KE-ZY.APP");
  EXPECT_TRUE(retrying.allKeysUsed());
  // Both message rows must be blank once the write succeeds, or the old error would still stand
  // beside a finished run.
  EXPECT_EQ(again.at(23, 1).glyph, ' ') << "the message is gone";
  EXPECT_EQ(again.at(24, 1).glyph, ' ') << "what to do next is gone";
  EXPECT_TRUE(fs::is_regular_file("KE-ZY.APP"));
}

}  // namespace
