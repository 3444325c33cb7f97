// The questions asked line by line, from the same declarations the screens
// draw: a page's heading and texts printed as it is reached, then each
// question as a prompt. A wait for any key is not asked.
#pragma once

#include "forms/walk.h"
#include "model/cp437.h"
#include "plain/line_prompter.h"

namespace plain {

class LineAsker final : public forms::Asker {
 public:
  LineAsker(LinePrompter& prompter, model::cp437::Encoding encoding)
      : prompter_(prompter), encoding_(encoding) {}

  void showPage(const forms::Page& page, const forms::Application& application) override;
  std::string askText(const forms::Question& question, std::string_view current) override;
  std::size_t askChoice(const forms::Question& question, const forms::ChoiceStep& step,
                        std::size_t current) override;
  std::vector<bool> askToggles(const forms::Question& question, const forms::ToggleStep& step,
                               std::vector<bool> current) override;
  void waitForKey(const forms::AnyKeyStep& step) override;
  void refuseEmpty(const forms::Question& question) override;

  // The words a question is asked by, on one line: "Password for the
  // session", "Network Name 2 of 5", "Crashmail Support?".
  std::string nameOf(const forms::Question& question) const;

 private:
  std::string line(std::string_view cp437) const;
  // A label of several lines as the page shows them, each line plain, as
  // a question.
  std::string question(const forms::Label& label) const;

  LinePrompter& prompter_;
  model::cp437::Encoding encoding_;
};

}  // namespace plain
