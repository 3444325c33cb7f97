// What a draft holds, read back: every answer exactly as typed and how far
// the run got; a draft that could not have come from the pages is refused
// at its line.
#include "draft/draft_text.h"

#include <gtest/gtest.h>

#include <string>

#include "answers/keyed_answers.h"
#include "appfile/application_file.h"
#include "draft/draft_end.h"
#include "forms/questions.h"
#include "support/sample_run.h"

namespace {

using forms::Application;

TEST(DraftText, EveryAnswerComesBackAsTypedWithHowFarTheRunGot) {
  Application a = testing_support::sampleAnswers();
  // Answers that hold the text the file puts between them.
  a.voiceExchange = "1";
  a.voiceLine = "-2";
  a.bbsSoftware = "Po";
  a.bbsSoftwareVersion = " v1";
  a.sinceMonth = "1/";
  a.sinceDay = "";
  const forms::Position next = forms::positionOf(&Application::city);
  const draft::DraftAnswers read =
      draft::readDraftText(draft::withEndLine(draft::draftText(a, next, {}), 7));
  EXPECT_EQ(read.next, next);
  EXPECT_EQ(answers::keyedText(read.application), answers::keyedText(a));
  EXPECT_EQ(appfile::formatApplication(read.application, {}), appfile::formatApplication(a, {}));
  EXPECT_EQ(read.application.bbsSoftwareVersion, " v1");
  EXPECT_EQ(read.application.voiceLine, "-2");
}

struct Damage {
  const char* name;
  std::string from;  // in the draft of the sample answers
  std::string to;
  std::string refusal;
};

TEST(DraftText, ADraftThatCouldNotComeFromThePagesIsRefusedAtItsLine) {
  const std::string good = draft::draftText(testing_support::sampleAnswers(), 0, {});
  const Damage cases[] = {
      {"another first line", "# Enrolvex draft", "# Enrolvex",
       "line 1: expected \"# Enrolvex draft\""},
      {"no key of a question", "# Next: title.continue", "# Next: nowhere",
       "line 3: no question has the key \"nowhere\""},
      {"an answer that cannot be typed", "age = 42", "age = 4\x1b",
       "line 5, age: Your Age cannot hold Escape (it takes digits, hyphens, colons, slashes, "
       "backslashes and full stops)."},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = good;
    ASSERT_NE(text.find(c.from), std::string::npos) << text;
    text.replace(text.find(c.from), c.from.size(), c.to);
    try {
      draft::readDraftText(draft::withEndLine(text, 1));
      ADD_FAILURE() << "not refused";
    } catch (const answers::KeyedAnswersRefused& refused) {
      EXPECT_EQ(std::string(refused.what()), c.refusal);
    }
  }
}

std::string refusalOf(const std::string& text) {
  try {
    draft::readDraftText(text);
    return "taken as whole";
  } catch (const answers::KeyedAnswersRefused& refused) {
    return refused.what();
  }
}

// A key left out is an empty answer: only the end line tells a whole draft
// from one that lost its tail.
TEST(DraftText, ADraftCutAnywhereIsNeverTakenAsWhole) {
  const std::string whole =
      draft::withEndLine(draft::draftText(testing_support::sampleAnswers(), 3, {}), 12);
  ASSERT_EQ(refusalOf(whole), "taken as whole");
  constexpr std::string_view kNoEnd =
      "it has no end line: it was cut short, or saved by an earlier version, whose drafts have "
      "none";
  const auto at = [&whole](std::string_view text) { return whole.find(text); };
  struct Cut {
    const char* name;
    std::size_t length;
    std::string_view refusal;
  };
  const Cut cuts[] = {
      {"at 0 bytes", 0, kNoEnd},
      {"after \"age = 42\"", at("age = 42\n") + 9, kNoEnd},
      {"inside a key", at("city =") + 2, kNoEnd},
      {"inside a value", at("Dunmere") + 3, kNoEnd},
      {"inside the end line", at("# End: save 12") + 8, kNoEnd},
      {"before the last LF", whole.size() - 1, kNoEnd},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    EXPECT_EQ(refusalOf(whole.substr(0, cut.length)), cut.refusal);
  }
  // Every other length too: at each line end, and within each line.
  for (std::size_t length = 0; length < whole.size(); ++length)
    ASSERT_NE(refusalOf(whole.substr(0, length)), "taken as whole") << "cut at " << length;
  // A draft saved by 1.1.0 has no end line either: it cannot be told from a cut one.
  EXPECT_EQ(refusalOf(draft::draftText(testing_support::sampleAnswers(), 3, {})), kNoEnd);
}

TEST(DraftText, AChangedByteOrAnEndLineOfOtherLinesIsRefused) {
  const std::string lines = draft::draftText(testing_support::sampleAnswers(), 3, {});
  std::string changed = draft::withEndLine(lines, 2);
  changed[changed.find("age = 42") + 7] = '3';
  EXPECT_EQ(refusalOf(changed), "its checksum does not match: it was damaged or edited");
  std::string garbled = draft::withEndLine(lines, 2);
  garbled.replace(garbled.find(" answers"), 8, " replies");
  EXPECT_EQ(refusalOf(garbled), "its end line is damaged");
  const std::string end = draft::withEndLine(lines, 2).substr(lines.size());
  EXPECT_EQ(refusalOf(lines.substr(0, lines.find("city =")) + end),
            "its checksum does not match: it was damaged or edited");
}

}  // namespace
