// Why an answer is not taken, in the words of the line mode's messages.
#pragma once

#include <string>

namespace plain {

// Why the answer is not taken, and what the question takes instead, each
// whole sentences. A run from a file, which the refusal ends, says both; on
// a terminal the question asked again says what it takes, so only why is
// said.
struct Refusal {
  std::string why;
  std::string takes{};
};

}  // namespace plain
