// Prints the keys of the sample run for the screen captures of tools/, page
// by page in the words of tools/sample-answers.sh: "page", then "settle" and
// a text that shows once the page is answered, then "type_text TEXT" and
// "press KEY" lines.
#include <cstdio>
#include <string>

#include "forms/walk.h"
#include "support/sample_run.h"

namespace {

using testing_support::SampleKey;

const char* keyName(SampleKey::Kind kind) {
  switch (kind) {
    case SampleKey::kEnter: return "Enter";
    case SampleKey::kRight: return "Right";
    case SampleKey::kDown: return "Down";
    case SampleKey::kSpace: return "Space";
    case SampleKey::kText:
    case SampleKey::kAnyKey: break;
  }
  return "x";
}

// The last text of the page that its screen shows as typed, else its wait's
// prompt.
std::string settleText(std::size_t page) {
  std::string text;
  const forms::Application& answers = testing_support::sampleAnswers();
  for (const forms::Question& question : forms::questions()) {
    if (question.page != page) continue;
    if (question.kind == forms::QuestionKind::kAnyKey) text = question.name;
    if (question.field && !question.field->secret && !forms::textOf(answers, question).empty())
      text = forms::textOf(answers, question);
  }
  return text;
}

}  // namespace

int main() {
  const auto pages = testing_support::typedAnswers(testing_support::sampleAnswers()).screenKeys;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    std::printf("page\nsettle %s\n", settleText(page).c_str());
    for (const SampleKey& key : pages[page]) {
      if (key.kind == SampleKey::kText) {
        std::printf("type_text %s\n", key.text.c_str());
      } else {
        std::printf("press %s\n", keyName(key.kind));
      }
    }
  }
}
