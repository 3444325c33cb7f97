/*
 * Builds the key sequences for three programs by appending steps to a KeyScript. enrolvexScript
 * translates the test suite's sample answers page by page, while the two peer scripts repeat one
 * constant text. Pauses are steps of their own, placed just before the key that would follow them.
 */
#include "fixed_scripts.h"

#include <utility>

#include "support/sample_run.h"

namespace bench {
namespace {

// The same text for the peers, typed in runs that fit their fields.
constexpr std::string_view kPeerText = "Ann Nymous 12 Elm St Dunmere";
// A lower limit, as whole runs of the 28-character text are typed: eight runs, 224 characters.
constexpr int kPeerKeys = 200;

}  // namespace

KeyScript enrolvexScript() {
  // What each page's keys paint first: the next page.
  const char* const nextPage[] = {"Personal Information",
                                  "BBS Information [1/2]",
                                  "BBS Information [2/2]",
                                  "Miscellaneous",
                                  "Final Note",
                                  ""};
  const auto pages = testing_support::typedAnswers(testing_support::sampleAnswers()).screenKeys;
  KeyScript script("Title");
  script.idle("title screen, any key");
  // Kept across pages, so the whole script pauses in one text field and one selector, while
  // firstText starts anew on each page.
  bool inField = false, inSelector = false;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    bool firstText = true;
    for (const testing_support::SampleKey& key : pages[page]) {
      switch (key.kind) {
        case testing_support::SampleKey::kText:
          if (!std::exchange(inField, true)) script.idle("text field");
          // The first answer of a page with a slip put right, the others as typed.
          if (std::exchange(firstText, false) && key.text.size() > 1) {
            // "Ann" becomes A, n, z, Backspace, n. A first text of one character is typed plainly
            // and still uses up the page's slip.
            script.typeWithSlip(key.text);
          } else {
            script.type(key.text);
          }
          break;
        case testing_support::SampleKey::kEnter: script.enter(); break;
        case testing_support::SampleKey::kRight:
        case testing_support::SampleKey::kDown:
          if (!std::exchange(inSelector, true)) script.idle("selector");
          script.move(key.kind == testing_support::SampleKey::kRight ? kRightKey : kDownKey);
          break;
        case testing_support::SampleKey::kSpace: script.toggle(); break;
        case testing_support::SampleKey::kAnyKey: script.key("x"); break;
      }
    }
    // Marks the last key added, so it must follow the key loop. nextPage has six entries, and
    // pages must not have more.
    if (*nextPage[page] != '\0') script.paints(nextPage[page]);
  }
  return script;
}

KeyScript dialogScript() {
  KeyScript script("dialog --inputbox");
  script.idle("input box");
  for (int typed = 0; typed < kPeerKeys; typed += static_cast<int>(kPeerText.size()))
    script.type(kPeerText).backspace(static_cast<int>(kPeerText.size()));
  script.enter();
  return script;
}

KeyScript floorScript() {
  KeyScript script;
  script.idle("read()");
  for (int typed = 0; typed < kPeerKeys; typed += static_cast<int>(kPeerText.size()))
    script.type(kPeerText);
  script.enter();
  return script;
}

}  // namespace bench
