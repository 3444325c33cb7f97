#include "forms/form_sequence.h"

#include "appfile/application_file.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {

std::string runFormSequence(console::Console& console, Application& application) {
  TitleScreen(console);
  PersonalScreen(console, application);
  BbsScreen1(console, application);
  BbsScreen2(console, application);
  MiscScreen(console, application);
  FinalScreen(console, application);
  console.holdInterrupts();
  try {
    return appfile::writeApplicationFile(application);
  } catch (const appfile::ApplicationFileError& error) {
    // Row 23 lies below the Final Note; the message never reaches row 24.
    const std::string_view message = std::string_view(error.what()).substr(0, console::kColumns);
    console.moveCursor(23, 1);
    console.setColor(console::kLightRed, console::kBlack);
    console.writeText(message);
    console.setColor(kPlain.fg, kPlain.bg);
    throw;
  }
}

}  // namespace forms
