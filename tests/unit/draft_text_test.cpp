// What a draft holds, read back: every answer exactly as typed and how far
// the run got; a draft that could not have come from the pages is refused
// at its line.
#include "draft/draft_text.h"

#include <gtest/gtest.h>

#include <string>

#include "answers/keyed_answers.h"
#include "appfile/application_file.h"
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
  const draft::DraftAnswers read = draft::readDraftText(draft::draftText(a, next, {}));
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
      draft::readDraftText(text);
      ADD_FAILURE() << "not refused";
    } catch (const answers::KeyedAnswersRefused& refused) {
      EXPECT_EQ(std::string(refused.what()), c.refusal);
    }
  }
}

}  // namespace
