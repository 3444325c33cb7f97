#include "run/answers_run.h"

#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "answers/keyed_answers.h"
#include "appfile/application_file.h"
#include "appfile/file_bytes.h"
#include "model/shown_text.h"
#include "process/endings.h"
#include "run/exit_status.h"
#include "run/final_write.h"

namespace run {
namespace {

// Far beyond the template with every answer at its width.
constexpr std::size_t kLongestAnswers = 1 << 20;

// What "--answers -" reads.
constexpr std::string_view kStandardInput = "-";

// The answers file's bytes, from the path or from the input. Throws
// std::runtime_error saying why they cannot be read.
std::string answersText(const std::string& answersFile, std::FILE* in) {
  if (answersFile != kStandardInput) return appfile::readRegularFile(answersFile, kLongestAnswers);
  const int fd = ::fileno(in);
  // Typed answers are for the line mode, which asks for each.
  if (::isatty(fd) != 0)
    throw std::runtime_error(
        "--answers - reads the answers from standard input, which is a terminal; give them "
        "through a pipe or a file (enrolvex --answers - < answers.txt), or type them with "
        "enrolvex --plain");
  std::string text;
  if (const int error = appfile::readAll(fd, text, kLongestAnswers); error != 0)
    throw std::runtime_error("cannot read standard input: " + std::string(std::strerror(error)));
  return text;
}

}  // namespace

process::Outcome writeFromAnswers(const std::string& answersFile, std::FILE* in, std::FILE* out,
                                  std::FILE* err) {
  using Words = process::Outcome::Words;
  const std::string shownName = answersFile == kStandardInput
                                    ? std::string("standard input")
                                    : model::cp437::shownText(answersFile);
  const std::string where = shownName + ": ";
  std::string text;
  try {
    text = answersText(answersFile, in);
  } catch (const std::runtime_error& error) {
    return {kExitNotStarted, error.what()};
  }
  if (text.size() > kLongestAnswers)
    return {kExitNotStarted, shownName + " is far longer than any answers file"};
  try {
    const answers::KeyedAnswers read = answers::readKeyedAnswers(text);
    for (const std::string& warning : read.warnings) process::tell(err, where + warning);
    process::holdEndings();  // the file appears whole or not at all
    const std::string fileName = appfile::writeApplicationFile(read.application);
    return sayWritten(out, fileName);
  } catch (const answers::KeyedAnswersRefused& refused) {
    // Every mistake on a line of its own, the last one with the ending.
    const std::vector<std::string>& mistakes = refused.mistakes();
    for (std::size_t i = 0; i + 1 < mistakes.size(); ++i) process::tell(err, where + mistakes[i]);
    return {kExitNotWritten, where + mistakes.back(), Words::kSentencesNothingWritten};
  } catch (const appfile::ApplicationFileError& error) {
    return {kExitNotWritten, error.what()};
  }
}

}  // namespace run
