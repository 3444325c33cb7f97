// The walk of the pages through an asker that answers from a list: which
// questions are asked, in what order, from where, and again.
#include "forms/walk.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "forms/form_sequence.h"
#include "support/golden.h"

namespace {

using forms::Application;
using forms::Position;

// Answers each question with the next of its answers: a text as it is, a
// choice as the option's number from 0, toggles as "1" or "0" per option.
// Records the key of each question asked and each page shown.
class ListAsker final : public forms::Asker {
 public:
  explicit ListAsker(std::deque<std::string> answers) : answers_(std::move(answers)) {}

  // The brackets tell a page's heading from a question's key, as both go into the one log.
  void showPage(const forms::Page& page, const Application&) override {
    log.push_back("[" + std::string(page.heading) + "]");
  }
  // The current text is ignored, so an empty answer reaches the walk as empty and does not mean
  // "keep what is there".
  std::string askText(const forms::Question& question, std::string_view) override {
    return next(question);
  }
  std::size_t askChoice(const forms::Question& question, const forms::ChoiceStep&,
                        std::size_t) override {
    // std::stoul throws on a text that is not a number, so a list out of step with the questions
    // fails here when a name or an empty text meets a choice.
    return std::stoul(next(question));
  }
  std::vector<bool> askToggles(const forms::Question& question, const forms::ToggleStep&,
                               std::vector<bool> current) override {
    // The answer needs a character for each option, since the loop reads one flag per entry of
    // current.
    const std::string flags = next(question);
    for (std::size_t i = 0; i < current.size(); ++i) current[i] = flags[i] == '1';
    return current;
  }
  // Takes nothing from the answers: a wait for a key is seen in the log alone.
  void waitForKey(const forms::AnyKeyStep& step) override { log.push_back(std::string(step.key)); }
  void refuseEmpty(const forms::Question& question) override {
    log.push_back(question.key + " refused");
  }

  // Catches a walk that asks too little; one that asks too much runs into the exception in next().
  bool allAnswersUsed() const { return answers_.empty(); }
  std::vector<std::string> log;

 private:
  std::string next(const forms::Question& question) {
    // Logged before the check, so the log also holds the question that found no answer.
    log.push_back(question.key);
    if (answers_.empty()) throw std::runtime_error("no answer left for " + question.key);
    std::string answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::deque<std::string> answers_;
};

// value() throws for an unknown key, so a misspelt one stops the test instead of starting the walk
// somewhere else.
Position at(std::string_view key) { return forms::positionOf(key).value(); }

// Every question as the enumeration gives it: its key, its name, and for a
// text its width and set. The keys are what drafts and answers files name,
// so this list only ever grows.
TEST(QuestionList, EachHasAStableKeyANameAndForATextItsWidthAndSet) {
  std::string listing;
  std::set<std::string> keys;
  for (const forms::Question& question : forms::questions()) {
    // insert() reports false for a key already in the set, so a duplicate fails under its own
    // name.
    EXPECT_TRUE(keys.insert(question.key).second) << question.key;
    listing += question.key + " | " + question.name;
    if (question.field)
      listing += " | " + std::to_string(question.field->width) + " | " +
                 std::string(question.field->allowed);
    listing += "\n";
    // Key to position and back must give the same key, or a saved place would be resumed at
    // another question.
    EXPECT_EQ(forms::keyOf(at(question.key)), question.key);
  }
  testing_support::expectGolden(listing, "questions.txt");
  EXPECT_EQ(forms::keyOf(forms::endPosition()), "end");
  EXPECT_EQ(forms::positionOf("end"), forms::endPosition());
  EXPECT_EQ(forms::positionOf("no_such_question"), std::nullopt);
  EXPECT_EQ(forms::keyOf(forms::tagPosition()), "tag");
}

// The answers in turn: "1:1/1" is the address, "" ends the table at network2.name, "0" is the help
// level, "1" declines to become a hub, "" is refused for the tag and "T" is taken.
TEST(Walk, FromAPositionShowsItsPageThenAsksOnToTheEnd) {
  Application application;
  // Set directly because the walk starts after network1.name, and the address is asked only for a
  // row that has a name.
  application.networkNames[0] = "FidoNet";
  ListAsker asker({"1:1/1", "", "0", "1", "", "T"});
  std::vector<std::string> next;
  forms::walk(
      asker, application,
      [&](const Application&, Position position) { next.emplace_back(forms::keyOf(position)); },
      at("network1.address"));
  EXPECT_TRUE(asker.allAnswersUsed());
  const std::vector<std::string> log = {"[BBS Information [2/2]]",
                                        "network1.address",
                                        "network2.name",
                                        "[Miscellaneous]",
                                        "help_level",
                                        "become_hub",
                                        "miscellaneous.continue",
                                        "[Final Note]",
                                        "tag",
                                        "tag refused",
                                        "tag"};
  EXPECT_EQ(asker.log, log);
  // Where a run stopped after each answer would go on.
  const std::vector<std::string> resumeAt = {"network2.name",          "help_level", "become_hub",
                                             "miscellaneous.continue", "tag",        "end"};
  // The callback gets the position that follows each accepted step. The key wait counts as one,
  // giving "tag"; the refused empty tag does not, so the second try alone gives "end".
  EXPECT_EQ(next, resumeAt);
  EXPECT_EQ(application.networkAddresses[0], "1:1/1");
  EXPECT_FALSE(application.becomeHub);
  EXPECT_EQ(application.fileTag, "T");
}

// names is what the table must hold afterwards, while asked is the exact log. It has no bracketed
// headings, as a revisit shows no page.
struct Revisit {
  const char* name;
  std::string key;
  Application before;
  std::deque<std::string> answers;
  std::vector<std::string> asked;
  forms::NetworkTexts names;
};

Application withNetworks(bool other, forms::NetworkTexts names) {
  Application application;
  application.otherNetworks = other;
  application.networkNames = names;
  return application;
}

TEST(Walk, ARevisitAsksTheQuestionAndWhatItsNewAnswerBringsIn) {
  // For other_networks option 0 is Yes and 1 is No. In the first case "0" opens the table, "A" and
  // "1" fill row 1, and "" at network2.name ends it. Going from Yes to No keeps "A", so the names
  // survive a change of mind. Emptying row 1 of A, B leaves no names at all, because rows are
  // filled from the top without gaps.
  const Revisit cases[] = {
      {"No to Yes asks the table",
       "other_networks",
       withNetworks(false, {}),
       {"0", "A", "1", ""},
       {"other_networks", "network1.name", "network1.address", "network2.name"},
       {"A"}},
      {"Yes kept asks nothing more",
       "other_networks",
       withNetworks(true, {"A"}),
       {"0"},
       {"other_networks"},
       {"A"}},
      {"Yes to No asks nothing more",
       "other_networks",
       withNetworks(true, {"A"}),
       {"1"},
       {"other_networks"},
       {"A"}},
      {"a name where the table ended goes on with it",
       "network2.name",
       withNetworks(true, {"A"}),
       {"B", "2", ""},
       {"network2.name", "network2.address", "network3.name"},
       {"A", "B"}},
      {"a changed name is asked alone",
       "network1.name",
       withNetworks(true, {"A", "B"}),
       {"Z"},
       {"network1.name"},
       {"Z", "B"}},
      {"an emptied name clears the rows below",
       "network1.name",
       withNetworks(true, {"A", "B"}),
       {""},
       {"network1.name"},
       {}},
      {"a required text until it is not empty",
       "tag",
       {},
       {"", "T"},
       {"tag", "tag refused", "tag"},
       {}},
  };
  for (const Revisit& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the cases are const and the revisit changes the application it is given.
    Application application = c.before;
    ListAsker asker(c.answers);
    forms::revisit(asker, application, at(c.key));
    // Together with the log this shows that the revisit stopped where it should, neither early nor
    // by running out of answers.
    EXPECT_TRUE(asker.allAnswersUsed());
    EXPECT_EQ(asker.log, c.asked);
    EXPECT_EQ(application.networkNames, c.names);
  }
}

TEST(Walk, IsAskedFollowsTheTablesRules) {
  // Row 1 has a name here, so it is the No alone that keeps its question from being asked.
  const Application no = withNetworks(false, {"A"});
  const Application two = withNetworks(true, {"A", "B"});
  EXPECT_FALSE(forms::isAsked(no, at("network1.name")));
  // With A and B filled, row 3 is the first empty one: its name is asked, but not its address
  // while it has no name, and row 4 has to wait until row 3 is named.
  EXPECT_TRUE(forms::isAsked(two, at("network3.name")));
  EXPECT_FALSE(forms::isAsked(two, at("network3.address")));
  EXPECT_FALSE(forms::isAsked(two, at("network4.name")));
  // A question outside the table is asked even when there are no other networks.
  EXPECT_TRUE(forms::isAsked(no, at("help_level")));
}

}  // namespace
