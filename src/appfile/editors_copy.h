// An application file as an editor may have saved it again: with LF line
// ends, or in UTF-8. Which it is, line 1 tells (the banner's box in UTF-8 or
// in code page 437, its end CR LF or LF alone); every other line must agree.
#pragma once

#include <string>
#include <string_view>

namespace appfile {

// The bytes as the writer makes them: code page 437, each line ending in CR
// LF. Throws ApplicationFileRefused naming the line and how it differs.
std::string asWritten(std::string_view bytes);

}  // namespace appfile
