// The six pages of a run, in the order the form sequence shows them, and the
// screen operations that run each one on its own.
#pragma once

#include "forms/application.h"
#include "forms/page.h"
#include "model/console.h"

namespace forms {

extern const Page titlePage;
extern const Page personalPage;
extern const Page bbsPage1;
extern const Page bbsPage2;
extern const Page miscPage;
extern const Page finalPage;

void TitleScreen(console::Console& console);
void PersonalScreen(console::Console& console, Application& application);
void BbsScreen1(console::Console& console, Application& application);
void BbsScreen2(console::Console& console, Application& application);
void MiscScreen(console::Console& console, Application& application);
void FinalScreen(console::Console& console, Application& application);

}  // namespace forms
