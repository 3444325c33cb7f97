// The check before the first question: a file as large as any application
// file can be made in the directory, and nothing is left behind.
#include "appfile/directory_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "appfile/application_file.h"
#include "forms/form_sequence.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// Every text answer as long as its field, every line written, the longest
// option of each choice.
forms::Application widestApplication() {
  forms::Application a;
  const auto fill = [](std::string& answer, const widgets::FieldSpec& field) {
    answer.assign(static_cast<std::size_t>(field.width), field.allowed.front());
  };
  for (const forms::Page* page : forms::formPages()) {
    for (const forms::Step& step : page->steps) {
      if (const auto* text = std::get_if<forms::FieldStep>(&step))
        fill(a.*text->answer, text->field);
      if (const auto* table = std::get_if<forms::NetworksStep>(&step)) {
        for (auto& name : a.*table->names) fill(name, table->firstName);
        for (auto& address : a.*table->addresses) fill(address, table->firstAddress);
      }
    }
  }
  a.modemSpeed = forms::ModemSpeed::k14400;
  a.notifyBy = forms::NotifyBy::kVoiceCall;
  a.helpLevel = forms::HelpLevel::kFewQuestions;
  a.protocolFlags.set();
  return a;
}

TEST(DirectoryCheck, WritesAsMuchAsTheLargestApplicationFile) {
  EXPECT_EQ(appfile::largestApplicationFile(),
            appfile::formatApplication(widestApplication(), {}).size());
}

TEST(DirectoryCheck, LeavesNothingBehindAndNamesTheDirectoryAndTheReason) {
  const testing_support::TemporaryDirectory made("enrolvex-check");
  const fs::path& directory = made.path();
  EXPECT_EQ(appfile::checkFileCanBeCreated(directory), std::nullopt);
  EXPECT_TRUE(fs::is_empty(directory));
  EXPECT_EQ(
      appfile::checkFileCanBeCreated(directory / "gone"),
      "cannot create a file in " + (directory / "gone").string() + ": No such file or directory");
}

}  // namespace
