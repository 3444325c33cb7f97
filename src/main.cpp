// Enrolvex: the application to join the Kelto echomail network, filled in on
// six screens and written to "KE-" + tag + ".APP" in the current directory.
#include <clocale>
#include <cstdio>
#include <span>

#include "appfile/directory_check.h"
#include "draft/draft_store.h"
#include "process/endings.h"
#include "process/outcome.h"
#include "run/answers_run.h"
#include "run/command_line.h"
#include "run/exit_status.h"
#include "run/plain_run.h"
#include "run/screen_run.h"
#include "run/starting_answers.h"

namespace {

// Which run the command line and the terminal call for, and how it ended.
process::Outcome runAsAsked(const run::CommandLine& commandLine) {
  // Before the first question, and before the terminal is touched.
  if (const auto problem = appfile::checkFileCanBeCreated())
    return {run::kExitNotWritten, *problem};  // as when the file cannot be written at the end
  if (commandLine.answersFile)
    return run::writeFromAnswers(*commandLine.answersFile, stdin, stdout, stderr);
  draft::DraftStore draft(draft::stateDirectoryFromEnvironment());
  draft.tidy();
  try {
    run::StartingAnswers start = run::startingAnswers(commandLine, draft, stderr);
    if (!run::asksLineByLine(commandLine))
      if (const auto profile = run::terminalForScreens(commandLine.charset, stderr))
        return run::fillInTheForm(std::move(start.application), draft, *profile, start.from);
    run::sayKeptDrafts(commandLine, draft, stderr);
    return run::fillInLineByLine(std::move(start), draft, stdin, stdout, stderr);
  } catch (const run::StartRefused& refused) {
    return {run::kExitNotStarted, refused.what()};
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // A standard descriptor left closed (`enrolvex 2>&-`) would be the next
  // file opened, a draft say, and the prompts or the ending line would be
  // written into it.
  process::keepClosedStandardStreamsClosed();
  // Before any message, which names what it cannot show in the locale's character set.
  std::setlocale(LC_CTYPE, "");
  const std::span<const char* const> words(argv, static_cast<std::size_t>(argc));
  const auto arguments = words.empty() ? words : words.subspan(1);  // after the program's name
  const run::CommandLine commandLine = run::parseCommandLine(arguments);
  if (const auto status = run::answerCommandLine(commandLine, stdout, stderr)) {
    return *status;
  }
  // Every way out from here on gives back what the run changed.
  process::takeEndings();
  const process::Outcome outcome = runAsAsked(commandLine);
  process::report(outcome, stderr);
  return outcome.status;
}
