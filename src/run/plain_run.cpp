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
#include "run/exit_status.h"

namespace run {
namespace {

plain::InputCharset inputCharset() {
  return std::string_view(::nl_langinfo(CODESET)) == "UTF-8" ? plain::InputCharset::kUtf8
                                                             : plain::InputCharset::kBytes;
}

// How a line-mode run goes on from its draft.
constexpr std::string_view kResume = "enrolvex --plain --resume";

std::string lineModeNote(const draft::DraftStore& draft) {
  return draft::endingNote(draft, kResume);
}

// Line by line a save that fails is said at once, so that nobody types on
// believing the answers kept; once, until a save succeeds again.
forms::Confirmed keepingAndSaying(draft::DraftStore& draft, std::FILE* out, std::FILE* err) {
  return [&draft, keep = draft::keepingIn(draft, kResume), out, err](
             const forms::Application& answers, forms::Position next) {
    const bool failing = !draft.failure().empty();
    keep(answers, next);
    if (failing || draft.failure().empty()) return;
    std::fflush(out);
    std::fprintf(err, "enrolvex: %s%s\n", draft.failure().c_str(),
                 draft.kept() ? "; the answers before this one are kept." : ".");
  };
}

}  // namespace

int fillInLineByLine(forms::Application application, draft::DraftStore& draft, std::FILE* in,
                     std::FILE* out, std::FILE* err, forms::Position from) {
  const model::cp437::Encoding encoding = model::cp437::localeEncoding();
  plain::AnswerLines lines(in);
  plain::LinePrompter questions(lines, out, err, inputCharset());
  plain::LineAsker asker(questions, encoding);
  const forms::Confirmed keep = keepingAndSaying(draft, out, err);
  process::setEndingNote(lineModeNote(draft));
  try {
    forms::walk(asker, application, keep, from);
    questions.expectNoMoreAnswers();
    // Typed on a terminal, the answers are read back before they are written.
    if (lines.interactive() &&
        plain::review(questions, asker, application, keep) == plain::Reviewed::kLeave) {
      std::fprintf(err, "enrolvex: left at the review; no application file was written.%s\n",
                   lineModeNote(draft).c_str());
      return kExitNotWritten;
    }
    for (;;) {
      process::holdEndings();
      try {
        const std::string fileName = appfile::writeApplicationFile(application);
        draft.remove();
        std::fprintf(out, "\nApplication written to %s%s\n", fileName.c_str(),
                     draft::writtenNote(draft).c_str());
        return kExitWritten;
      } catch (const appfile::ApplicationFileError& error) {
        if (!lines.interactive()) throw;
        // On a terminal the tag is asked again: Enter tries once more.
        process::releaseEndings();
        questions.remark(error.what());
        forms::revisit(asker, application, forms::tagPosition(), keep);
      }
    }
  } catch (const plain::Unanswered& error) {
    std::fflush(out);
    std::fprintf(err, "enrolvex: %s No application file was written.%s\n", error.what(),
                 lineModeNote(draft).c_str());
  } catch (const appfile::ApplicationFileError& error) {
    std::fflush(out);
    std::fprintf(err, "enrolvex: %s.%s\n", error.what(), lineModeNote(draft).c_str());
  } catch (const std::exception& error) {
    std::fflush(out);
    std::fprintf(err, "enrolvex: %s; no application file was written.%s\n", error.what(),
                 lineModeNote(draft).c_str());
  }
  return kExitNotWritten;
}

}  // namespace run
