// Whether a text could have been typed into a field, and if not, why: the
// one check behind the line mode's refusals, the application file reader
// and the draft.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace forms {

// How a text's characters are told apart: UTF-8 sequences where the locale
// reads them, otherwise bytes (the application file's code page 437).
enum class InputCharset { kUtf8, kBytes };

struct Untypable {
  // The characters the field's set lacks, each once, in the order they
  // first stand; views into the text checked.
  std::vector<std::string_view> outsideSet;
  std::size_t length = 0;  // in characters
  std::size_t width = 0;   // of the field

  bool tooLong() const { return length > width; }
  bool typable() const { return outsideSet.empty() && !tooLong(); }
};

Untypable checkTyping(std::string_view text, int width, std::string_view allowed,
                      InputCharset charset = InputCharset::kBytes);

}  // namespace forms
