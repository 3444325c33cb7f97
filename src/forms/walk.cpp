/*
 * Moves through the question list by position, asking through the Asker and writing each answer
 * into the record. walk and revisit hand a position to OneQuestion, whose operator for the step's
 * type asks, stores and returns the next position; getting the same position back means the
 * question is asked again. stored passes that next position to confirmed, so a stopped run can
 * resume there.
 */
#include "forms/walk.h"

#include <optional>
#include <variant>

#include "forms/form_sequence.h"

namespace forms {
namespace {

// The first position after the networks table.
Position afterTable(Position cell) {
  const auto& list = questions();
  while (cell < list.size() && list[cell].networkRow >= 0) ++cell;
  return cell;
}

// Asks one question by the rules and returns where the walk goes next: the
// same question when it must be asked again.
class OneQuestion {
 public:
  OneQuestion(Asker& asker, Application& application, const Confirmed& confirmed)
      : asker_(asker), application_(application), confirmed_(confirmed) {}

  Position ask(Position at) {
    at_ = at;
    return std::visit(*this, *questions()[at].step);
  }

  Position operator()(const FieldStep& step) {
    std::string& answer = application_.*step.answer;
    answer = asker_.askText(question(), answer);
    if (step.required && answer.empty()) {
      // Confirmed with at_ itself, so a run stopped here resumes at this question and not after
      // it.
      stored(at_);
      asker_.refuseEmpty(question());
      return at_;
    }
    return stored(at_ + 1);
  }
  Position operator()(const ChoiceStep& step) {
    const std::size_t current = chosenOption(application_, step.answer);
    choose(application_, step.answer, asker_.askChoice(question(), step, current));
    return stored(at_ + 1);
  }
  Position operator()(const ToggleStep& step) {
    ProtocolFlags& flags = application_.*step.answer;
    std::vector<bool> on(flags.size());
    for (std::size_t i = 0; i < on.size(); ++i) on[i] = flags.test(i);
    on = asker_.askToggles(question(), step, on);
    for (std::size_t i = 0; i < on.size(); ++i) flags.set(i, on[i]);
    return stored(at_ + 1);
  }
  Position operator()(const NetworksStep& step) {
    // What rules out this cell, a No or an empty name above, rules out the cells after it too, so
    // the rest of the table is skipped at once.
    if (!isAsked(application_, at_)) return afterTable(at_);
    std::string& answer = textOf(application_, question());
    answer = asker_.askText(question(), answer);
    if (question().address || !answer.empty()) return stored(at_ + 1);
    // The table ends here: nothing of an earlier answer stays below.
    NetworkTexts& names = application_.*step.names;
    NetworkTexts& addresses = application_.*step.addresses;
    for (auto row = static_cast<std::size_t>(question().networkRow); row < names.size(); ++row)
      names[row].clear(), addresses[row].clear();
    return stored(afterTable(at_));
  }
  Position operator()(const AnyKeyStep& step) {
    asker_.waitForKey(step);
    return at_ + 1;
  }

 private:
  const Question& question() const { return questions()[at_]; }
  Position stored(Position next) const {
    // An empty std::function throws when called, and confirmed defaults to one.
    if (confirmed_) confirmed_(application_, next);
    return next;
  }

  Asker& asker_;
  Application& application_;
  const Confirmed& confirmed_;
  Position at_ = 0;
};

}  // namespace

void Asker::refuseEmpty(const Question&) {}

void walk(Asker& asker, Application& application, const Confirmed& confirmed, Position from,
          Position end) {
  OneQuestion one(asker, application, confirmed);
  // Empty at first, so the starting page is shown even when it is page 0 or the walk starts in its
  // middle.
  std::optional<std::size_t> shown;
  for (Position at = from; at < end;) {
    const std::size_t page = questions()[at].page;
    if (shown != page) asker.showPage(*formPages()[page], application), shown = page;
    at = one.ask(at);
  }
}

void revisit(Asker& asker, Application& application, Position at, const Confirmed& confirmed) {
  // The old answers decide what is new. With a name typed in row 0 where the table ended, its
  // address and the name in row 1 were not asked before, so both are asked now; changing a name
  // that was already filled stops at once, as its address had been asked.
  const Application before = application;
  OneQuestion one(asker, application, confirmed);
  Position next = one.ask(at);
  while (next == at) next = one.ask(at);
  while (next < endPosition() && !isAsked(before, next)) next = one.ask(next);
}

}  // namespace forms
