// The six screens of a run, in the order the form sequence shows them.
#pragma once

#include "console/console.h"
#include "forms/application.h"

namespace forms {

void TitleScreen(console::Console& console);
void PersonalScreen(console::Console& console, Application& application);
void BbsScreen1(console::Console& console, Application& application);
void BbsScreen2(console::Console& console, Application& application);
void MiscScreen(console::Console& console, Application& application);
void FinalScreen(console::Console& console, Application& application);

}  // namespace forms
