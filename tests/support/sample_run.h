// The sample run of the tests and the benchmarks: the answers of the golden
// file full_run.app as a record, and how a run gives any answers, on the
// screens and line by line, derived from the page declarations so that a
// page that changes changes them too. The golden file stays the independent
// check.
#pragma once

#include <string>
#include <vector>

#include "forms/application.h"

namespace testing_support {

// Every text typed (but the second network's address), every choice off its
// first option but Yes to other networks, every protocol on, five other
// networks; the tag "Ab_1".
const forms::Application& sampleAnswers();

// A key of the screens by what it does; each device spells it its own way.
struct SampleKey {
  enum Kind { kText, kEnter, kRight, kDown, kSpace, kAnyKey } kind;
  std::string text;  // the characters of kText
};

// How a run from a fresh record gives the answers: on the screens the keys
// of each page in order (a text and Enter for each field, the arrows from
// the first option for each choice, a key for each wait), line by line one
// line for each question (Enter where the fresh record's option is the
// answer). The tag must not be empty: it would be asked for ever.
struct TypedAnswers {
  std::vector<std::vector<SampleKey>> screenKeys;
  std::vector<std::string> lines;
};
TypedAnswers typedAnswers(const forms::Application& answers);

// The sample run on the screens up to the Final Note: the keys of a page, then
// the golden screen (tests/golden/<golden>.screen) drawn once they are taken
// in; the title comes with no keys.
struct SampleScreen {
  std::vector<SampleKey> keys;
  std::string golden;
};
std::vector<SampleScreen> sampleScreens();

}  // namespace testing_support
