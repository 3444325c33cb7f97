// The line-by-line run: the six pages asked as plain prompts, one answer a
// line, then the application file. For screen readers, teletypes, dumb
// terminals and answer files.
#pragma once

#include <cstdio>
#include <string_view>

#include "draft/draft_store.h"
#include "forms/application.h"
#include "forms/questions.h"
#include "process/outcome.h"
#include "run/starting_answers.h"

namespace run {

// How a line-mode run goes on from its draft, as every line-mode ending says.
inline constexpr std::string_view kLineModeResume = "enrolvex --plain --resume";

// The whole program on the given streams, from the given answers: prompts
// and texts on out, messages on err; typed on a terminal, each answer kept
// in the draft the moment it is taken (from a file, which is their copy,
// none is), the draft removed once the file is written, the file's name on
// out. On a terminal the run starts at the first question without an
// answer, at the review when every answer is there. Returns what happened.
process::Outcome fillInLineByLine(StartingAnswers start, draft::DraftStore& draft, std::FILE* in,
                                  std::FILE* out, std::FILE* err);

}  // namespace run
