#include "draft/draft_text.h"

#include <optional>

#include "appfile/application_file.h"
#include "draft/answer_record.h"
#include "model/shown_text.h"
#include "process/endings.h"

namespace draft {
namespace {

constexpr std::string_view kFirstLine = "Enrolvex draft";
constexpr std::string_view kSavedLabel = "Filled out on: ";
constexpr std::string_view kNextLabel = "Next: ";
constexpr std::string_view kLineEnd = "\r\n";

std::tm localTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace

std::string draftText(const forms::Application& application, forms::Position next,
                      const std::tm& saved) {
  std::string text(kFirstLine);
  text.append(kLineEnd).append(kSavedLabel).append(appfile::dateAndTime(saved)).append(kLineEnd);
  text.append(kNextLabel).append(forms::keyOf(next)).append(kLineEnd);
  return text + answerRecord(application);
}

DraftAnswers readDraftText(std::string_view text) {
  int number = 0;
  const auto line = [&text, &number](std::string_view label, std::string_view expected) {
    ++number;
    const std::size_t end = text.find(kLineEnd);
    if (end == std::string_view::npos || !text.starts_with(label))
      throw RecordRefused("line " + std::to_string(number) + ": expected " + std::string(expected));
    const std::string_view rest = text.substr(label.size(), end - label.size());
    text.remove_prefix(end + kLineEnd.size());
    return rest;
  };
  if (!line(kFirstLine, "\"Enrolvex draft\"").empty())
    throw RecordRefused("line 1: expected \"Enrolvex draft\"");
  line(kSavedLabel, "\"Filled out on: \" and the time of the save");
  const std::string_view key = line(kNextLabel, "\"Next: \" and the key of a question");
  const std::optional<forms::Position> next = forms::positionOf(key);
  if (!next)
    throw RecordRefused("line 3: no question has the key \"" +
                        cp437::shownText(key, cp437::Source::kCp437) + '"');
  DraftAnswers answers{{}, *next};
  readAnswerRecord(text, answers.application, number + 1);
  return answers;
}

forms::Confirmed keepingIn(DraftStore& store, std::string_view resume) {
  return [&store, resume = std::string(resume)](const forms::Application& application,
                                                forms::Position next) {
    store.save(draftText(application, next, localTime(std::time(nullptr))));
    process::setEndingNote(endingNote(store, resume));
  };
}

std::string endingNote(const DraftStore& store, std::string_view resume) {
  if (!store.failure().empty() && store.kept())
    return " The last answers could not be kept: " + store.failure() +
           "; the earlier ones are kept: " + std::string(resume) + " continues.";
  if (!store.failure().empty()) return " The answers could not be kept: " + store.failure() + ".";
  if (store.kept()) return " The answers are kept: " + std::string(resume) + " continues.";
  return {};
}

std::string keptDraftsNote(const DraftStore& store) {
  const std::vector<KeptDraft> kept = store.keptDrafts();
  if (kept.empty()) return {};
  const std::string newest = appfile::dateAndTime(localTime(kept.front().saved));
  if (kept.size() == 1)
    return "an unfinished application of " + newest + " is kept: enrolvex --resume continues it";
  return std::to_string(kept.size()) + " unfinished applications are kept, the newest of " +
         newest + ": enrolvex --resume continues it";
}

std::string writtenNote(const DraftStore& store) {
  const std::string kept = keptDraftsNote(store);
  return kept.empty() ? kept : "; " + kept;
}

}  // namespace draft
