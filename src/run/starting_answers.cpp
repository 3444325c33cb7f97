#include "run/starting_answers.h"

#include "appfile/application_reader.h"
#include "draft/draft_text.h"

namespace run {

forms::Application startingAnswers(const command_line::CommandLine& commandLine,
                                   draft::DraftStore& draft) {
  if (commandLine.fromFile) {
    try {
      return appfile::readApplicationFile(*commandLine.fromFile);
    } catch (const std::runtime_error& error) {
      throw StartRefused(error.what());
    }
  }
  if (!commandLine.resume) return {};
  const std::optional<std::string> kept = draft.takeNewest();
  if (!kept) {
    const std::string where = draft.directory().empty() ? ": " + draft.unavailable()
                                                        : " in " + draft.directory().string();
    throw StartRefused("there is no kept draft to resume" + where);
  }
  try {
    return draft::readDraftText(*kept);
  } catch (const appfile::ApplicationFileRefused& refused) {
    throw StartRefused("the draft " + draft.file().string() + " cannot be read: " + refused.what());
  }
}

}  // namespace run
