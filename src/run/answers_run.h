// The run that asks nothing: the application written from a keyed answers
// file (--answers).
#pragma once

#include <cstdio>
#include <string>

#include "process/outcome.h"

namespace run {

// Reads the answers (from in for "-", which must not be a terminal), says
// on err each warning of a file edited by hand, writes the application file
// and says so on out, or returns why not: the answers cannot be read (exit
// status 2), they refuse (each mistake by its line and key, all but the
// last on err), or the application cannot be written (status 1).
process::Outcome writeFromAnswers(const std::string& answersFile, std::FILE* in, std::FILE* out,
                                  std::FILE* err);

}  // namespace run
