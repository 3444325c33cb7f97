// A page of the forms asked line by line, from the same declaration the
// screens draw: the heading and the texts printed, then every step in order.
#pragma once

#include "forms/application.h"
#include "forms/page.h"
#include "model/cp437.h"
#include "plain/questions.h"

namespace plain {

// Prints the page and asks its steps, storing each answer in the record the
// moment it is taken and telling confirmed. A wait for any key is not asked.
void askPage(Questions& questions, const forms::Page& page, forms::Application& application,
             cp437::Encoding encoding, const forms::Confirmed& confirmed = {});

// Asks one step alone, as askPage does.
void askStep(Questions& questions, const forms::Step& step, forms::Application& application,
             cp437::Encoding encoding, const forms::Confirmed& confirmed = {});

}  // namespace plain
