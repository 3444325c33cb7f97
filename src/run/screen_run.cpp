#include "run/screen_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <utility>

#include "appfile/application_file.h"
#include "draft/draft_text.h"
#include "forms/field_words.h"
#include "forms/layout.h"
#include "forms/pages.h"
#include "process/endings.h"
#include "process/outcome.h"
#include "run/exit_status.h"
#include "run/final_write.h"
#include "screens/screen_asker.h"
#include "terminal/terminal.h"

namespace run {
namespace {

// The rows below the Final Note: where the terminal is given back after a
// run, and where a failed write is reported with what to do next.
int rowAfterRun() { return forms::finalPage.lastRow + 1; }
int messageRow() { return rowAfterRun() + 1; }

constexpr model::Colour kFailure{model::kLightRed, model::kBlack};
constexpr std::string_view kTryAgain =
    "Press Enter to try again, or Backspace and type another tag.";

// One row below the Final Note holding the text, blank after it.
void writeRow(model::Console& console, int row, std::string_view text, model::Colour colour) {
  console.moveCursor(row, 1);
  console.setColour(colour.fg, colour.bg);
  const std::size_t width = model::kColumns;
  const std::string shown(text.substr(0, width));
  console.writeText(shown + std::string(width - shown.size(), ' '));
  console.setColour(forms::kPlain.fg, forms::kPlain.bg);
}

// The reason a write failed in light red, and below it that the tag is
// asked again; or both rows cleared for the next try.
void showWriteFailure(model::Console& console, std::string_view reason) {
  writeRow(console, messageRow(), reason, kFailure);
  writeRow(console, messageRow() + 1, reason.empty() ? "" : kTryAgain, forms::kPlain);
}

// Until the run keeps answers of its own, its ending names the drafts kept
// before: said before the first paint, the title would wipe them at once.
std::string screensEndingNote(const draft::DraftStore& draft) {
  if (std::string note = draft::endingNote(draft); !note.empty()) return note;
  std::string kept = draft::keptDraftsNote(draft);
  if (kept.empty()) return kept;
  return " " + forms::capitalised(std::move(kept)) + ".";
}

}  // namespace

std::string runScreens(model::Console& console, forms::Application& application,
                       draft::DraftStore& draft, forms::Position from) {
  screens::ScreenAsker asker(console);
  const forms::Confirmed keep = draft::keepingIn(draft);
  forms::walk(asker, application, keep, from);
  return writeTheFile(asker, application, draft, keep, [&console](std::string_view reason) {
    showWriteFailure(console, reason);
    return true;
  });
}

std::optional<terminal::TerminalProfile> terminalForScreens(
    std::optional<model::cp437::Encoding> charset, std::FILE* err) {
  try {
    return terminal::readTerminalProfile(std::getenv("TERM"),
                                         charset.value_or(model::cp437::localeEncoding()));
  } catch (const terminal::UnsuitableTerminal& error) {
    process::tell(err, std::string(error.what()) + "; asking line by line instead.");
    return std::nullopt;
  }
}

process::Outcome fillInTheForm(forms::Application application, draft::DraftStore& draft,
                               const terminal::TerminalProfile& profile, forms::Position from) {
  try {
    terminal::Terminal terminal(profile);
    model::Console screen(terminal);
    process::setEndingNote(screensEndingNote(draft));
    const std::string fileName = runScreens(screen, application, draft, from);
    terminal.finish(screen, rowAfterRun());
    return sayWritten(stdout, fileName, draft::writtenNote(draft));
  } catch (const terminal::TerminalError& error) {
    // Answers piped in or read from a file are for the line mode.
    const char* answers = ::isatty(STDIN_FILENO) ? ""
                                                 : "; enrolvex --plain reads the answers from "
                                                   "standard input, one a line";
    return {kExitNotStarted, error.what() + std::string(answers), process::Outcome::Words::kReason,
            draft::endingNote(draft)};
  } catch (const std::exception& error) {
    return {kExitNotWritten, error.what(), process::Outcome::Words::kPhraseNothingWritten,
            draft::endingNote(draft)};
  }
}

}  // namespace run
