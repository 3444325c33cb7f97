// libFuzzer target: arbitrary terminal input through the key decoder into
// the field editor.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/hostile_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing_support::typeHostileInput(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
