// libFuzzer target: any bytes as a capability of a terminal's description,
// which may be wrong or hostile. One the check lets through with numbers
// is expanded by ncurses' tiparm with them: it must not read a number as a
// pointer to a text.
#include <term.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "reader_checks.h"
#include "terminal/terminal_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string capability(reinterpret_cast<const char*>(data), size);
  fuzzing::inLinearTime(size, [&] {
    // tiparm reads up to the first NUL, as a description holds it.
    const std::string held = capability.substr(0, capability.find('\0'));
    if (terminal::takesNumbers(held, 1)) ::tiparm(held.c_str(), 5);
    if (terminal::takesNumbers(held, 2)) ::tiparm(held.c_str(), 5, 10);
    if (terminal::takesNumbers(held, 4)) ::tiparm(held.c_str(), 5, 10, 15, 20);
  });
  return 0;
}
