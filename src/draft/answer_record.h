// The answers as typed, one question a line under the walk's key of it:
// "software = Po", "software.version =  v1". Unlike the application file,
// which puts a text between answers that the answers may hold too (" v",
// "-", "/"), every answer comes back exactly as it was typed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/application.h"

namespace draft {

// A record that could not have come from the pages: the line and why, for
// example "line 7: \"4x\" holds \"x\", which cannot be typed into its field".
class RecordRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One "key = value" line for each question that holds an answer, ending in
// CR LF as the application file's lines do: a text as typed, a choice as
// the application file spells it, toggles as the names of those switched
// on, separated by ", ".
std::string answerRecord(const forms::Application& application);

// Sets the answers of the record's lines into the application; a question
// the record leaves out keeps its answer. Lines count from firstLine.
// Throws RecordRefused.
void readAnswerRecord(std::string_view record, forms::Application& application, int firstLine);

}  // namespace draft
