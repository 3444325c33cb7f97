// The run that asks nothing: the application written from a keyed answers
// file (--answers).
#pragma once

#include <cstdio>
#include <string>

#include "process/outcome.h"

namespace run {

// Reads the answers, writes the application file and says so on out, or
// returns why not: the file cannot be read (exit status 2), it refuses (its
// line and key), or the application cannot be written (status 1).
process::Outcome writeFromAnswers(const std::string& answersFile, std::FILE* out);

}  // namespace run
