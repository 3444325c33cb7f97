#include "run/answers_run.h"

#include <stdexcept>

#include "answers/keyed_answers.h"
#include "appfile/application_file.h"
#include "appfile/file_bytes.h"
#include "model/shown_text.h"
#include "process/endings.h"
#include "run/exit_status.h"

namespace run {
namespace {

// Far beyond the template with every answer at its width.
constexpr std::size_t kLongestAnswers = 1 << 20;

}  // namespace

int writeFromAnswers(const std::string& answersFile, std::FILE* out, std::FILE* err) {
  std::string text;
  try {
    text = appfile::readRegularFile(answersFile, kLongestAnswers);
  } catch (const std::runtime_error& error) {
    std::fprintf(err, "enrolvex: %s.\n", error.what());
    return kExitNotStarted;
  }
  if (text.size() > kLongestAnswers) {
    std::fprintf(err, "enrolvex: %s is far longer than any answers file.\n",
                 model::cp437::shownText(answersFile).c_str());
    return kExitNotStarted;
  }
  try {
    const forms::Application application = answers::readKeyedText(text);
    process::holdEndings();  // the file appears whole or not at all
    const std::string fileName = appfile::writeApplicationFile(application);
    std::fprintf(out, "Application written to %s\n", fileName.c_str());
    return kExitWritten;
  } catch (const answers::KeyedAnswersRefused& refused) {
    std::fprintf(err, "enrolvex: %s: %s No application file was written.\n",
                 model::cp437::shownText(answersFile).c_str(), refused.what());
  } catch (const appfile::ApplicationFileError& error) {
    std::fprintf(err, "enrolvex: %s.\n", error.what());
  }
  return kExitNotWritten;
}

}  // namespace run
