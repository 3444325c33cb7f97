#include "run/answers_run.h"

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

}  // namespace

process::Outcome writeFromAnswers(const std::string& answersFile, std::FILE* out) {
  using Words = process::Outcome::Words;
  std::string text;
  try {
    text = appfile::readRegularFile(answersFile, kLongestAnswers);
  } catch (const std::runtime_error& error) {
    return {kExitNotStarted, error.what()};
  }
  if (text.size() > kLongestAnswers)
    return {kExitNotStarted,
            model::cp437::shownText(answersFile) + " is far longer than any answers file"};
  try {
    const forms::Application application = answers::readKeyedText(text);
    process::holdEndings();  // the file appears whole or not at all
    const std::string fileName = appfile::writeApplicationFile(application);
    sayWritten(out, fileName);
    return {kExitWritten};
  } catch (const answers::KeyedAnswersRefused& refused) {
    return {kExitNotWritten, model::cp437::shownText(answersFile) + ": " + refused.what(),
            Words::kSentencesNothingWritten};
  } catch (const appfile::ApplicationFileError& error) {
    return {kExitNotWritten, error.what()};
  }
}

}  // namespace run
