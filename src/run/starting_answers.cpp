#include "run/starting_answers.h"

#include "appfile/application_reader.h"
#include "draft/draft_text.h"
#include "model/shown_text.h"

namespace run {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : std::string(between)) + part;
  return text;
}

// Why there is nothing to resume.
std::string nothingToResume(const draft::DraftStore& draft,
                            const std::vector<std::string>& passedOver) {
  if (draft.directory().empty()) return "there is no kept draft to resume: " + draft.refusal();
  const std::string directory = cp437::shownText(draft.directory());
  if (!draft.refusal().empty())
    return "cannot take a draft from " + directory + ": " + draft.refusal();
  const std::string why = passedOver.empty() ? "" : ": " + joined(passedOver, "; ");
  return "there is no kept draft to resume in " + directory + why;
}

// The newest draft that can be read, taken over; one that cannot is set
// aside, and said, so that it never stands in the way of an older one.
forms::Application resumed(draft::DraftStore& draft, std::FILE* err) {
  for (;;) {
    const draft::Resumable found = draft.takeNewest();
    if (!found.taken) throw StartRefused(nothingToResume(draft, found.passedOver));
    try {
      return draft::readDraftText(found.taken->contents);
    } catch (const appfile::ApplicationFileRefused& refused) {
      const std::string aside = draft.setAside(found.taken->draft);
      const std::string path = draft.directory() + "/" + found.taken->draft.name;
      std::fprintf(err, "enrolvex: the draft %s cannot be read (%s); it is set aside as %s.\n",
                   cp437::shownText(path).c_str(), refused.what(), cp437::shownText(aside).c_str());
    }
  }
}

}  // namespace

forms::Application startingAnswers(const command_line::CommandLine& commandLine,
                                   draft::DraftStore& draft, std::FILE* err) {
  if (commandLine.resume) return resumed(draft, err);
  forms::Application answers;
  if (commandLine.fromFile) {
    try {
      answers = appfile::readApplicationFile(*commandLine.fromFile);
    } catch (const std::runtime_error& error) {
      throw StartRefused(error.what());
    }
  }
  if (const std::string kept = draft::keptDraftsNote(draft); !kept.empty())
    std::fprintf(err, "enrolvex: %s.\n", kept.c_str());
  return answers;
}

}  // namespace run
