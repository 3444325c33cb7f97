#include "reader_checks.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "model/shown_text.h"

namespace fuzzing {
namespace {

using Clock = std::chrono::steady_clock;

// Far above what a reader takes per byte under the sanitizers, far below
// what one that goes over the input again for each separator takes.
constexpr std::chrono::milliseconds kAtLeast{250};
constexpr std::chrono::microseconds kPerKilobyte{20000};

bool withinBound(std::size_t size, const std::function<void()>& read) {
  const auto start = Clock::now();
  read();
  const auto bound = kAtLeast + kPerKilobyte * static_cast<long>(size) / 1024;
  return Clock::now() - start <= bound;
}

}  // namespace

void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

void expectShowable(std::string_view message) {
  for (std::string_view rest = message; !rest.empty();) {
    const model::cp437::Decoded character = model::cp437::decodeUtf8(rest);
    const bool control = character.code < 0x20 || (character.code >= 0x7F && character.code < 0xA0);
    if (!character.valid || control)
      fail("the refusal holds " + model::cp437::characterName(rest.substr(0, character.length)) +
           ": " + model::cp437::shownText(message));
    rest.remove_prefix(character.length);
  }
}

void inLinearTime(std::size_t size, const std::function<void()>& read) {
  if (!withinBound(size, read) && !withinBound(size, read))
    fail("reading " + std::to_string(size) + " bytes took longer than linear time allows");
}

}  // namespace fuzzing

// Messages in UTF-8, as on most terminals.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C.UTF-8");
  return 0;
}
