#include "run/starting_answers.h"

#include <algorithm>
#include <ctime>

#include "appfile/application_file.h"
#include "appfile/application_reader.h"
#include "draft/draft_text.h"
#include "forms/field_words.h"
#include "model/shown_text.h"
#include "process/outcome.h"
#include "run/plain_run.h"

namespace run {
namespace {

// Why there is nothing to resume.
std::string nothingToResume(const draft::DraftStore& draft,
                            const std::vector<std::string>& passedOver) {
  if (draft.directory().empty()) return "there is no kept draft to resume: " + draft.refusal();
  const std::string directory = model::cp437::shownText(draft.directory());
  if (!draft.refusal().empty())
    return "cannot take a draft from " + directory + ": " + draft.refusal();
  const std::string why = passedOver.empty() ? "" : ": " + forms::joined(passedOver, "; ");
  // None can be taken: those that cannot be read are named.
  const std::string unreadable = draft::keptDraftsNote(draft);
  return "there is no kept draft to resume in " + directory + why +
         (unreadable.empty() ? "" : "; " + unreadable);
}

// Which draft goes on: when it was saved and whose it is.
std::string resumingNote(const draft::KeptDraft& taken, const forms::Application& answers) {
  std::tm saved{};
  localtime_r(&taken.saved, &saved);
  const std::string whose =
      answers.realName.empty() ? ", which holds no name yet" : " of " + answers.realName;
  return "going on with the application saved on " + appfile::dateAndTime(saved) + whose;
}

// The newest draft that can be read, taken over, and said; one that cannot
// is set aside, and said, so that it never stands in the way of an older one.
// The run goes on at the first question not yet confirmed.
StartingAnswers resumed(draft::DraftStore& draft, std::FILE* err) {
  const auto path = [&draft](const std::string& name) {
    return model::cp437::shownText(draft.directory() + "/" + name);
  };
  const auto sayUnreadable = [&path, err](const draft::SetAside& cut, const char* after) {
    const std::string unreadable =
        "the draft " + path(cut.name) + " cannot be read (" + model::cp437::shownText(cut.damage);
    if (cut.aside.empty()) {
      process::tell(err, unreadable + "), nor set aside (" + cut.notMoved + ").");
      return;
    }
    process::tell(err, unreadable + "); it is set aside as " + model::cp437::shownText(cut.aside) +
                           after + ".");
  };
  for (;;) {
    const draft::Resumable found = draft.takeNewest();
    for (const draft::SetAside& cut : found.setAside) {
      const bool earlier = found.taken && found.taken->draft.name == cut.name;
      sayUnreadable(cut, earlier ? ", and the save before it goes on" : "");
    }
    if (!found.taken) throw StartRefused(nothingToResume(draft, found.passedOver));
    try {
      const draft::DraftAnswers kept = draft::readDraftText(found.taken->contents);
      if (!found.taken->notTakenOver.empty())
        process::tell(err, "the draft " + path(found.taken->draft.name) +
                               " cannot be taken over (" + found.taken->notTakenOver +
                               "); its answers are read where they are, and stay there.");
      process::tell(err, resumingNote(found.taken->draft, kept.application) + ".");
      return {kept.application, std::min(kept.next, forms::tagPosition()), kept.next};
    } catch (const answers::KeyedAnswersRefused& refused) {
      sayUnreadable(draft.setAside(found.taken->draft, refused.what()), "");
    }
  }
}

}  // namespace

StartingAnswers startingAnswers(const run::CommandLine& commandLine, draft::DraftStore& draft,
                                std::FILE* err) {
  if (commandLine.resume) return resumed(draft, err);
  StartingAnswers answers;
  if (commandLine.fromFile) {
    try {
      answers.application = appfile::readApplicationFile(*commandLine.fromFile);
    } catch (const std::runtime_error& error) {
      throw StartRefused(error.what());
    }
    answers.unansweredFrom =
        answers.application.fileTag.empty() ? forms::tagPosition() : forms::endPosition();
  }
  return answers;
}

void sayKeptDrafts(const run::CommandLine& commandLine, const draft::DraftStore& draft,
                   std::FILE* err) {
  if (commandLine.resume) return;
  if (const std::string kept = draft::keptDraftsNote(draft, kLineModeResume); !kept.empty())
    process::tell(err, kept + ".");
}

}  // namespace run
