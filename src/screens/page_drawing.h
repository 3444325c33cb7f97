// A page as the screen shows it: the logo, the heading, the texts, and every
// step as the record holds it.
#pragma once

#include "forms/layout.h"
#include "forms/page.h"
#include "model/console.h"
#include "widgets/selectors.h"

namespace screens {

// The selectors draw in the colours of the form screens: the marker as an
// answer, a left cell as an empty field, a toggle label that is on in the
// fill colour and one that is off as body text.
inline constexpr widgets::SelectorColours kSelectorColours{forms::kAnswer, forms::kFill,
                                                           forms::kFill, forms::kPlain};

// Draws the page from a clear screen (a fresh record shows empty fields and
// the first options).
void drawPage(model::Console& console, const forms::Page& page,
              const forms::Application& application);

}  // namespace screens
