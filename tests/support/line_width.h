// The program's lines as an 80-column terminal shows them: none wider than
// 79 columns, a message broken between words where it would be.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The lines wider than 79 columns, counted in characters of UTF-8; line
// ends LF or CR LF.
std::vector<std::string> linesTooWide(std::string_view text);

// The messages of standard error, or of a terminal's log, each on one line
// again, as the tests spell them: a line end within a message, one not
// followed by the start of the next ("enrolvex: "), read as a blank. A
// final line end stays.
std::string unbroken(std::string_view text);

}  // namespace testing_support
