// Any bytes at all, typed into a field: the checks that the fuzz target and
// the bounded random test share.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// Decodes the bytes into keys and types them into every field of the pages
// in turn. Returns what went wrong (a malformed key, an answer longer than
// its field or with a character outside its set, the cursor off the field's
// row), or the empty text.
std::string typeHostileInput(std::string_view bytes);

}  // namespace testing_support
