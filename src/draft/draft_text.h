// What a draft holds: when it was saved, how far the run got (the key of
// the first question not yet confirmed) and every answer as typed, as the
// keyed answers hold them, so that --resume goes on where the run stopped
// with each answer as it was. Unlike the application file, which puts a
// text between answers that they may hold too (" v", "-", "/"), the keyed
// answers give back every answer exactly.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "answers/keyed_answers.h"
#include "draft/draft_store.h"
#include "forms/application.h"
#include "forms/questions.h"
#include "forms/walk.h"

namespace draft {

// The draft's lines; a save adds the end line (draft/draft_end.h).
std::string draftText(const forms::Application& application, forms::Position next,
                      const std::tm& saved);

// The answers of a draft and the position the run goes on from.
struct DraftAnswers {
  forms::Application application;
  forms::Position next = 0;
};
// The text as saved, with its end line. Throws answers::KeyedAnswersRefused
// naming the line, or saying why the draft is not whole.
DraftAnswers readDraftText(std::string_view text);

// What the walk tells after each answer: the answers saved as the run's
// draft, synced to the disk when the answer finishes a page, before the
// next page is shown, and the note an ending leaves saying whether they are
// kept and which command goes on.
forms::Confirmed keepingIn(DraftStore& store, std::string_view resume = "enrolvex --resume");

// What an ending other than a written file says of the answers: that they
// are kept and in which files, and how to go on, or why they could not be
// kept, and whether earlier ones are; nothing when there is nothing to
// keep. The command is the one that goes on.
std::string endingNote(const DraftStore& store, std::string_view resume = "enrolvex --resume");

// The drafts of other runs that --resume could take, with the files that
// hold them, for example "an unfinished application of 03-14-2026 at
// 09:26:53 is kept in /home/ann/.local/state/enrolvex/draft-...: enrolvex
// --resume continues it"; then each that cannot be read, set aside or
// not, and when it goes, after "; ". Empty when there is none. The command
// is the one that goes on.
std::string keptDraftsNote(const DraftStore& store, std::string_view resume = "enrolvex --resume");

// What the line of a written file adds: that note after "; ", or nothing.
std::string writtenNote(const DraftStore& store, std::string_view resume = "enrolvex --resume");

}  // namespace draft
