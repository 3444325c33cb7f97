// The pages run from a record that already holds answers: every field and
// selector starts on its answer, so Enter everywhere keeps them all.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "appfile/application_file.h"
#include "forms/form_sequence.h"
#include "forms/pages.h"
#include "screens/page_drawing.h"
#include "screens/screen_asker.h"
#include "support/sample_run.h"
#include "support/screen_dump.h"
#include "support/scripted_device.h"

namespace {

using namespace testing_support;

// The record as the file spells it, which names every answer.
std::string asFile(const forms::Application& application) {
  return appfile::formatApplication(application, std::tm{});
}

TEST(PagesFromARecord, EnterOnEveryStepKeepsEveryAnswer) {
  ScriptedDevice device;
  model::Console console(device);
  const forms::Application before = sampleAnswers();
  forms::Application application = before;
  // Title 1, personal 12, page 1 19, page 2 2 and five network rows, the
  // miscellaneous page 3, the tag 1.
  device.type(std::string(1 + 12 + 19 + 2 + 2 * forms::kNetworkRows + 3 + 1, '\r'));
  for (const forms::Page* page : forms::formPages()) screens::runPage(console, *page, application);
  EXPECT_TRUE(device.allKeysUsed());
  EXPECT_EQ(asFile(before), asFile(application));
  EXPECT_EQ(before.fileTag, application.fileTag);
}

TEST(PagesFromARecord, EachStepIsDrawnWithItsAnswer) {
  ScriptedDevice device;
  model::Console console(device);
  const forms::Application application = sampleAnswers();
  screens::drawPage(console, forms::bbsPage1, application);
  expectGoldenScreen(console, "bbs_screen1_from_record");
  screens::drawPage(console, forms::bbsPage2, application);
  expectGoldenScreen(console, "bbs_screen2_from_record");
}

TEST(PagesFromARecord, AnEmptiedNameEndsTheNetworksAndClearsTheRowsBelow) {
  ScriptedDevice device;
  model::Console console(device);
  forms::Application application = sampleAnswers();
  device.type("\r\r");                       // the two choices
  device.type("\r\r");                       // the first row kept
  device.type(std::string(6, '\b') + "\r");  // "Orbnet" rubbed out
  screens::runPage(console, forms::bbsPage2, application);
  EXPECT_TRUE(device.allKeysUsed());
  const forms::NetworkTexts names = {"FidoNet", "", "", "", ""};
  const forms::NetworkTexts addresses = {"1:123/456", "", "", "", ""};
  EXPECT_EQ(names, application.networkNames);
  EXPECT_EQ(addresses, application.networkAddresses);
}

}  // namespace
