#include "process/outcome.h"

#include "process/line_breaks.h"

namespace process {

void report(const Outcome& outcome, std::FILE* err) {
  if (outcome.reason.empty()) return;
  std::string line = outcome.reason;
  switch (outcome.words) {
    case Outcome::Words::kReason: break;
    case Outcome::Words::kPhraseNothingWritten: (line += "; ") += kNothingWritten; break;
    case Outcome::Words::kSentencesNothingWritten:
      line += " N";
      line += kNothingWritten.substr(1);
      break;
  }
  tell(err, line + "." + outcome.kept);
}

void tell(std::FILE* err, std::string_view text) {
  // Every stream first, so that on a terminal the line comes after the
  // prompts and texts written before it.
  std::fflush(nullptr);
  const std::string lines = wrapped("enrolvex: " + std::string(text)) + "\n";
  std::fwrite(lines.data(), 1, lines.size(), err);
}

}  // namespace process
