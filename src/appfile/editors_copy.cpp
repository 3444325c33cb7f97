#include "appfile/editors_copy.h"

#include "appfile/application_file.h"
#include "appfile/application_reader.h"
#include "forms/field_words.h"
#include "model/cp437.h"
#include "model/shown_text.h"

namespace appfile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void refuse(int line, const std::string& what) {
  throw ApplicationFileRefused("line " + std::to_string(line) + ": " + what);
}

// The banner's first line in UTF-8, as an editor shows it.
const std::string& utf8Banner() {
  static const std::string banner = [] {
    const std::string written = formatApplication({}, {});
    std::string utf8;
    for (const char byte : std::string_view(written).substr(0, written.find("\r\n")))
      model::cp437::appendUtf8(utf8, model::cp437::kUnicode[static_cast<unsigned char>(byte)]);
    return utf8;
  }();
  return banner;
}

// One line of a UTF-8 copy in code page 437.
std::string inCodePage437(std::string_view line, int number) {
  std::string out;
  while (!line.empty()) {
    const model::cp437::Decoded character = model::cp437::decodeUtf8(line);
    const std::string_view bytes = line.substr(0, character.length);
    line.remove_prefix(character.length);
    if (!character.valid)
      refuse(number, model::cp437::nameOf(character) + " is not UTF-8, as the rest of the file is");
    if (character.code < 0x80) {
      out += static_cast<char>(character.code);
    } else if (const auto code = model::cp437::fromUnicode(character.code)) {
      out += static_cast<char>(*code);
    } else {
      refuse(number, forms::characterInWords(bytes, model::cp437::Source::kUtf8) +
                         " is not in code page 437, the character set of the application file");
    }
  }
  return out;
}

}  // namespace

std::string asWritten(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark))
    refuse(1,
           "the file starts with U+FEFF (byte-order mark), which an application file never "
           "holds");
  const std::size_t firstEnd = bytes.find('\n');
  const bool crLf =
      firstEnd != std::string_view::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r';
  const bool utf8 = bytes.substr(0, firstEnd - (crLf ? 1 : 0)) == utf8Banner();
  std::string out;
  for (int number = 1; !bytes.empty(); ++number) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {  // a last line without its end, as it is
      out += utf8 ? inCodePage437(bytes, number) : std::string(bytes);
      break;
    }
    const bool lineCrLf = end > 0 && bytes[end - 1] == '\r';
    if (lineCrLf != crLf)
      refuse(number, crLf ? "the line ends in LF alone, where line 1 ends in CR LF"
                          : "the line ends in CR LF, where line 1 ends in LF alone");
    // Drops the line's own CR, since CR LF is added to each ended line: "a\nb" becomes "a\r\nb".
    const std::string_view line = bytes.substr(0, end - (lineCrLf ? 1 : 0));
    out += utf8 ? inCodePage437(line, number) : std::string(line);
    out += "\r\n";
    bytes.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace appfile
