#include "appfile/application_reader.h"

#include <span>
#include <vector>

#include "appfile/answer_texts.h"
#include "appfile/application_lines.h"
#include "appfile/editors_copy.h"
#include "appfile/file_bytes.h"
#include "forms/field_words.h"
#include "forms/questions.h"
#include "forms/typing.h"
#include "model/cp437.h"
#include "model/shown_text.h"

namespace appfile {
namespace {

using forms::Application;

// No application file is anywhere near this long.
constexpr std::size_t kLongestReadable = std::size_t{64} * 1024;

// A text of the file, or one it was expected to hold, as a message shows it.
std::string quoted(std::string_view text) {
  return '"' + model::cp437::shownValue(text, model::cp437::Source::kCp437) + '"';
}

// Why the text could not have been typed into the field; empty when it
// could. A password is named, never quoted, nor the character it holds.
std::string untypable(std::string_view text, const widgets::FieldSpec& field) {
  const forms::Untypable check = forms::checkTyping(text, field.width, field.allowed);
  const std::string named = field.secret ? "the password" : quoted(text);
  if (check.tooLong())
    return named + " is longer than the " + std::to_string(field.width) +
           " characters of its field";
  if (!check.outsideSet.empty())
    return named + " holds " +
           (field.secret
                ? "a character"
                : forms::characterInWords(check.outsideSet.front(), model::cp437::Source::kCp437) +
                      ",") +
           " which cannot be typed into its field";
  return {};
}

// One answer of a line and the text that follows it on the line.
struct Piece {
  std::string* answer;
  const widgets::FieldSpec* field;
  std::string_view after;
};

// Splits the rest of a line into its answers where the text between two of
// them may stand inside one too (" v" in a software name, "-" in an
// exchange, "/" in a date part): at the first place from the left after
// which every answer could have been typed, so that the answer before a
// separator is as short as it can be. The reason of the first answer that
// fails otherwise; empty on success.
std::string split(std::string_view rest, std::span<const Piece> pieces) {
  const Piece& piece = pieces.front();
  if (pieces.size() == 1) {
    if (std::string reason = untypable(rest, *piece.field); !reason.empty()) return reason;
    *piece.answer = rest;
    return {};
  }
  std::string firstReason = "expected " + quoted(piece.after) + " after " + quoted(rest);
  bool reasonFound = false;
  for (std::size_t at = rest.find(piece.after); at != std::string_view::npos;
       at = rest.find(piece.after, at + 1)) {
    std::string reason = untypable(rest.substr(0, at), *piece.field);
    if (reason.empty()) {
      reason = split(rest.substr(at + piece.after.size()), pieces.subspan(1));
      if (reason.empty()) {
        *piece.answer = rest.substr(0, at);
        return {};
      }
    }
    if (!reasonFound) firstReason = reason, reasonFound = true;
    // Every answer from here on is longer than its field: a line is read in
    // a time linear in its length.
    if (at > static_cast<std::size_t>(piece.field->width)) break;
  }
  return firstReason;
}

class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}

  // The next line without its CR LF; what it was expected to hold names
  // the line when the file ends before it.
  std::string_view next(std::string_view expected) {
    ++number_;
    if (rest_.empty()) refuse("the file ends here; expected " + std::string(expected));
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) refuse("the line does not end in CR LF");
    const std::string_view line = rest_.substr(0, end - 1);
    rest_.remove_prefix(end + 1);
    return line;
  }
  // The next line if it is exactly the text; nothing is taken otherwise.
  bool nextIs(std::string_view text) {
    const std::string whole = std::string(text) + "\r\n";
    if (!rest_.starts_with(whole)) return false;
    rest_.remove_prefix(whole.size());
    ++number_;
    return true;
  }
  void fixed(std::string_view text) {
    if (next(quoted(text)) != text) refuse("expected " + quoted(text));
  }
  // A label, then one or more answers with the texts between them.
  void answers(std::string_view label, std::span<const Piece> pieces) {
    const std::string expected = "a line starting " + quoted(label);
    const std::string_view line = next(expected);
    if (!line.starts_with(label)) refuse("expected " + expected);
    if (std::string reason = split(line.substr(label.size()), pieces); !reason.empty())
      refuse(reason);
  }
  // A label, then one of the texts; its index.
  std::size_t oneOf(std::string_view label, std::span<const std::string_view> texts) {
    std::string expected = quoted(label) + " and one of";
    for (const std::string_view text : texts) expected += ' ' + quoted(text);
    const std::string_view line = next(expected);
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (line.substr(0, label.size()) == label && line.substr(label.size()) == texts[i]) return i;
    refuse("expected " + expected);
  }
  void end() {
    ++number_;
    if (!rest_.empty()) refuse("expected the end of the file");
  }
  int number() const { return number_; }

  [[noreturn]] void refuse(const std::string& what) const {
    throw ApplicationFileRefused("line " + std::to_string(number_) + ": " + what);
  }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// The table of other networks as the screen lets it be filled: rows from
// the top, up to the first empty name, whose address is never asked.
void readNetworks(Lines& lines, Application& a) {
  const forms::NetworksStep& table = forms::networksTable();
  int emptyNameLine = 0;
  for (int i = 0; i < forms::kNetworkRows; ++i) {
    auto& name = a.networkNames[static_cast<std::size_t>(i)];
    auto& address = a.networkAddresses[static_cast<std::size_t>(i)];
    const Piece pieces[] = {
        {&name, &table.firstName, networkSeparator(static_cast<std::size_t>(i))},
        {&address, &table.firstAddress, {}}};
    lines.answers("", pieces);
    if (emptyNameLine != 0 && !(name.empty() && address.empty()))
      lines.refuse("no network can follow the empty name of line " + std::to_string(emptyNameLine));
    if (emptyNameLine == 0 && name.empty()) {
      emptyNameLine = lines.number();
      if (!address.empty()) lines.refuse("an address without a network name");
    }
  }
}

// Each kind of line as the writer makes it, its answers stored in the record.
struct LineReader {
  Lines& lines;
  Application& a;

  void operator()(const FixedLine& fixed) const { lines.fixed(fixed.text); }
  // The date and time are those of the earlier file; the new one has its own.
  void operator()(const DateLine& date) const {
    if (!lines.next("the date line").starts_with(date.label))
      lines.refuse("expected " + quoted(date.label) + " and the date");
  }
  void operator()(const AnswerLine& answers) const {
    std::vector<Piece> pieces;
    for (const AnswerPart& part : answers.parts)
      if (part.answer != nullptr)
        pieces.push_back({&(a.*part.answer), &forms::fieldFor(part.answer), part.after});
    lines.answers(answers.label, pieces);
  }
  void operator()(const ChoiceLine& choice) const {
    forms::choose(a, choice.answer, lines.oneOf(choice.label, choiceTexts(choice.answer)));
  }
  void operator()(const ProtocolLines&) const {
    for (std::size_t i = 0; i < kProtocolNames.size(); ++i)
      a.protocolFlags.set(i, lines.nextIs(" - " + std::string(kProtocolNames[i])));
  }
  void operator()(const NetworkLines& networks) const {
    if (a.*networks.askedWhen) readNetworks(lines, a);
  }
};

// The file's bytes, refused when it is no regular file or far too long.
std::string fileBytes(const std::string& path) {
  std::string bytes;
  try {
    bytes = readRegularFile(path, kLongestReadable);
  } catch (const NotAFile& notAFile) {
    throw ApplicationFileRefused(notAFile.what());
  }
  if (bytes.size() > kLongestReadable)
    throw ApplicationFileRefused(model::cp437::shownText(path) +
                                 " is far longer than any application file");
  return bytes;
}

}  // namespace

Application readApplication(std::string_view bytes) {
  Application a;
  const std::string written = asWritten(bytes);
  Lines lines(written);
  for (const FileLine& fileLine : applicationLines()) std::visit(LineReader{lines, a}, fileLine);
  lines.end();
  return a;
}

std::string tagOfFileName(std::string_view path) {
  const std::string name(path.substr(path.rfind('/') + 1));
  constexpr std::string_view kBefore = "KE-";
  constexpr std::string_view kAfter = ".APP";
  if (!name.starts_with(kBefore) || !name.ends_with(kAfter)) return {};
  std::string tag = name.substr(kBefore.size(), name.size() - kBefore.size() - kAfter.size());
  return untypable(tag, forms::fieldFor(&Application::fileTag)).empty() ? tag : std::string();
}

Application readApplicationFile(const std::string& path) {
  const std::string bytes = fileBytes(path);
  try {
    Application application = readApplication(bytes);
    application.fileTag = tagOfFileName(path);
    return application;
  } catch (const ApplicationFileRefused& refused) {
    throw ApplicationFileRefused(model::cp437::shownText(path) + ": " + refused.what());
  }
}

}  // namespace appfile
