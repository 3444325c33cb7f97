// The same hostile values given to every refusal: whatever the answer, key,
// tag, draft or application file holds, its message shows nothing that acts
// on the terminal, hides what the message says or floods the screen.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "answers/keyed_answers.h"
#include "appfile/application_reader.h"
#include "draft/draft_text.h"
#include "forms/char_sets.h"
#include "forms/field_words.h"
#include "model/shown_text.h"
#include "plain/choice_words.h"
#include "process/line_breaks.h"
#include "run/command_line.h"
#include "support/golden.h"
#include "support/line_width.h"
#include "support/locale_for_test.h"

namespace {

// Every path in kRefusals gets every value here, so a new entry must be one that all of them
// refuse. The right-to-left value is split in two literals because the e of "evil" would be read
// as one more hex digit, and the NUL value gives its length because a plain literal would end at
// the NUL.
const std::vector<std::pair<const char*, std::string>> kHostile = {
    {"the window's title", "Ann\x1b]0;pwned\a"},
    {"a cleared screen", "\x1b[2J"},
    {"the clipboard", "\x1b]52;c;cHduZWQ=\a"},
    {"a right-to-left override",
     "Ann\xe2\x80\xae"
     "evil"},
    {"a NUL", std::string("N\0o", 3)},
    {"1 MB of letters", std::string(std::size_t{1} << 20, 'x')},
    {"1 MB of cleared screens",
     [] {
       // Four bytes a turn, so the loop stops at exactly 1048576 bytes, or 262144 sequences.
       std::string screens;
       while (screens.size() < (std::size_t{1} << 20)) screens += "\x1b[2J";
       return screens;
     }()},
};

// Why each path refuses the value, in its own words.
std::string refusalOf(const std::function<void()>& read) {
  // Turns a thrown refusal into its text, so that readers that throw and checks that return a
  // message can stand in the same table.
  try {
    read();
  } catch (const std::exception& refused) {
    return refused.what();
  }
  // Empty means that nothing was thrown, which the test reports as "not refused".
  return {};
}

const std::vector<std::string_view> kYesNo = {"Yes", "No"};
// Six words: the list of toggle states passed with them below must have the same length.
const std::vector<std::string_view> kProtocols = {"v32", "v32bis", "v42", "v42bis", "MNP", "PEP"};

std::string draftWith(std::string_view next, std::string_view answers) {
  return "# Enrolvex draft\n# Filled out on: 01-02-2026 at 03:04:05\n# Next: " + std::string(next) +
         "\n" + std::string(answers);
}

// Puts the name into the golden application in place of its own. The line searched for must match
// the golden file byte for byte, with its padding and CR LF.
std::string applicationNamed(std::string_view name) {
  std::string file = testing_support::readGolden("full_run.app");
  const std::string line = "Name      : Ann Nymous\r\n";
  return file.replace(file.find(line), line.size(), "Name      : " + std::string(name) + "\r\n");
}

// Each entry has a label for the trace and a function from the hostile value to the refusal's
// text.
const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>>
    kRefusals = {
        {"a text",
         [](const std::string& v) {
           // No refusal becomes the empty string, the same sign of acceptance that refusalOf
           // gives.
           return forms::fieldRefusal(v, "City", 33, forms::NAME_CHARS, forms::InputCharset::kUtf8)
               .value_or("");
         }},
        {"a choice",
         [](const std::string& v) {
           const plain::Refusal refused = plain::choiceRefusal(v, "Crashmail Support?", kYesNo, 0);
           // Reason and hint are joined, so that both go through the checks on characters, length
           // and width.
           return refused.why + " " + refused.takes;
         }},
        {"the toggles",
         [](const std::string& v) {
           // A known word comes first, so the hostile one is met in the middle of a list and not
           // at its start.
           const plain::Refusal refused = plain::toggleRefusal(
               "v32 " + v, "Modem Protocols?", kProtocols, std::vector<bool>(6, false));
           return refused.why + " " + refused.takes;
         }},
        {"a key",
         [](const std::string& v) {
           // The value stands where a key belongs, followed by an ordinary answer and tag.
           return refusalOf([&] { answers::readKeyedText(v + " = Ann\ntag = A\n"); });
         }},
        {"the tag",
         [](const std::string& v) {
           return refusalOf([&] { answers::readKeyedText("tag = " + v + "\n"); });
         }},
        {"a keyed choice",
         [](const std::string& v) {
           return refusalOf([&] { answers::readKeyedText("tag = A\ncrashmail = " + v + "\n"); });
         }},
        {"keyed toggles",
         [](const std::string& v) {
           return refusalOf(
               [&] { answers::readKeyedText("tag = A\nmodem_protocols = v42, " + v + "\n"); });
         }},
        {"the draft's next question",
         [](const std::string& v) {
           return refusalOf([&] { draft::readDraftText(draftWith(v, "")); });
         }},
        {"the draft's answer",
         [](const std::string& v) {
           return refusalOf(
               [&] { draft::readDraftText(draftWith("city", "real_name = " + v + "\n")); });
         }},
        {"the application file",
         [](const std::string& v) {
           return refusalOf([&] { appfile::readApplication(applicationNamed(v)); });
         }},
        {"an argument",
         [](const std::string& v) {
           // A C string ends at its first NUL, as real arguments do, so "N\0o" arrives here as
           // "N".
           const char* const arguments[] = {v.c_str()};
           return run::parseCommandLine(arguments).refusal;
         }},
};

// A character the message must not hold: one the naming of characters names
// instead of showing.
bool showsOnlyPrintables(std::string_view message) {
  // Takes one character at a time from the front. A raw Escape byte has a name and fails the
  // message; the text "<Escape>" passes, since each of its characters is printable.
  while (!message.empty()) {
    const model::cp437::Decoded character = model::cp437::decodeUtf8(message);
    if (!model::cp437::nameOf(character).empty()) return false;
    // Removes the whole character, which may be several bytes; the loop relies on a length of at
    // least one.
    message.remove_prefix(character.length);
  }
  return true;
}

class HostileValues : public ::testing::Test {
 protected:
  // What is shown depends on the locale, as the ellipsis test proves, so a failed switch stops the
  // test before its body runs.
  void SetUp() override { ASSERT_TRUE(locale_.set()) << "C.UTF-8"; }

 private:
  testing_support::LocaleForTest locale_{"C.UTF-8"};
};

TEST_F(HostileValues, EveryRefusalNamesThemAndCutsTheLongOnes) {
  // Eleven paths by seven values, 77 messages in all; the trace names the pair that failed.
  for (const auto& [path, refusal] : kRefusals) {
    for (const auto& [name, value] : kHostile) {
      SCOPED_TRACE(std::string(path) + ", " + name);
      const std::string message = refusal(value);
      EXPECT_FALSE(message.empty()) << "not refused";
      // The failure text itself goes through shownText, or a raw sequence would act on the
      // terminal of whoever runs the tests.
      EXPECT_TRUE(showsOnlyPrintables(message)) << model::cp437::shownText(message);
      // Far below the 1 MB values, so it proves that they were cut; the failure text is cut as
      // well, to keep the log readable.
      EXPECT_LT(message.size(), 600u) << message.substr(0, 600);
      // As the line of an ending shows it.
      EXPECT_EQ(testing_support::linesTooWide(process::wrapped("enrolvex: " + message)),
                std::vector<std::string>());
    }
  }
}

TEST_F(HostileValues, ALongValueIsCutWithAnEllipsis) {
  // One hundred letters are over the limit: exactly kLongestShownValue of them stay, and the
  // ellipsis comes on top. A value of just that length is shown whole, without one.
  const std::string shown = model::cp437::shownValue(std::string(100, 'x'));
  EXPECT_EQ(shown, std::string(model::cp437::kLongestShownValue, 'x') + "\u2026");
  EXPECT_EQ(model::cp437::shownValue(std::string(model::cp437::kLongestShownValue, 'x')),
            std::string(model::cp437::kLongestShownValue, 'x'));
  // A name is never cut in two.
  const std::string escapes = model::cp437::shownValue(std::string(20, '\x1b'));
  // Twenty escapes would take 160 characters as names of eight each, so the cut falls within the
  // row of names and must come after a closing bracket.
  EXPECT_TRUE(escapes.ends_with("<Escape>\u2026")) << escapes;
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  // The C locale cannot show the one-character ellipsis, so three full stops stand for it.
  EXPECT_TRUE(model::cp437::shownValue(std::string(100, 'x')).ends_with("x...")) << "ASCII";
}

}  // namespace
