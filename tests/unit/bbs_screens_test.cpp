/*
 * Runs the pages of the form against a scripted keyboard and checks the answers they store and the
 * screens they leave. Keys are queued on the device first; runPage then takes them through the
 * console and writes each answer into an Application. A page that wants a key after the last
 * queued one ends in ScriptExhausted, which the tests use to stop a page while it waits and look
 * at its screen. allKeysUsed shows the opposite fault, a page that ended before its script did.
 * The table-driven tests build a device, console and application for each case, so that nothing
 * carries over.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/pages.h"
#include "screens/screen_asker.h"
#include "support/screen_dump.h"
#include "support/scripted_device.h"

namespace {

using forms::Application;
using model::KeyText;
using testing_support::expectGoldenScreen;
using testing_support::kDown;
using testing_support::kEnter;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::kUp;
using testing_support::ScriptExhausted;

const KeyText kSpace = " ";
constexpr auto kNetmail = forms::NotifyBy::kNetmail;
constexpr auto kVoiceCall = forms::NotifyBy::kVoiceCall;
constexpr auto kAllReady = forms::HelpLevel::kAllReady;
constexpr auto kFewQuestions = forms::HelpLevel::kFewQuestions;
constexpr auto kNewToThis = forms::HelpLevel::kNewToThis;

class FormScreen : public testing::Test {
 protected:
  // Only queues the keys; nothing reads them until a page runs. Calls may be mixed with
  // device.type(), and the keys come out in the order they went in.
  void press(const std::vector<KeyText>& keys) {
    for (const KeyText& key : keys) device.press(key);
  }

  // Has to stand before console, which is built from it: members are constructed in the order of
  // their declaration.
  testing_support::ScriptedDevice device;
  model::Console console{device};
  Application application;
};

using Names = std::array<std::string, forms::kNetworkRows>;

// BBS Information, page 1

TEST_F(FormScreen, BbsScreen1AsDrawn) {
  // With no key queued the page is drawn and then stops at its first question, which leaves the
  // untouched screen to compare.
  EXPECT_THROW(screens::runPage(console, forms::bbsPage1, application), ScriptExhausted);
  expectGoldenScreen(console, "bbs_screen1_drawn");
}

TEST_F(FormScreen, BbsScreen1EnterEverywhereStoresEmptyTextsAndFirstOptions) {
  // One Enter for each question: 16 texts, then crashmail, modem speed and protocols. With fewer
  // the page would throw, and with more allKeysUsed would fail.
  press(std::vector<KeyText>(19, kEnter));
  screens::runPage(console, forms::bbsPage1, application);
  EXPECT_TRUE(device.allKeysUsed());
  for (const std::string* text :
       {&application.bbsName, &application.bbsAreaCode, &application.bbsExchange,
        &application.bbsLine, &application.bbsHours, &application.bbsSoftware,
        &application.bbsSoftwareVersion, &application.echomailProcessor,
        &application.echomailVersion, &application.frontEndMailer, &application.frontEndVersion,
        &application.sinceMonth, &application.sinceDay, &application.sinceYear,
        &application.userCount, &application.modemBrand})
    EXPECT_EQ("", *text);
  // Yes is the first option, so Enter alone chooses it.
  EXPECT_TRUE(application.crashmail);
  EXPECT_EQ(forms::ModemSpeed::k1200, application.modemSpeed);
  EXPECT_TRUE(application.protocolFlags.none());
}

TEST_F(FormScreen, BbsScreen1StoresEachAnswerInOrder) {
  // The "\r" after each text is the Enter that ends its field.
  device.type("Dovaren BBS\r555\r555\r0142\r24 hours\r");
  device.type("Maxi2mus\r3.01\r");  // no digits in a software name
  device.type("Squish\r1.11\rBinkleyTerm\r2.60\r");
  device.type("1\r15\r93\r250\r");
  // One step right goes from Yes to No.
  press({kRight, kEnter});
  device.type("US Robotics\r");
  // Left from the first speed, 1200, goes round to the last, 16,800.
  press({kLeft, kEnter});
  // v32 on, over to v42bis and on, back round past v32 to PEP and on.
  press({kSpace, kRight, kRight, kRight, kSpace, kLeft, kLeft, kLeft, kLeft, kSpace, kEnter});
  // The marker starts on protocol 0. Three steps right bring it to 3, and four left go through 0
  // and round to 5, so Space has switched on 0, 3 and 5 of the six.
  screens::runPage(console, forms::bbsPage1, application);
  EXPECT_TRUE(device.allKeysUsed());
  // The one key refused is the 2 of "Maxi2mus".
  EXPECT_EQ(1, device.tones);
  expectGoldenScreen(console, "bbs_screen1_answered");

  EXPECT_EQ("Dovaren BBS", application.bbsName);
  EXPECT_EQ("555", application.bbsAreaCode);
  EXPECT_EQ("555", application.bbsExchange);
  EXPECT_EQ("0142", application.bbsLine);
  EXPECT_EQ("24 hours", application.bbsHours);
  EXPECT_EQ("Maximus", application.bbsSoftware);
  EXPECT_EQ("3.01", application.bbsSoftwareVersion);
  EXPECT_EQ("Squish", application.echomailProcessor);
  EXPECT_EQ("1.11", application.echomailVersion);
  EXPECT_EQ("BinkleyTerm", application.frontEndMailer);
  EXPECT_EQ("2.60", application.frontEndVersion);
  EXPECT_EQ("1", application.sinceMonth);
  EXPECT_EQ("15", application.sinceDay);
  EXPECT_EQ("93", application.sinceYear);
  EXPECT_EQ("250", application.userCount);
  EXPECT_FALSE(application.crashmail);
  EXPECT_EQ("US Robotics", application.modemBrand);
  EXPECT_EQ(forms::ModemSpeed::k16800, application.modemSpeed);
  // The string has its highest bit first, so "101001" sets bits 5, 3 and 0.
  EXPECT_EQ(forms::ProtocolFlags("101001"), application.protocolFlags);  // PEP, v42bis, v32
}

// BBS Information, page 2

TEST_F(FormScreen, BbsScreen2AsDrawn) {
  EXPECT_THROW(screens::runPage(console, forms::bbsPage2, application), ScriptExhausted);
  expectGoldenScreen(console, "bbs_screen2_drawn");
}

TEST_F(FormScreen, BbsScreen2AfterTwoNetworksAndTheEmptyName) {
  // Right and Enter choose the voice call, and the second Enter says Yes to other networks, which
  // opens the table.
  press({kRight, kEnter, kEnter});
  // Of the three Enters in a row, the first ends the name VexNet, the second leaves its address
  // empty and the third is the empty name that ends the table.
  device.type("FidoNet\r1:153/7\rVexNet\r\r\r");
  screens::runPage(console, forms::bbsPage2, application);
  EXPECT_TRUE(device.allKeysUsed());
  expectGoldenScreen(console, "bbs_screen2_answered");
}

struct NetworksCase {
  const char* name;
  std::vector<KeyText> keys;  // the whole screen: the screen must end when they do
  forms::NotifyBy notifyBy;
  bool otherNetworks;
  // Compared as a whole array, so the rows a case does not list must have stayed empty.
  Names names;
  Names addresses;
};

TEST_F(FormScreen, BbsScreen2AsksTheTableOnlyAfterYesAndUntilTheFirstEmptyName) {
  // Turns each character into a key of its own, so "\r" in a text stands for Enter.
  const auto typed = [](std::string_view text) {
    std::vector<KeyText> keys;
    for (const char ch : text) keys.push_back(KeyText(1, ch));
    return keys;
  };
  const auto join = [](std::initializer_list<std::vector<KeyText>> parts) {
    std::vector<KeyText> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  // In "Net9" the 9 is refused, yet the address after it keeps its 9, so the rule belongs to the
  // name field alone. The five-row case has no empty name at its end: the table stops by itself
  // after the fifth address.
  const NetworksCase cases[] = {
      {"Enter at once on both, then an empty name",
       {kEnter, kEnter, kEnter},
       kNetmail,
       true,
       {},
       {}},
      {"No asks nothing more", {kEnter, kRight, kEnter}, kNetmail, false, {}, {}},
      {"voice call and No by Left", {kLeft, kEnter, kLeft, kEnter}, kVoiceCall, false, {}, {}},
      {"even presses return the marker",
       {kRight, kLeft, kEnter, kRight, kRight, kUp, kDown, kEnter, kEnter},
       kNetmail,
       true,
       {},
       {}},
      {"an empty address goes on to the next row",
       join({{kEnter, kEnter}, typed("FidoNet\r\rVexNet\r2:5/9\r\r")}),
       kNetmail,
       true,
       {"FidoNet", "VexNet"},
       {"", "2:5/9"}},
      {"a name of blanks is not empty",
       join({{kEnter, kEnter}, typed("  \r1\r\r")}),
       kNetmail,
       true,
       {"  "},
       {"1"}},
      {"digits refused in a name",
       join({{kEnter, kEnter}, typed("Net9\r\\9.\r\r")}),
       kNetmail,
       true,
       {"Net"},
       {"\\9."}},
      {"five rows end the table",
       join({{kEnter, kEnter}, typed("A\r1\rB\r2\rC\r3\rD\r4\rE\r5\r")}),
       kNetmail,
       true,
       {"A", "B", "C", "D", "E"},
       {"1", "2", "3", "4", "5"}},
  };
  for (const NetworksCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScriptedDevice script;
    model::Console screen(script);
    Application answers;
    for (const KeyText& key : c.keys) script.press(key);
    screens::runPage(screen, forms::bbsPage2, answers);
    EXPECT_TRUE(script.allKeysUsed());
    EXPECT_EQ(c.notifyBy, answers.notifyBy);
    EXPECT_EQ(c.otherNetworks, answers.otherNetworks);
    EXPECT_EQ(c.names, answers.networkNames);
    EXPECT_EQ(c.addresses, answers.networkAddresses);
  }
}

// Miscellaneous

TEST_F(FormScreen, MiscScreenAsDrawn) {
  EXPECT_THROW(screens::runPage(console, forms::miscPage, application), ScriptExhausted);
  expectGoldenScreen(console, "misc_screen_drawn");
}

TEST_F(FormScreen, MiscScreenWaitsForAKeyAfterBothAnswers) {
  // Up from the first help level goes round to the last, and Right turns the hub answer to No.
  press({kUp, kEnter, kRight, kEnter});
  EXPECT_THROW(screens::runPage(console, forms::miscPage, application), ScriptExhausted);
  expectGoldenScreen(console, "misc_screen_answered");
  // Both answers are there although the page never returned, so they are stored before the wait
  // begins.
  EXPECT_EQ(forms::HelpLevel::kNewToThis, application.helpLevel);
  EXPECT_FALSE(application.becomeHub);
}

struct MiscCase {
  const char* name;
  std::vector<KeyText> keys;  // the answers and the key that ends the wait
  forms::HelpLevel helpLevel;
  bool becomeHub;
};

// Runs each case with one key more than the page may take. Help levels move with Up and Down, the
// hub answer with Left and Right, and arrows of the other direction change nothing. There are
// three levels, so three Downs end where they began.
TEST_F(FormScreen, MiscScreenConsumesExactlyTheOneKeyOfTheWait) {
  const MiscCase cases[] = {
      {"Enter everywhere", {kEnter, kEnter, kEnter}, kAllReady, true},
      {"an arrow ends the wait", {kDown, kEnter, kLeft, kEnter, kLeft}, kFewQuestions, false},
      {"three Downs come back round",
       {kDown, kDown, kDown, kEnter, kEnter, kDown},
       kAllReady,
       true},
      {"keys of the other direction ignored",
       {kLeft, kRight, kEnter, kUp, kDown, kEnter, kSpace},
       kAllReady,
       true},
      {"a function key ends the wait",
       {kUp, kEnter, kRight, kRight, kEnter, model::extendedKey(model::scan::kF1)},
       kNewToThis,
       true},
  };
  for (const MiscCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScriptedDevice script;
    model::Console screen(script);
    Application answers;
    for (const KeyText& key : c.keys) script.press(key);
    script.type("x");  // for the next screen
    screens::runPage(screen, forms::miscPage, answers);
    EXPECT_EQ(c.helpLevel, answers.helpLevel);
    EXPECT_EQ(c.becomeHub, answers.becomeHub);
    // A page that took no key for its wait would leave that key here instead of the "x", and one
    // that took two would have swallowed the "x".
    EXPECT_EQ("x", screen.pollKey());
    EXPECT_TRUE(script.allKeysUsed());
  }
}

}  // namespace
