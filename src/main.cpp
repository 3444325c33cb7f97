// Enrolvex: the application to join the Kelto echomail network, filled in on
// six screens and written to "KE-" + tag + ".APP" in the current directory.
#include <clocale>
#include <cstdio>
#include <span>

#include "appfile/directory_check.h"
#include "command_line.h"
#include "run/screen_run.h"

int main(int argc, char* argv[]) {
  const std::span<const char* const> words(argv, static_cast<std::size_t>(argc));
  const auto arguments = words.empty() ? words : words.subspan(1);  // after the program's name
  if (const auto status = command_line::answerCommandLine(command_line::parseCommandLine(arguments),
                                                          stdout, stderr)) {
    return *status;
  }
  // Before the first question, and before the terminal is touched.
  if (const auto problem = appfile::checkFileCanBeCreated()) {
    std::fprintf(stderr, "enrolvex: %s.\n", problem->c_str());
    return 1;  // as when the file cannot be written at the end
  }
  std::setlocale(LC_CTYPE, "");
  return run::fillInTheForm();
}
