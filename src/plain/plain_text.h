// The texts of the screens as lines of the plain mode: in the locale's
// character set, without the glyphs that only a screen needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/page.h"
#include "model/cp437.h"

namespace plain {

// A code page 437 text as one plain line: frames, rules, blocks and the
// middle dots between the letters of the network's name become blanks, a
// run of blanks one blank, with none at either end; the rest is in the
// locale's character set.
std::string plainLine(std::string_view cp437, model::cp437::Encoding encoding);

// A page's texts as plain lines, row by row, each row's texts in their
// columns, the legends of the keys left out. Rows with nothing to read
// (frames, rules, the punctuation of a telephone number) are left out. A
// field without a label of its own that stands inside a sentence (the tag
// in the file's name) reads as its part in angles: "KE-<tag>.APP". Rows
// one below the other that start in the same column read as one
// paragraph, a line of its own, which the prompter breaks between words
// within the width a terminal shows.
// Read in the page's order: the texts below its last question, before its
// wait for a key (the policy notice of the Miscellaneous page), once its
// questions are answered; the others when the page is reached, those read
// on request (the title's introduction, below the rest) apart.
struct PageLines {
  std::vector<std::string> first;
  std::vector<std::string> onRequest;
  std::vector<std::string> afterQuestions;
};
PageLines pageLines(const forms::Page& page, model::cp437::Encoding encoding);

}  // namespace plain
