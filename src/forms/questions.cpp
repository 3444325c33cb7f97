/*
 * Turns the steps of the form's pages into one flat list of questions, built on the first call of
 * questions() and unchanged after that. PageReader visits the steps page by page and works out
 * each question's key, name and field. Searches by key, member or page go through that list, while
 * textOf(), isAsked() and chosenNames() follow a question's step to the answer in the record.
 * Questions point to their steps rather than hold them, so the pages must stay in place as long as
 * the list is used.
 */
#include "forms/questions.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "forms/field_words.h"
#include "forms/form_sequence.h"

namespace forms {
namespace {

constexpr std::string_view kEndKey = "end";

std::string withoutColon(std::string text) {
  // One colon at most goes, so "Tag:" gives "Tag"; an empty text fails the test and pop_back is
  // not reached.
  if (text.ends_with(':')) text.pop_back();
  return text;
}

// The field of row i (0 for the first) of the networks table.
widgets::FieldSpec networkRow(const widgets::FieldSpec& first, int i) {
  widgets::FieldSpec field = first;
  // Only the row moves; the rest of the field is as in the first row.
  field.row += i;
  return field;
}

// The lines of a label as one, each run of blanks one blank, none at the ends.
std::string oneLine(std::string_view text) {
  std::string line;
  for (const char ch : text) {
    const bool blank = ch == ' ' || ch == '\n';
    // Drops a blank at the start or after another blank, so "Phone \n number" becomes "Phone
    // number".
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : ch;
  }
  // The loop leaves at most one blank at the end, so one pop is enough.
  if (line.ends_with(' ')) line.pop_back();
  return line;
}

// Builds the questions of one page in order; a field's name may come from
// the label before it on the page.
class PageReader {
 public:
  PageReader(std::vector<Question>& list, std::size_t page) : list_(list), page_(page) {}

  void read(const Step& step) {
    // The visit hands the overloads only the alternative inside the variant, so add() takes the
    // address of the whole Step from here.
    reading_ = &step;
    std::visit(*this, step);
  }

  void operator()(const FieldStep& step) {
    add(step.key, QuestionKind::kText, fieldName(step), step.field);
  }
  void operator()(const ChoiceStep& step) {
    add(step.key, QuestionKind::kChoice, labelName(step.label));
  }
  void operator()(const ToggleStep& step) {
    add(step.key, QuestionKind::kToggles, labelName(step.label));
  }
  void operator()(const NetworksStep& step) {
    for (int i = 0; i < kNetworkRows; ++i) {
      // Keys and names count rows from 1, the stored row from 0: for i = 1 the key stem is the
      // step's key + "2.", the names end in " 2", and networkRow is 1.
      const std::string row = std::to_string(i + 1);
      const std::string stem = std::string(step.key) + row + ".";
      add(stem + "name", QuestionKind::kText, std::string(step.nameLabel.text) + " " + row,
          networkRow(step.firstName, i), i, false);
      add(stem + "address", QuestionKind::kText, std::string(step.addressLabel.text) + " " + row,
          networkRow(step.firstAddress, i), i, true);
    }
  }
  void operator()(const AnyKeyStep& step) {
    // The blanks that indent a prompt go: "     Press any key to continue..." is named "Press any
    // key to continue...".
    add(step.key, QuestionKind::kAnyKey, oneLine(step.prompt.text));
  }

 private:
  // Blanks are joined first, so that a colon followed by a blank or a line break still ends the
  // text when it is looked for.
  static std::string labelName(const Label& label) { return withoutColon(oneLine(label.text)); }

  std::string fieldName(const FieldStep& step) {
    std::string name = withoutColon(std::string(step.label.text));
    if (name.empty()) {
      // A field without a label of its own goes on with the label before it, and its part below
      // tells the two apart.
      name = lastLabel_;
    } else if (step.label.row == lastLabelRow_) {
      // lastLabel_ stays as it is, so a third label on the row is also put after the first one and
      // not after the second.
      name = lastLabel_ + ", " + name;
    } else {
      lastLabel_ = name, lastLabelRow_ = step.label.row;
    }
    if (step.part.empty()) return name;
    // With no label here or earlier on the page, the part alone is the name.
    if (name.empty()) return capitalised(std::string(step.part));
    return name + ", " + std::string(step.part);
  }

  void add(std::string_view key, QuestionKind kind, std::string name,
           std::optional<widgets::FieldSpec> field = {}, int row = -1, bool address = false) {
    list_.push_back(
        {std::string(key), kind, page_, reading_, std::move(name), field, row, address});
  }

  std::vector<Question>& list_;
  std::size_t page_;
  // The step being visited; set by read() before add() uses it.
  const Step* reading_ = nullptr;
  std::string lastLabel_;
  int lastLabelRow_ = 0;
};

// Record is deduced as const or not, so one body serves both forms of textOf(). A table cell picks
// the names or the addresses, then its row; any other question must come from a FieldStep, or
// std::get throws std::bad_variant_access.
template <class Record>
auto& textIn(Record& application, const Question& question) {
  if (const auto* table = std::get_if<NetworksStep>(question.step)) {
    auto& texts = application.*(question.address ? table->addresses : table->names);
    return texts[static_cast<std::size_t>(question.networkRow)];
  }
  return application.*std::get<FieldStep>(*question.step).answer;
}

std::vector<Question> readQuestions() {
  std::vector<Question> list;
  const auto& pages = formPages();
  for (std::size_t page = 0; page < pages.size(); ++page) {
    // A new reader for each page, so that a label is never carried over to a field of the next
    // page, even on the same row number.
    PageReader reader(list, page);
    for (const Step& step : pages[page]->steps) reader.read(step);
  }
  return list;
}

}  // namespace

const std::vector<Question>& questions() {
  // Built once and never changed, so positions, references to questions and views of their keys
  // stay valid between calls.
  static const std::vector<Question> list = readQuestions();
  return list;
}

bool onOneRow(const Question& one, const Question& other) {
  // Without a field there is no row to compare, so choices, toggles and key waits give false.
  return one.field && other.field && one.page == other.page && one.field->row == other.field->row;
}

std::string_view afterShared(std::string_view name, std::string_view before) {
  // Tries the name up to each ", " and keeps the longest start that the name before also has. For
  // "Voice Phone Number, exchange" after "Voice Phone Number, area code" the comma is at 18, so
  // shared becomes 20 and "exchange" is left. With nothing shared the whole name comes back.
  std::size_t shared = 0;
  for (std::size_t at = name.find(", "); at != std::string_view::npos; at = name.find(", ", at + 1))
    if (before.starts_with(name.substr(0, at))) shared = at + 2;
  return name.substr(shared);
}

Position endPosition() { return questions().size(); }

std::string_view keyOf(Position position) {
  return position < endPosition() ? std::string_view(questions()[position].key) : kEndKey;
}

std::optional<Position> positionOf(std::string_view key) {
  // The end has no entry in the list, so its key is looked at before the search.
  if (key == kEndKey) return endPosition();
  const auto& list = questions();
  const auto found = std::ranges::find(list, key, &Question::key);
  if (found == list.end()) return std::nullopt;
  return static_cast<Position>(found - list.begin());
}

Position positionOf(std::string Application::*member) {
  const auto& list = questions();
  // Cells of the networks table are passed over here, as their step is not a FieldStep; a member
  // that only the table fills ends in the exception.
  for (Position i = 0; i < list.size(); ++i)
    if (const auto* field = std::get_if<FieldStep>(list[i].step); field && field->answer == member)
      return i;
  throw std::logic_error("no page asks for that answer");
}

const widgets::FieldSpec& fieldFor(std::string Application::*member) {
  // The field is present because positionOf() returns only questions made from a FieldStep, and
  // those are added with one.
  return *questions()[positionOf(member)].field;
}

Position tagPosition() { return positionOf(&Application::fileTag); }

const NetworksStep& networksTable() {
  for (const Question& question : questions())
    if (const auto* table = std::get_if<NetworksStep>(question.step)) return *table;
  throw std::logic_error("no networks table");
}

PageQuestions questionsOf(const Page& page) {
  const auto& pages = formPages();
  // Pages are compared by address, so the argument must be the object listed in formPages(), not a
  // copy.
  const auto index = static_cast<std::size_t>(std::ranges::find(pages, &page) - pages.begin());
  const auto& list = questions();
  // The list is filled page after page, so a page's questions are neighbours and end at the first
  // one of another page. For a page without questions both searches stop at the end of the list,
  // which gives an empty range.
  const auto first = std::ranges::find(list, index, &Question::page);
  const auto end = std::find_if(
      first, list.end(), [index](const Question& question) { return question.page != index; });
  return {static_cast<Position>(first - list.begin()), static_cast<Position>(end - list.begin())};
}

bool isAsked(const Application& application, Position position) {
  const Question& question = questions()[position];
  const auto* table = std::get_if<NetworksStep>(question.step);
  if (!table) return true;
  if (!(application.*table->askedWhen)) return false;
  const NetworkTexts& names = application.*table->names;
  // How many names from the top must be filled: in the third row (networkRow 2) the name needs 2
  // and the address 3, its own row's name included. The first name needs none, and all_of over
  // nothing is true.
  const int namesBefore = question.networkRow + (question.address ? 1 : 0);
  return std::all_of(names.begin(), names.begin() + namesBefore,
                     [](const std::string& name) { return !name.empty(); });
}

std::string chosenNames(const Application& application, const Question& question) {
  if (const auto* choice = std::get_if<ChoiceStep>(question.step))
    return std::string(choice->selector->options[chosenOption(application, choice->answer)].label);
  // Only choices and toggles have names to give; for a question of another kind std::get throws.
  const auto& toggles = std::get<ToggleStep>(*question.step);
  std::string names;
  // Flag i belongs to option i, so the names come in the selector's order.
  for (std::size_t i = 0; i < toggles.selector->options.size(); ++i) {
    if (!(application.*toggles.answer).test(i)) continue;
    if (!names.empty()) names += ", ";
    names += toggles.selector->options[i].label;
  }
  return names.empty() ? "none" : names;
}

std::string& textOf(Application& application, const Question& question) {
  return textIn(application, question);
}

const std::string& textOf(const Application& application, const Question& question) {
  return textIn(application, question);
}

}  // namespace forms
