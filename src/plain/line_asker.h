// The questions asked line by line, from the same declarations the screens
// draw: a page's heading and texts printed as it is reached, then each
// question as a prompt. A wait for any key is not asked.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "forms/walk.h"
#include "model/cp437.h"
#include "plain/line_prompter.h"

namespace plain {

class LineAsker final : public forms::Asker {
 public:
  LineAsker(LinePrompter& prompter, model::cp437::Encoding encoding)
      : prompter_(prompter), encoding_(encoding) {}

  void showPage(const forms::Page& page, const forms::Application& application) override;
  // A text question says what its field takes (its set of characters, what
  // Enter alone does) the first time its page asks a field that takes it;
  // the others of the page say their length. Asked right after the one
  // before it on its row, it leaves out the words they share: "exchange,
  // up to 3" after "Voice Phone Number, area code".
  std::string askText(const forms::Question& question, std::string_view current) override;
  std::size_t askChoice(const forms::Question& question, const forms::ChoiceStep& step,
                        std::size_t current) override;
  std::vector<bool> askToggles(const forms::Question& question, const forms::ToggleStep& step,
                               std::vector<bool> current) override;
  // The page's texts below its questions, read once they are answered. On a
  // terminal, those read on request are offered: i reads them, Enter alone
  // goes on.
  void waitForKey(const forms::AnyKeyStep& step) override;
  void refuseEmpty(const forms::Question& question) override;

  // The words a question is asked by, on one line: "Password for the
  // session", "Network Name 2 of 5", "Crashmail Support?".
  std::string nameOf(const forms::Question& question) const;
  // The words an answer is listed by: as asked, a choice without its
  // question mark, a paragraph by the few words the file names it by ("How
  // much help").
  std::string listedName(const forms::Question& question) const;

 private:
  std::string line(std::string_view cp437) const;
  // A label of several lines as the page shows them, as one plain line.
  std::string question(const forms::Label& label) const;

  LinePrompter& prompter_;
  model::cp437::Encoding encoding_;
  std::vector<std::string> onRequest_;
  std::vector<std::string> afterQuestions_;
  // What the text questions of the page asked last have said they take.
  std::size_t saidPage_ = 0;
  std::set<std::string> saidOnPage_;
  const forms::Question* lastText_ = nullptr;
};

}  // namespace plain
