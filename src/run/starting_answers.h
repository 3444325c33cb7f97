// Where a run's answers start from: empty fields, the kept draft
// (--resume), or an application file written before (--from). The same for
// every front end.
#pragma once

#include <cstdio>
#include <stdexcept>

#include "draft/draft_store.h"
#include "forms/application.h"
#include "forms/questions.h"
#include "run/command_line.h"

namespace run {

// No draft to resume, or a file or draft that cannot be taken; the message
// says which and why. The run does not start (exit status 2).
class StartRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The answers a run starts from, and the question it starts at.
struct StartingAnswers {
  forms::Application application;
  // Where the screens start, and the line mode from a file of answers,
  // which must be given the same lines whatever the start.
  forms::Position from = 0;
  // The first question without an answer: where the line mode on a
  // terminal starts, at the review when every answer is there.
  forms::Position unansweredFrom = 0;
};

// The answers the command line asks to start from. --resume takes the
// draft over, so that the run goes on in it where it stopped (the screens
// at the tag at the latest, so that the Final Note is seen before the file
// is written), and says on err which draft it took and each it set aside;
// --from starts the screens at the first question, and has every answer but
// the tag where the file's name gives none.
StartingAnswers startingAnswers(const run::CommandLine& commandLine, draft::DraftStore& draft,
                                std::FILE* err);

// Says on err that drafts of earlier runs are kept, unless --resume took
// one: for the line mode, where it stays readable (the screens' title would
// wipe it; their ending says it).
void sayKeptDrafts(const run::CommandLine& commandLine, const draft::DraftStore& draft,
                   std::FILE* err);

}  // namespace run
