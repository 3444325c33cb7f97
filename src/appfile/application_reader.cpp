#include "appfile/application_reader.h"

#include <span>
#include <vector>

#include "appfile/answer_texts.h"
#include "appfile/application_file.h"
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
using TextMember = std::string Application::*;

// No application file is anywhere near this long.
constexpr std::size_t kLongestReadable = std::size_t{64} * 1024;

// A text of the file, or one it was expected to hold, as a message shows it.
std::string quoted(std::string_view text) {
  return '"' + model::cp437::shownText(text, model::cp437::Source::kCp437) + '"';
}

// Why the text could not have been typed into the field; empty when it could.
std::string untypable(std::string_view text, const widgets::FieldSpec& field) {
  const forms::Untypable check = forms::checkTyping(text, field.width, field.allowed);
  if (check.tooLong())
    return quoted(text) + " is longer than the " + std::to_string(field.width) +
           " characters of its field";
  if (!check.outsideSet.empty())
    return quoted(text) + " holds " +
           forms::characterInWords(check.outsideSet.front(), model::cp437::Source::kCp437) +
           ", which cannot be typed into its field";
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
  void answers(std::string_view label, std::initializer_list<Piece> pieces) {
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
  bool yesOrNo(std::string_view label) {
    static constexpr std::string_view kYesNo[] = {fileText(true), fileText(false)};
    return oneOf(label, kYesNo) == 0;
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

template <class Enum, std::size_t N>
Enum chosen(Lines& lines, std::string_view label, const std::array<std::string_view, N>& texts) {
  return static_cast<Enum>(lines.oneOf(label, texts));
}

Piece piece(Application& a, TextMember member, std::string_view after = {}) {
  return {&(a.*member), &forms::fieldFor(member), after};
}

// The table of other networks as the screen lets it be filled: rows from
// the top, up to the first empty name, whose address is never asked.
void readNetworks(Lines& lines, Application& a) {
  const forms::NetworksStep& table = forms::networksTable();
  int emptyNameLine = 0;
  for (int i = 0; i < forms::kNetworkRows; ++i) {
    auto& name = a.networkNames[static_cast<std::size_t>(i)];
    auto& address = a.networkAddresses[static_cast<std::size_t>(i)];
    lines.answers("", {{&name, &table.firstName, i == 0 ? " at address: " : " at Address: "},
                       {&address, &table.firstAddress, {}}});
    if (emptyNameLine != 0 && !(name.empty() && address.empty()))
      lines.refuse("no network can follow the empty name of line " + std::to_string(emptyNameLine));
    if (emptyNameLine == 0 && name.empty()) {
      emptyNameLine = lines.number();
      if (!address.empty()) lines.refuse("an address without a network name");
    }
  }
}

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
  // The banner's three lines, as the writer makes them.
  const std::string fresh = formatApplication({}, {});
  Lines banner(fresh);
  for (int i = 0; i < 3; ++i) lines.fixed(banner.next("the banner"));
  lines.fixed("");
  // The date and time are those of the earlier file; the new one has its own.
  if (!lines.next("the date line").starts_with("Filled out on: "))
    lines.refuse("expected " + quoted("Filled out on: ") + " and the date");
  lines.fixed("");
  lines.fixed("* PERSONAL INFORMATION *");
  lines.fixed("");
  lines.answers("Name      : ", {piece(a, &Application::realName)});
  lines.answers("Age       : ", {piece(a, &Application::age)});
  lines.answers("Voice #   : (",
                {piece(a, &Application::voiceAreaCode, ") "),
                 piece(a, &Application::voiceExchange, "-"), piece(a, &Application::voiceLine)});
  lines.answers("Address   : ", {piece(a, &Application::mailingAddress)});
  lines.answers("City      : ", {piece(a, &Application::city)});
  lines.answers("Province  : ", {piece(a, &Application::provinceState)});
  lines.answers("Zipcode   : ", {piece(a, &Application::postalCode)});
  lines.fixed("Passwords : ");
  lines.answers(" ├ Session: "_cp437, {piece(a, &Application::sessionPassword)});
  lines.answers(" ├ AreaMgr: "_cp437, {piece(a, &Application::areaMgrPassword)});
  lines.answers(" └ Packet : "_cp437, {piece(a, &Application::packetPassword)});
  lines.fixed("* BBS INFORMATION *");
  lines.fixed("");
  lines.answers("BBS Name  : ", {piece(a, &Application::bbsName)});
  lines.answers("Data #    : (",
                {piece(a, &Application::bbsAreaCode, ") "),
                 piece(a, &Application::bbsExchange, "-"), piece(a, &Application::bbsLine)});
  lines.answers("Hours     : ", {piece(a, &Application::bbsHours)});
  lines.answers("Software  : ", {piece(a, &Application::bbsSoftware, " v"),
                                 piece(a, &Application::bbsSoftwareVersion)});
  lines.answers("EchoMail  : ", {piece(a, &Application::echomailProcessor, " v"),
                                 piece(a, &Application::echomailVersion)});
  lines.answers("FrontEnd  : ", {piece(a, &Application::frontEndMailer, " v"),
                                 piece(a, &Application::frontEndVersion)});
  lines.answers("Up Since  : ",
                {piece(a, &Application::sinceMonth, "/"), piece(a, &Application::sinceDay, "/"),
                 piece(a, &Application::sinceYear)});
  lines.answers("# of users: ", {piece(a, &Application::userCount)});
  a.crashmail = lines.yesOrNo("CrashMail : ");
  lines.fixed("");
  lines.fixed("* MODEM INFORMATION *");
  lines.fixed("");
  lines.answers("Modem Brand       : ", {piece(a, &Application::modemBrand)});
  a.modemSpeed = chosen<forms::ModemSpeed>(lines, "Speed             : ", kSpeedTexts);
  lines.fixed("Modem Protocols   :");
  for (std::size_t i = 0; i < kProtocolNames.size(); ++i)
    a.protocolFlags.set(i, lines.nextIs(" - " + std::string(kProtocolNames[i])));
  a.notifyBy = chosen<forms::NotifyBy>(lines, "How do I tell him: ", kNotifyTexts);
  a.otherNetworks = lines.yesOrNo("Any other networks? ");
  if (a.otherNetworks) readNetworks(lines, a);
  a.helpLevel = chosen<forms::HelpLevel>(lines, "How much help: ", kHelpTexts);
  a.becomeHub = lines.yesOrNo("Become a Hub ? ");
  lines.fixed("--- Enrolvex v1.00");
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
