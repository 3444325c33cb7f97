#include "run/plain_run.h"

#include <langinfo.h>

#include <exception>
#include <string>
#include <string_view>

#include "appfile/application_file.h"
#include "draft/draft_text.h"
#include "forms/walk.h"
#include "model/cp437.h"
#include "plain/line_asker.h"
#include "plain/review.h"
#include "process/endings.h"
#include "process/outcome.h"
#include "run/exit_status.h"
#include "run/final_write.h"

namespace run {
namespace {

// Needs the locale to be set before; a codeset under any other name is read as bytes.
plain::InputCharset inputCharset() {
  return std::string_view(::nl_langinfo(CODESET)) == "UTF-8" ? plain::InputCharset::kUtf8
                                                             : plain::InputCharset::kBytes;
}

std::string lineModeNote(const draft::DraftStore& draft) {
  return draft::endingNote(draft, kLineModeResume);
}

// Line by line a save that fails is said at once, so that nobody types on
// believing the answers kept; once, until a save succeeds again.
forms::Confirmed keepingAndSaying(draft::DraftStore& draft, std::FILE* err) {
  return [&draft, keep = draft::keepingIn(draft, kLineModeResume), err](
             const forms::Application& answers, forms::Position next) {
    const bool failing = !draft.failure().empty();
    keep(answers, next);
    if (failing || draft.failure().empty()) return;
    process::tell(
        err, draft.failure() + (draft.kept() ? "; the answers before this one are kept." : "."));
  };
}

}  // namespace

process::Outcome fillInLineByLine(StartingAnswers start, draft::DraftStore& draft, std::FILE* in,
                                  std::FILE* out, std::FILE* err) {
  using Words = process::Outcome::Words;
  const model::cp437::Encoding encoding = model::cp437::localeEncoding();
  plain::AnswerLines lines(in);
  forms::Application& application = start.application;
  // A file of answers holds a line for every question from the usual start.
  const forms::Position from = lines.interactive() ? start.unansweredFrom : start.from;
  plain::LinePrompter prompter(lines, out, err, inputCharset());
  plain::LineAsker asker(prompter, encoding);
  // From a file of answers the file is their copy: no draft is kept.
  const forms::Confirmed keep =
      lines.interactive() ? keepingAndSaying(draft, err) : forms::Confirmed();
  process::setEndingNote(lineModeNote(draft));
  try {
    forms::walk(asker, application, keep, from);
    prompter.expectNoMoreAnswers();
    // Typed on a terminal, the answers are read back before they are written,
    // on request when every one of them was just asked.
    const plain::Listing listing = from == 0 ? plain::Listing::kOnRequest : plain::Listing::kFirst;
    if (lines.interactive() &&
        plain::review(prompter, asker, application, keep, listing) == plain::Reviewed::kLeave)
      return {kExitNotWritten, "left at the review", Words::kPhraseNothingWritten,
              lineModeNote(draft)};
    // On a terminal the tag is asked again: Enter tries once more.
    const std::string fileName =
        writeTheFile(asker, application, draft, keep, [&](std::string_view reason) {
          if (!reason.empty() && lines.interactive()) prompter.remark(reason);
          return lines.interactive();
        });
    std::fputs("\n", out);
    return sayWritten(out, fileName, draft::writtenNote(draft, kLineModeResume));
  } catch (const plain::Unanswered& error) {
    return {kExitNotWritten, error.what(), Words::kSentencesNothingWritten, lineModeNote(draft)};
  } catch (const appfile::ApplicationFileError& error) {
    return {kExitNotWritten, error.what(), Words::kReason, lineModeNote(draft)};
  } catch (const std::exception& error) {
    return {kExitNotWritten, error.what(), Words::kPhraseNothingWritten, lineModeNote(draft)};
  }
}

}  // namespace run
