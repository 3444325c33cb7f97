/*
 * Turns an application's answers into "key = value" lines and reads such lines back into an
 * application. Both directions follow the list from forms::questions(), so a key stands for a
 * position in that list. Writing walks the list once and puts each question's comments before its
 * line. Reading goes in passes: it splits the text into accepted key and value pairs, stores them
 * in a fresh application, and then makes the checks that need all the answers in place. Mistakes
 * are collected along the way and thrown together at the end, so one run shows everything that
 * must be changed.
 */
#include "answers/keyed_answers.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "forms/field_words.h"
#include "forms/form_sequence.h"
#include "forms/questions.h"
#include "model/shown_text.h"
#include "process/line_breaks.h"

namespace answers {
namespace {

using forms::Position;
using forms::Question;
using forms::QuestionKind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// CR is not among them: the reader takes the one of a CR LF line end off before it trims.
constexpr std::string_view kBlanks = " \t";
// Between the protocols switched on, as the line mode takes them.
constexpr std::string_view kToggleSeparators = ", \t";

constexpr std::string_view kHeader =
    "Enrolvex answers: one \"key = value\" a line, for enrolvex --answers FILE (or "
    "--answers - from standard input), which writes the application from them without "
    "asking. Comment lines, which begin with \"#\", and blank lines are left out. A value "
    "is all that follows the \"=\" and one blank after it, to the end of the line, blanks "
    "and \"#\" included. A key left out keeps an empty answer or the first option; the tag "
    "must be given. A choice takes its option's whole name in any case, y or n for Yes or "
    "No, 14400 for 14,400; unlike the line mode, neither the option's number nor the start "
    "of its name, so that a file means one thing whatever options a later version adds.\n"
    "Filled in, the file holds the three passwords: keep it to yourself, for example by "
    "making it after umask 077, or with chmod 600 on it.";
constexpr std::string_view kTableNote =
    "The networks table: asked when other_networks is Yes, row by row up to the first "
    "empty name.";

// A kAnyKey question has nothing to store, so the writer gives it no line and the reader refuses
// its key like an unknown one.
bool isAnswer(const Question& question) { return question.kind != QuestionKind::kAnyKey; }

// The result is a view into the caller's text and lives no longer than it. Text of blanks alone
// must return early, as substr() at npos would throw.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Texts of different lengths are never equal here. The casts matter because std::tolower is
// undefined for a negative char, which a byte of a UTF-8 name can be.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// For choices and toggles only: std::get throws std::bad_variant_access on the step of a text
// question.
std::span<const widgets::SelectorOption> optionsOf(const Question& question) {
  if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step))
    return choice->selector->options;
  return std::get<forms::ToggleStep>(*question.step).selector->options;
}

std::vector<std::string> optionNames(const Question& question) {
  std::vector<std::string> names;
  for (const widgets::SelectorOption& option : optionsOf(question))
    names.emplace_back(option.label);
  return names;
}

// The option a name means: its whole name in any case, Yes or No by its
// first letter too, a number without its comma (14400). Never a number of
// the list nor the start of a name, as the line mode takes them: a file
// means one thing whatever options a later version adds.
std::optional<std::size_t> optionNamed(const Question& question, std::string_view name) {
  const auto options = optionsOf(question);
  // The index returned is the one forms::choose and the protocol flags take. For the label "Yes"
  // the names "yes", "Y" and "y" all match, while "ye" does not; for "14,400" both "14,400" and
  // "14400" do.
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string_view label = options[i].label;
    const bool yesOrNo = label == "Yes" || label == "No";
    if (sameName(label, name) ||
        (yesOrNo && name.size() == 1 && sameName(label.substr(0, 1), name)) ||
        (!name.empty() && forms::withoutThousands(label) == name))
      return i;
  }
  return std::nullopt;
}

// Null when the step is of another kind, so callers test the result before they look at
// "required".
const forms::FieldStep* fieldStepOf(const Question& question) {
  return std::get_if<forms::FieldStep>(question.step);
}

std::string valueOf(const Question& question, const forms::Application& application) {
  if (question.kind == QuestionKind::kText) return forms::textOf(application, question);
  return forms::chosenNames(application, question);
}

// Comment lines: "# " and the text, broken between words.
std::string commented(std::string_view text) {
  std::string lines;
  // The two columns held back are for the "# " put before each piece.
  const std::string broken = process::wrapped(text, process::kLineWidth - 2);
  // With "ab\ncd" the pieces end at 2 and at 5, the size, and start becomes 6, which ends the
  // loop. The min() turns a missing line break into the end of the text, and "<=" lets an empty
  // text still give one comment line.
  for (std::size_t start = 0; start <= broken.size();) {
    const std::size_t end = std::min(broken.find('\n', start), broken.size());
    lines.append("# ").append(broken, start, end - start).append("\n");
    start = end + 1;
  }
  return lines;
}

// The question in words: its label, and its length and set, or its
// options, each on a line of its own where there are more than two.
std::string about(const Question& question) {
  // "Crashmail Support: Yes or No.", "Are you a member ...? Yes or No."
  const std::string words = question.name + (question.name.ends_with('?') ? " " : ": ");
  if (question.kind == QuestionKind::kText) {
    const forms::FieldStep* step = fieldStepOf(question);
    const bool required = step != nullptr && step->required;
    std::string takes = forms::fieldTakes(question.field->width, question.field->allowed, required);
    // The phrase goes on after the label on the same line, so its first letter is made small.
    takes[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(takes[0])));
    if (question.field->secret)
      takes += " Empty for none, " + forms::chosenByHeadquartersInWords() + ".";
    if (required) takes += " It names the file, KE-<tag>.APP.";
    return commented(words + takes);
  }
  const std::vector<std::string> names = optionNames(question);
  if (question.kind == QuestionKind::kToggles)
    return commented(words + "those switched on, separated by commas or blanks, or none; of " +
                     forms::wordList(names, "and") + ".");
  // Two options fit in a sentence; a longer list is put one name to a line, unwrapped, so that a
  // name can be copied whole as the value.
  if (names.size() == 2) return commented(words + forms::wordList(names, "or") + ".");
  std::string lines = commented(words + "one of");
  for (const std::string& name : names) lines.append("#   ").append(name).append("\n");
  return lines;
}

// What is wrong with the lines, or worth a warning: each said by its line
// and key, in the order of the file.
class Findings {
 public:
  void add(int line, std::string_view key, std::string_view why) {
    std::string where = "line " + std::to_string(line);
    if (!key.empty())
      where.append(", ").append(model::cp437::shownValue(key, model::cp437::Source::kUtf8));
    found_.push_back({line, where + ": " + std::string(why)});
  }
  // After every line, as the last: a line the file does not have.
  void addMissing(std::string why) { found_.push_back({kAfterTheLast, std::move(why)}); }

  std::vector<std::string> inFileOrder() {
    // The reader adds its findings in several passes, so they are not in line order yet. The
    // stable sort keeps two findings of one line in the order they were added.
    std::ranges::stable_sort(found_, {}, &Found::line);
    std::vector<std::string> sentences;
    // The sentences are moved out, so call this once, when nothing more will be added.
    for (Found& found : found_) sentences.push_back(std::move(found.sentence));
    return sentences;
  }
  bool empty() const { return found_.empty(); }

 private:
  // The largest int sorts behind every real line number.
  static constexpr int kAfterTheLast = std::numeric_limits<int>::max();
  struct Found {
    int line;
    std::string sentence;
  };
  std::vector<Found> found_;
};

// A line whose key is known and was not given before. The value is kept with its blanks, since a
// text answer includes them; the line number counts from 1 and differs for each entry, so it can
// serve to find one.
struct Given {
  Position at;
  std::string value;
  int line;
};

std::string noneOf(std::string_view value, const Question& question) {
  const std::vector<std::string> names = optionNames(question);
  const std::string quoted = forms::quotedAnswer(value, model::cp437::Source::kUtf8);
  if (names.size() == 2) return quoted + " is neither " + names[0] + " nor " + names[1] + ".";
  return quoted + " is none of " + forms::wordList(names, "or") + ".";
}

// Stores the value as the question's answer, or says why not.
void take(forms::Application& application, const Given& given, Findings& mistakes) {
  const Question& question = forms::questions()[given.at];
  if (question.kind == QuestionKind::kText) {
    // A text is checked and stored as it stands, without trimming, unlike the choices and
    // protocols below.
    if (const auto refusal = forms::fieldRefusal(given.value, question.name, *question.field,
                                                 forms::InputCharset::kUtf8)) {
      mistakes.add(given.line, question.key, *refusal);
      return;
    }
    forms::textOf(application, question) = given.value;
    return;
  }
  if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step)) {
    const auto option = optionNamed(question, trimmed(given.value));
    // A refused value leaves the answer as it was, and reading goes on to find further mistakes.
    if (!option) {
      mistakes.add(given.line, question.key, noneOf(given.value, question));
      return;
    }
    forms::choose(application, choice->answer, *option);
    return;
  }
  // Gathered apart and assigned only at the end, so that an unknown name among several changes
  // nothing in the application.
  forms::ProtocolFlags flags;
  std::string_view rest = given.value;
  // The word for none counts only as the whole value; among other names it is looked up as a
  // protocol like them.
  if (!sameName(trimmed(rest), forms::kNoneSwitchedOn)) {
    // From "a, b" the first round takes "a" and leaves ", b"; the second skips the comma and the
    // blank and takes "b"; the third finds nothing and stops. An empty value stops in the first
    // round, and a name given twice sets the same flag again.
    for (;;) {
      const std::size_t first = rest.find_first_not_of(kToggleSeparators);
      if (first == std::string_view::npos) break;
      rest.remove_prefix(first);
      const std::string_view name = rest.substr(0, rest.find_first_of(kToggleSeparators));
      const auto option = optionNamed(question, name);
      if (!option) {
        mistakes.add(given.line, question.key, noneOf(name, question));
        return;
      }
      flags.set(*option);
      rest.remove_prefix(name.size());
    }
  }
  application.*std::get<forms::ToggleStep>(*question.step).answer = flags;
}

// The two slips of a hand-edited file that a text takes as part of its
// answer: blanks at its end, and a comment after it.
void warnOfSlips(const Given& given, Findings& warnings) {
  const Question& question = forms::questions()[given.at];
  if (question.kind != QuestionKind::kText) return;
  // A warning and no mistake, as an answer such as "Board #2" may be meant. A "#" that begins the
  // value is not reported.
  if (given.value.find(" #") != std::string::npos)
    warnings.add(given.line, question.key,
                 "the answer holds \" #\", which the application takes as part of it; a "
                 "comment is a line of its own.");
  if (given.value.ends_with(' ') || given.value.ends_with('\t'))
    warnings.add(given.line, question.key,
                 "the answer ends in blanks, which the application takes as part of it.");
}

// Why the run would not ask a question of the networks table.
std::string notAsked(const forms::Application& application) {
  const forms::NetworksStep& table = forms::networksTable();
  // The table as a whole is switched off: the question that sets the same member is looked up, so
  // that the message can name its key.
  if (!(application.*table.askedWhen)) {
    for (const Question& question : forms::questions())
      if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step);
          choice != nullptr && choice->answer == forms::ChoiceAnswer(table.askedWhen))
        return "not asked, as " + question.key + " is No.";
  }
  const forms::NetworkTexts& names = application.*table.names;
  const auto* const empty = std::ranges::find(names, std::string());
  // The table ends at its first empty name: with "A", "", "C" the row is 1, and the message names
  // the key of that row's name. With no empty name the row equals the table's size, no question
  // matches, and the plain "not asked." is left.
  const auto row = static_cast<int>(empty - names.begin());
  for (const Question& question : forms::questions())
    if (question.networkRow == row && !question.address)
      return "not asked, as the table ends at " + question.key + ", which is empty.";
  return "not asked.";
}

}  // namespace

// The base class is initialised before the member, so the sentences are joined before they are
// moved away.
KeyedAnswersRefused::KeyedAnswersRefused(std::vector<std::string> mistakes)
    : std::runtime_error(forms::joined(mistakes, "; ")), mistakes_(std::move(mistakes)) {}

std::string keyedText(const forms::Application& application, Comments comments) {
  const bool withComments = comments == Comments::kWith;
  std::string text = withComments ? commented(kHeader) : std::string();
  // Unset at first, so that the first question written always brings its page's heading.
  std::optional<std::size_t> page;
  const auto& list = forms::questions();
  for (forms::Position at = 0; at < list.size(); ++at) {
    const Question& question = list[at];
    if (!isAnswer(question)) continue;
    // A cell of the table the run does not ask stands empty, as reading takes it.
    const std::string value = forms::isAsked(application, at) ? valueOf(question, application) : "";
    if (!withComments) {
      // An empty answer ends at the "=", with no blank after it. An answer that begins with a
      // blank survives the round trip: it is written after the separating blank, and the reader
      // takes off just one.
      text.append(question.key).append(value.empty() ? " =" : " = ").append(value).append("\n");
      continue;
    }
    if (page != question.page) {
      page = question.page;
      text += "\n" + commented(forms::formPages()[question.page]->heading);
    }
    // The name cell of the first row, so the note comes once, ahead of the whole table.
    if (question.networkRow == 0 && !question.address) text += "\n" + commented(kTableNote);
    text += "\n" + about(question) + question.key + (value.empty() ? " =" : " = " + value) + "\n";
  }
  return text;
}

KeyedAnswers readKeyedAnswers(std::string_view text, Tag tag) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Findings mistakes;
  Findings warnings;
  std::vector<Given> given;
  std::map<std::string, int, std::less<>> lineOfKey;
  // Comment lines and blank lines are counted too, so the numbers agree with those an editor
  // shows.
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its line break; npos + 1 would wrap to 0 and the loop would never
    // move on.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    // The first "=" divides the line, so a value may hold more of them: "a = b=c" gives the key
    // "a" and the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      mistakes.add(number, {}, "expected \"key = value\".");
      continue;
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    std::string_view value = line.substr(equals + 1);
    if (value.starts_with(' ')) value.remove_prefix(1);
    // "end" is a draft's position after the last question, no question's key.
    const std::optional<Position> at = forms::positionOf(key);
    // The end position must be ruled out before the list is indexed, as it lies one past the last
    // question.
    if (!at || *at == forms::endPosition() || !isAnswer(forms::questions()[*at])) {
      mistakes.add(number, key,
                   "no question has this key; enrolvex --answers-template lists them.");
      continue;
    }
    // emplace() keeps the earlier entry, so the message can name the first line; the second value
    // is dropped and not checked.
    if (const auto [first, fresh] = lineOfKey.emplace(key, number); !fresh) {
      mistakes.add(number, key,
                   "given again, first on line " + std::to_string(first->second) + ".");
      continue;
    }
    given.push_back({*at, std::string(value), number});
  }
  KeyedAnswers read;
  forms::Application& application = read.application;
  // All answers are stored before the next loop asks isAsked(), which depends on other answers: a
  // network's address may stand above the line that switches the table on.
  for (const Given& answer : given) {
    take(application, answer, mistakes);
    warnOfSlips(answer, warnings);
  }
  // An empty value passes even where the question is not asked, because keyedText writes such
  // cells empty.
  for (const Given& answer : given)
    if (!answer.value.empty() && !forms::isAsked(application, answer.at))
      mistakes.add(answer.line, forms::keyOf(answer.at), notAsked(application));
  for (const Question& question : forms::questions()) {
    const forms::FieldStep* step = fieldStepOf(question);
    if (step == nullptr || !step->required || tag == Tag::kMayBeEmpty) continue;
    const auto line = lineOfKey.find(question.key);
    if (line == lineOfKey.end()) {
      mistakes.addMissing("no line gives " + question.key + ", the tag that names the file.");
      continue;
    }
    // The line number leads from the key back to its entry, to tell a tag left empty from one with
    // no line at all.
    const auto taken = std::ranges::find(given, line->second, &Given::line);
    if (taken != given.end() && taken->value.empty())
      mistakes.add(line->second, question.key, question.name + " cannot be empty.");
  }
  // Warnings reach the caller only when there is no mistake; otherwise the exception carries the
  // mistakes alone.
  if (!mistakes.empty()) throw KeyedAnswersRefused(mistakes.inFileOrder());
  read.warnings = warnings.inFileOrder();
  return read;
}

forms::Application readKeyedText(std::string_view text, Tag tag) {
  return readKeyedAnswers(text, tag).application;
}

}  // namespace answers
