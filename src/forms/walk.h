// The one walk of the pages, and the rules of which question is asked when:
// a required text is asked again until it is not empty, the networks table
// only after Yes, row by row, name before address, up to the first empty
// name, which clears the rows below it. Each answer is stored in the record
// the moment it is given and then told to confirmed. The screens and the
// line mode supply only how one question is asked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/page.h"
#include "forms/questions.h"

namespace forms {

// How one question is asked, each starting from the record's answer.
class Asker {
 public:
  virtual ~Asker() = default;
  // A page is reached: shown before the first of its questions is asked.
  virtual void showPage(const Page& page, const Application& application) = 0;
  // The text for the question's field.
  virtual std::string askText(const Question& question, std::string_view current) = 0;
  // The index of the option chosen.
  virtual std::size_t askChoice(const Question& question, const ChoiceStep& step,
                                std::size_t current) = 0;
  // One flag per option, true for those switched on.
  virtual std::vector<bool> askToggles(const Question& question, const ToggleStep& step,
                                       std::vector<bool> current) = 0;
  virtual void waitForKey(const AnyKeyStep& step) = 0;
  // A required text was left empty; it is asked again after this.
  virtual void refuseEmpty(const Question& question);
};

// Told after each answer is stored, with the position a run that stopped
// now would go on from.
using Confirmed = std::function<void(const Application& application, Position next)>;

// Asks the questions from `from` up to `end` in order, by the rules, each
// page shown as its first question there is reached.
void walk(Asker& asker, Application& application, const Confirmed& confirmed = {},
          Position from = 0, Position end = endPosition());

// Asks the question at the position again, then those its new answer
// brings in that were not asked before: Yes where No stood asks the
// networks table, a name where the table ended goes on with the rows after
// it. No page is shown.
void revisit(Asker& asker, Application& application, Position at, const Confirmed& confirmed = {});

}  // namespace forms
