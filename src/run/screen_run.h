// The full-screen run: the six pages on the console, then the application
// file. It stands above the forms and the file writer, which know nothing of
// each other.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "console/key_decoder.h"
#include "forms/application.h"

namespace run {

// Runs every page in order on the record, then writes the application file
// and returns its name. A file that cannot be written is reported below the
// Final Note and the ApplicationFileError goes on to the caller.
std::string runScreens(console::Console& console, forms::Application& application);

// The whole program on the terminal: the run, the terminal given back, and
// the outcome as a line below the screen. The terminal speaks the character
// set given, else the locale's. Returns the exit status.
int fillInTheForm(std::optional<cp437::Encoding> charset);

}  // namespace run
