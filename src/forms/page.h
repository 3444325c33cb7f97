// A page of the forms as one declaration: its heading, its texts and its
// steps in the order they are asked, each step bound to the member of the
// record it fills. Every front end walks the same declarations.
//
// Each step has a key that names its question outside the program (a
// draft, an answers file) and never changes once released: lower case,
// words joined by "_", a part of a question of several fields after a dot
// ("voice_phone.area_code", "bbs_software.version"). The networks table's
// key is the stem of its cells' keys: "network1.name", "network1.address"
// up to "network5.address".
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "forms/application.h"
#include "forms/layout.h"
#include "widgets/field_editor.h"
#include "widgets/selectors.h"

namespace forms {

// A question's words as the screen shows them. A label of several lines
// holds them separated by "\n", each line starting in the same column.
using Label = Text;

// Bracketed by "<" and ">", or set in punctuation the page's texts draw
// (the telephone numbers, the date parts).
enum class Frame { kAngles, kNone };

// One text answer, one field edit. The later parts of a question of several
// fields (a telephone number, a date) have no label of their own, only the
// name of the part.
struct FieldStep {
  std::string_view key;
  std::string Application::*answer = nullptr;
  widgets::FieldSpec field;
  Label label{};
  std::string_view part{};
  Frame frame = Frame::kAngles;
  bool required = false;  // asked again until it is not empty
  // The question as the line mode asks it, where the label would not do:
  // a password's begins with "Password", as shells know a password prompt.
  std::string_view asked{};
};

// The record members a choice can fill: yes or no (the first option is
// Yes), or one of the options in the order of the enumeration.
using ChoiceAnswer = std::variant<bool Application::*, ModemSpeed Application::*,
                                  NotifyBy Application::*, HelpLevel Application::*>;

// Whether the page shows the cell of the current option marked before the
// selector starts, or every cell empty.
enum class FirstCell { kMarked, kEmpty };

struct ChoiceStep {
  std::string_view key;
  const widgets::ChoiceSelector* selector = nullptr;
  ChoiceAnswer answer;
  Label label;
  FirstCell cells = FirstCell::kMarked;
  // Where the label is a paragraph, the few words a listing of the answers
  // names it by, as the application file does.
  std::string_view listed{};
};

struct ToggleStep {
  std::string_view key;
  const widgets::ToggleSelector* selector = nullptr;
  ProtocolFlags Application::*answer = nullptr;
  Label label;
  Text keys{};  // how the screen's keys switch them; line by line the prompt says how
};

// The table of other networks: asked only when the answer it depends on is
// Yes, row by row, name before address, up to the first empty name.
struct NetworksStep {
  std::string_view key;
  bool Application::*askedWhen = nullptr;
  NetworkTexts Application::*names = nullptr;
  NetworkTexts Application::*addresses = nullptr;
  widgets::FieldSpec firstName;  // the fields of the first row; each next row is one lower
  widgets::FieldSpec firstAddress;
  Label nameLabel;
  Label addressLabel;
  Text divider;  // between name and address, on every row
};

// A text shown at the end of a page, then any key; the key is discarded.
// Line by line on a terminal, the page's texts read on request are offered
// here by what they are ("the introduction").
struct AnyKeyStep {
  std::string_view key;
  Text prompt;
  std::string_view onRequest = {};
};

using Step = std::variant<FieldStep, ChoiceStep, ToggleStep, NetworksStep, AnyKeyStep>;

struct Page {
  std::string_view heading;  // centred in the rule of row 7; none on the title page
  int lastRow;               // the page's texts are drawn down to this row
  std::span<const Text> texts;
  std::span<const Step> steps;
};

// The option index a choice's answer stands on, and the answer of an index.
std::size_t chosenOption(const Application& application, const ChoiceAnswer& answer);
void choose(Application& application, const ChoiceAnswer& answer, std::size_t option);

}  // namespace forms
