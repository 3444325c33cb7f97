// The six pages of a run, in the order the form sequence shows them.
#pragma once

#include "forms/page.h"

namespace forms {

extern const Page titlePage;
extern const Page personalPage;
extern const Page bbsPage1;
extern const Page bbsPage2;
extern const Page miscPage;
extern const Page finalPage;

}  // namespace forms
