// The answers as a keyed file, in the way installers take preseed files:
// one "key = value" a line, a key for each question of the pages, so that
// an application can be written without asking, and one written before
// edited and given again.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"

namespace answers {

// Why a keyed file cannot be taken: the line and the key where there is
// one, then what is wrong, as in "line 3, age: Your Age cannot hold the
// letter x (it takes digits, ...)."
// A file with several mistakes says them all, in the order of its lines.
class KeyedAnswersRefused : public std::runtime_error {
 public:
  explicit KeyedAnswersRefused(const std::string& mistake)
      : std::runtime_error(mistake), mistakes_{mistake} {}
  // Each a sentence, "line 3, age: ..."; what() joins them with "; ".
  explicit KeyedAnswersRefused(std::vector<std::string> mistakes);
  const std::vector<std::string>& mistakes() const { return mistakes_; }

 private:
  std::vector<std::string> mistakes_;
};

// Every key in the order of the pages, each after comments that give its
// question, its length and its set in words, or its options; the value is
// the record's answer, empty for a cell of the networks table the run would
// not ask. For a fresh record (the tag left empty) it is the
// template to fill in. Without the comments, the lines alone: the draft's
// record of the answers, written at every answer.
enum class Comments { kWith, kWithout };
std::string keyedText(const forms::Application& application, Comments comments = Comments::kWith);

// The answers of the lines: LF or CR LF line ends, a UTF-8 byte-order mark
// before the first ignored, lines that begin with "#" and blank lines left
// out. A value is all that follows the "=" and one blank after it, to the
// line's end. A key not given keeps the fresh record's answer; the tag must
// be given, unless the text is a draft, of a run that may not have reached
// it. Throws KeyedAnswersRefused with every mistake of the file: a line
// without "=", a key that is none of the questions' or given twice, a value
// its question cannot take or that the run would never ask for, a missing
// tag.
enum class Tag { kRequired, kMayBeEmpty };
forms::Application readKeyedText(std::string_view text, Tag tag = Tag::kRequired);

// The same, with the warnings of a file edited by hand: a text answer that
// ends in blanks or holds " #", which it takes as part of the answer, each
// by its line and key, in the order of the lines.
struct KeyedAnswers {
  forms::Application application;
  std::vector<std::string> warnings;
};
KeyedAnswers readKeyedAnswers(std::string_view text, Tag tag = Tag::kRequired);

}  // namespace answers
