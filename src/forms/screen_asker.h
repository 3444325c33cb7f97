// The questions asked on the screens: each page drawn whole, each text typed
// into its field in place, each choice made with its selector.
#pragma once

#include "forms/walk.h"
#include "model/console.h"

namespace forms {

class ScreenAsker final : public Asker {
 public:
  explicit ScreenAsker(model::Console& console) : console_(console) {}

  void showPage(const Page& page, const Application& application) override;
  std::string askText(const Question& question, std::string_view current) override;
  std::size_t askChoice(const Question& question, const ChoiceStep& step,
                        std::size_t current) override;
  std::vector<bool> askToggles(const Question& question, const ToggleStep& step,
                               std::vector<bool> current) override;
  void waitForKey(const AnyKeyStep& step) override;

 private:
  model::Console& console_;
};

// Draws the page, then asks its questions in order.
void runPage(model::Console& console, const Page& page, Application& application,
             const Confirmed& confirmed = {});

}  // namespace forms
