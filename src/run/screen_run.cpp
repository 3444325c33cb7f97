#include "run/screen_run.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "appfile/application_file.h"
#include "console/terminal.h"
#include "console/terminal_profile.h"
#include "forms/form_sequence.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace run {
namespace {

constexpr int kExitWriteFailed = 1;
constexpr int kExitNoTerminal = 2;

// The rows below the Final Note: where the terminal is given back after a
// run, where a failed write is reported, and where the terminal is given
// back after that message.
int rowAfterRun() { return forms::finalPage.lastRow + 1; }
int messageRow() { return rowAfterRun() + 1; }
int rowAfterFailure() { return messageRow() + 1; }

// A terminal the screens cannot be drawn on: one line, before any of its
// modes has changed, with the way that works on any terminal.
int refuseTerminal(const console::UnsuitableTerminal& error) {
  std::fprintf(stderr, "enrolvex: %s; 'enrolvex --plain' asks line by line.\n", error.what());
  return kExitNoTerminal;
}

}  // namespace

std::string runScreens(console::Console& console, forms::Application& application) {
  for (const forms::Page* page : forms::formPages()) forms::runPage(console, *page, application);
  console.holdInterrupts();
  try {
    return appfile::writeApplicationFile(application);
  } catch (const appfile::ApplicationFileError& error) {
    const std::string_view message = std::string_view(error.what()).substr(0, console::kColumns);
    console.moveCursor(messageRow(), 1);
    console.setColour(console::kLightRed, console::kBlack);
    console.writeText(message);
    console.setColour(forms::kPlain.fg, forms::kPlain.bg);
    throw;
  }
}

int fillInTheForm(std::optional<cp437::Encoding> charset) {
  try {
    const console::TerminalProfile profile = console::readTerminalProfile(
        std::getenv("TERM"), charset.value_or(console::localeEncoding()));
    console::Terminal terminal(profile);
    console::Console screen(terminal);
    forms::Application application;
    try {
      const std::string fileName = runScreens(screen, application);
      terminal.finish(screen, rowAfterRun());
      std::printf("Application written to %s\n", fileName.c_str());
      return 0;
    } catch (const appfile::ApplicationFileError& error) {
      terminal.finish(screen, rowAfterFailure());
      std::fprintf(stderr, "enrolvex: %s\n", error.what());
      return kExitWriteFailed;
    }
  } catch (const console::UnsuitableTerminal& error) {
    return refuseTerminal(error);
  } catch (const console::TerminalError& error) {
    std::fprintf(stderr, "enrolvex: %s.\n", error.what());
    return kExitNoTerminal;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "enrolvex: %s; no application file was written.\n", error.what());
    return kExitWriteFailed;
  }
}

}  // namespace run
