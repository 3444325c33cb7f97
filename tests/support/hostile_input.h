// Any bytes at all, typed into a field: the checks that the fuzz target and
// the bounded random test share.
#pragma once

#include <string_view>

namespace testing_support {

// Decodes the bytes into keys and types them into fields of every kind; a
// malformed key, or a field answer outside its width or set, aborts.
void typeHostileInput(std::string_view bytes);

}  // namespace testing_support
