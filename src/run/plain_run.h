// The line-by-line run: the six pages asked as plain prompts, one answer a
// line, then the application file. For screen readers, teletypes, dumb
// terminals and answer files.
#pragma once

#include <cstdio>

namespace run {

// The whole program on the given streams: prompts and texts on out,
// messages on err. Returns the exit status.
int fillInLineByLine(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace run
