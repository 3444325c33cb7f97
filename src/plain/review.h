// Before the file is written, on a terminal: every answer listed by its
// number and its question, to be changed by its number, listed with l, the
// file written with Enter alone, or the run left with q, its answers kept.
// After a change only the lines that changed are said.
#pragma once

#include "forms/application.h"
#include "forms/walk.h"
#include "plain/line_asker.h"
#include "plain/line_prompter.h"

namespace plain {

enum class Reviewed { kWrite, kLeave };

// Whether the review starts by listing every answer, or, when the walk has
// just asked every one of them, waits for l: a listener has heard them all
// a moment before.
enum class Listing { kFirst, kOnRequest };

// Changing an answer asks it again, and the questions its new answer
// brings in, storing each as the walk does.
Reviewed review(LinePrompter& prompter, LineAsker& asker, forms::Application& application,
                const forms::Confirmed& confirmed, Listing listing);

// The answer as the review lists it: a password as set, not set or chosen
// by headquarters, a
// choice by its option's name, "(empty)" for an empty text.
std::string answerInWords(const forms::Question& question, const forms::Application& application);

}  // namespace plain
