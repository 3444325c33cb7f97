// The fixed road of one run: six screens, then the application file.
#pragma once

#include <string>

#include "console/console.h"
#include "forms/application.h"

namespace forms {

// Runs every screen in order on the record, then writes the application file
// and returns its name. A file that cannot be written is reported on the
// Final Note screen and the ApplicationFileError goes on to the caller.
std::string runFormSequence(console::Console& console, Application& application);

}  // namespace forms
