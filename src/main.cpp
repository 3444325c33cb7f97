// Enrolvex: the application to join the Kelto echomail network, filled in on
// six screens and written to "KE-" + tag + ".APP" in the current directory.
#include <clocale>
#include <cstdio>
#include <exception>
#include <span>

#include "appfile/application_file.h"
#include "command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "forms/form_sequence.h"

namespace {

constexpr int kExitWriteFailed = 1;
constexpr int kExitNoTerminal = 2;

// Below the Final Note, whose last drawn row is 21, and below a message on
// row 23.
constexpr int kRowAfterRun = 22;
constexpr int kRowAfterFailure = 24;

int fillInTheForm() {
  try {
    console::Terminal terminal(console::localeEncoding());
    console::Console screen(terminal);
    forms::Application application;
    try {
      const std::string fileName = forms::runFormSequence(screen, application);
      terminal.finish(screen, kRowAfterRun);
      std::printf("Application written to %s\n", fileName.c_str());
      return 0;
    } catch (const appfile::ApplicationFileError& error) {
      terminal.finish(screen, kRowAfterFailure);
      std::fprintf(stderr, "enrolvex: %s\n", error.what());
      return kExitWriteFailed;
    }
  } catch (const console::TerminalError& error) {
    std::fprintf(stderr, "enrolvex: %s.\n", error.what());
    return kExitNoTerminal;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "enrolvex: %s; no application file was written.\n", error.what());
    return kExitWriteFailed;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::span<const char* const> words(argv, static_cast<std::size_t>(argc));
  const auto arguments = words.empty() ? words : words.subspan(1);  // after the program's name
  if (const auto status = command_line::answerCommandLine(command_line::parseCommandLine(arguments),
                                                          stdout, stderr)) {
    return *status;
  }
  std::setlocale(LC_CTYPE, "");
  return fillInTheForm();
}
