// The questions asked on the screens: each page drawn whole, each text typed
// into its field in place, each choice made with its selector.
#pragma once

#include "forms/walk.h"
#include "model/console.h"

namespace screens {

class ScreenAsker final : public forms::Asker {
 public:
  explicit ScreenAsker(model::Console& console) : console_(console) {}

  void showPage(const forms::Page& page, const forms::Application& application) override;
  std::string askText(const forms::Question& question, std::string_view current) override;
  std::size_t askChoice(const forms::Question& question, const forms::ChoiceStep& step,
                        std::size_t current) override;
  std::vector<bool> askToggles(const forms::Question& question, const forms::ToggleStep& step,
                               std::vector<bool> current) override;
  void waitForKey(const forms::AnyKeyStep& step) override;

 private:
  model::Console& console_;
};

// Draws the page, then asks its questions in order.
void runPage(model::Console& console, const forms::Page& page, forms::Application& application,
             const forms::Confirmed& confirmed = {});

}  // namespace screens
