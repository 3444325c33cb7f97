// Every question of a run, one after another in the order the pages ask
// them: each text field, choice, set of toggles and wait for a key, and each
// cell of the networks table on its own. A question's place in this list is
// a position a run can start from, and its key (the step's, or for a cell
// of the table "network" + its row from 1 + ".name" or ".address") says the
// same outside the program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/page.h"
#include "widgets/field_editor.h"

namespace forms {

enum class QuestionKind { kText, kChoice, kToggles, kAnyKey };

struct Question {
  std::string key;
  QuestionKind kind;
  std::size_t page;  // in formPages()
  const Step* step;
  // The question's words on one line, as the page's labels give them: the
  // label without its colon, after the label of the row it shares or of the
  // question it completes, then its part ("BBS Software, Version", "Voice
  // Phone Number, exchange", "Tag", "Network Name 2"). A label of several
  // lines is joined by blanks. Code page 437, as the pages are.
  std::string name;
  // The field a text is typed into: for a cell of the table, its row's.
  // Only a text question has one.
  std::optional<widgets::FieldSpec> field;
  int networkRow = -1;   // a cell of the networks table: its row, 0 for the first
  bool address = false;  // the cell is the address, not the name
};

// The index of a question in questions(): how far a run has got. The end,
// questions().size(), is a run with every question behind it.
using Position = std::size_t;

const std::vector<Question>& questions();

// Whether two text questions' fields stand on one row of one page, as
// "Voice Phone Number, area code" and "Voice Phone Number, exchange" do.
bool onOneRow(const Question& one, const Question& other);
// The name after the words it shares with the one before it on its row:
// "exchange" after "Voice Phone Number, area code", "Version" after "BBS
// Software".
std::string_view afterShared(std::string_view name, std::string_view before);
Position endPosition();

// The key of the question at the position, or "end" for the end.
std::string_view keyOf(Position position);
// The position of the question with the key; nothing for an unknown key.
std::optional<Position> positionOf(std::string_view key);

// The text question that fills the member, and its field.
Position positionOf(std::string Application::*member);
const widgets::FieldSpec& fieldFor(std::string Application::*member);

// The question whose answer is the tag of the file's name.
Position tagPosition();

// The networks table of the pages.
const NetworksStep& networksTable();

// The questions of one page: [first, end).
struct PageQuestions {
  Position first;
  Position end;
};
PageQuestions questionsOf(const Page& page);

// Whether a run asks the question, given the answers before it: a cell of
// the networks table only after Yes, and only up to the first empty name;
// every other question always.
bool isAsked(const Application& application, Position position);

// The answer of a choice or of the toggles in words: the option's name, or
// the names of those switched on, "v32, v42", and "none" for none.
std::string chosenNames(const Application& application, const Question& question);

// The text answer of a text question, in the record.
std::string& textOf(Application& application, const Question& question);
const std::string& textOf(const Application& application, const Question& question);

}  // namespace forms
