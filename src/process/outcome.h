// How a run ends when no signal ends it: its exit status and the one line
// that says why it wrote nothing, worded here beside the endings by signal
// so that every ending reads alike.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace process {

// What every ending that leaves no application file says.
inline constexpr std::string_view kNothingWritten = "no application file was written";

struct Outcome {
  // How the reason is followed: by a full stop; as a phrase, by
  // "; no application file was written."; as whole sentences, by
  // " No application file was written."
  enum class Words { kReason, kPhraseNothingWritten, kSentencesNothingWritten };

  int status = 0;
  std::string reason{};  // nothing is said when it is empty
  Words words = Words::kReason;
  std::string kept{};  // what is kept and how the run goes on, after the reason
};

// The outcome's line on err, after everything the run wrote before it.
void report(const Outcome& outcome, std::FILE* err);

// A line of the run's own on err: "enrolvex: ", the text, the line end,
// broken between words so that no line is wider than an 80-column terminal
// shows whole.
void tell(std::FILE* err, std::string_view text);

}  // namespace process
