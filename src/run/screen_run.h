// The full-screen run: the six pages on the console, then the application
// file. It stands above the forms and the file writer, which know nothing of
// each other.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "draft/draft_store.h"
#include "forms/application.h"
#include "forms/questions.h"
#include "model/console.h"
#include "model/cp437.h"
#include "process/outcome.h"
#include "terminal/terminal_profile.h"

namespace run {

// Runs the pages in order on the record from the question at `from` on,
// keeping each answer in the draft the moment it is confirmed, then writes the application file and
// returns its name. A file that cannot be written is reported below the Final Note, with what to do
// next, and the tag is asked again, its text kept, until a write succeeds.
std::string runScreens(model::Console& console, forms::Application& application,
                       draft::DraftStore& draft, forms::Position from = 0);

// The terminal's description, or none when it cannot show the screens
// (TERM unset or dumb, no cursor addressing): one line on err then says why,
// before any of its modes has changed, and the questions are asked line by
// line instead (an Emacs shell buffer, a serial line).
std::optional<terminal::TerminalProfile> terminalForScreens(
    std::optional<model::cp437::Encoding> charset, std::FILE* err);

// The whole program on the terminal, from the given answers and the
// question at `from`: the run, the terminal given back, the draft removed
// once the file is written, the file's name on standard output, and what
// happened otherwise.
process::Outcome fillInTheForm(forms::Application application, draft::DraftStore& draft,
                               const terminal::TerminalProfile& profile, forms::Position from = 0);

}  // namespace run
