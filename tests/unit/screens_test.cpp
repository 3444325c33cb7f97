// The title, Personal Information and Final Note screens, cell for cell.
#include <gtest/gtest.h>

#include <functional>

#include "forms/pages.h"
#include "screens/screen_asker.h"
#include "support/screen_dump.h"
#include "support/scripted_device.h"

namespace {

using namespace testing_support;

class Screens : public ::testing::Test {
 protected:
  // Runs the screen until it waits for a key the script does not have.
  void runUntilWaiting(const std::function<void()>& screen) {
    EXPECT_THROW(screen(), ScriptExhausted);
  }

  ScriptedDevice device;
  model::Console console{device};
  forms::Application application;
};

TEST_F(Screens, TitleAsDrawn) {
  runUntilWaiting([&] { screens::runPage(console, forms::titlePage, application); });
  expectGoldenScreen(console, "title");
}

TEST_F(Screens, TitleConsumesExactlyOneKeyOfAnyKind) {
  device.press({kLeft, kRight});
  screens::runPage(console, forms::titlePage, application);
  EXPECT_FALSE(device.allKeysUsed());
  EXPECT_EQ(console.pollKey(), kRight);  // the whole arrow was taken, nothing of it is left
}

TEST_F(Screens, PersonalAsDrawn) {
  runUntilWaiting([&] { screens::runPage(console, forms::personalPage, application); });
  expectGoldenScreen(console, "personal");
}

TEST_F(Screens, PersonalStoresTwelveAnswersAsTyped) {
  device.type(
      "Ann O Nymous\r"
      "42\r"
      "555\r"
      "01\r"
      "0142\r"
      "12 Elm St. #4\r"
      "Dunmere\r"
      "West holm\r"
      "K1A 0B1\r"
      "s3cret?\r"
      "\r"
      "pk\r");
  screens::runPage(console, forms::personalPage, application);
  EXPECT_TRUE(device.allKeysUsed());
  EXPECT_EQ(application.realName, "Ann O Nymous");
  EXPECT_EQ(application.age, "42");
  EXPECT_EQ(application.voiceAreaCode, "555");
  EXPECT_EQ(application.voiceExchange, "01");
  EXPECT_EQ(application.voiceLine, "0142");
  EXPECT_EQ(application.mailingAddress, "12 Elm St. #4");
  EXPECT_EQ(application.city, "Dunmere");
  EXPECT_EQ(application.provinceState, "West holm");
  EXPECT_EQ(application.postalCode, "K1A 0B1");
  EXPECT_EQ(application.sessionPassword, "s3cret?");
  EXPECT_EQ(application.areaMgrPassword, "");
  EXPECT_EQ(application.packetPassword, "pk");
  EXPECT_EQ(device.tones, 0);
  expectGoldenScreen(console, "personal_filled");  // passwords as stars
}

TEST_F(Screens, PersonalRefusesCharactersOutsideEachSet) {
  // A digit in the name, a letter in the age, a comma in the address.
  device.type(
      "J7o\r"
      "a4\r"
      "\r\r\r"
      "1,2\r"
      "\r\r\r\r\r\r");
  screens::runPage(console, forms::personalPage, application);
  EXPECT_EQ(application.realName, "Jo");
  EXPECT_EQ(application.age, "4");
  EXPECT_EQ(application.mailingAddress, "12");
  EXPECT_EQ(device.tones, 3);
}

TEST_F(Screens, FinalAsDrawn) {
  runUntilWaiting([&] { screens::runPage(console, forms::finalPage, application); });
  expectGoldenScreen(console, "final");
}

TEST_F(Screens, FinalAsksForTheTagUntilItIsNotEmpty) {
  device.type(
      "\r\r\r"
      "ab.c\r");
  screens::runPage(console, forms::finalPage, application);
  EXPECT_EQ(application.fileTag, "abc");
  EXPECT_EQ(device.tones, 1);  // the full stop
  expectGoldenScreen(console, "final_tag");
}

}  // namespace
