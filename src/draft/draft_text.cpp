#include "draft/draft_text.h"

#include <memory>
#include <optional>

#include "answers/keyed_answers.h"
#include "appfile/application_file.h"
#include "draft/draft_end.h"
#include "forms/field_words.h"
#include "forms/form_sequence.h"
#include "model/shown_text.h"
#include "process/endings.h"

namespace draft {
namespace {

// The draft's own lines, comments of the keyed answers that follow them.
constexpr std::string_view kFirstLine = "# Enrolvex draft";
// The trailing space belongs to the label, so what is left after it is the bare value: "# Next:
// age" gives "age".
constexpr std::string_view kSavedLabel = "# Filled out on: ";
constexpr std::string_view kNextLabel = "# Next: ";

std::tm localTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

// The page a run that stopped now would go on at: that of the first
// question from the position that it would ask and that waits for more
// than a key; past the last page at the end.
std::size_t pageGoneOnAt(const forms::Application& application, forms::Position next) {
  const auto& list = forms::questions();
  while (next < list.size() &&
         (list[next].kind == forms::QuestionKind::kAnyKey || !forms::isAsked(application, next)))
    ++next;
  return next < list.size() ? list[next].page : forms::formPages().size();
}

// Never returning is what lets the reader use the key and the position right after their checks.
[[noreturn]] void refuse(int line, const std::string& what) {
  throw answers::KeyedAnswersRefused("line " + std::to_string(line) + ": " + what);
}

}  // namespace

std::string draftText(const forms::Application& application, forms::Position next,
                      const std::tm& saved) {
  std::string text(kFirstLine);
  text.append("\n").append(kSavedLabel).append(appfile::dateAndTime(saved)).append("\n");
  text.append(kNextLabel).append(forms::keyOf(next)).append("\n");
  return text + answers::keyedText(application, answers::Comments::kWithout);
}

DraftAnswers readDraftText(std::string_view text) {
  const EndCheck whole = checkEnd(text);
  if (!whole.whole()) throw answers::KeyedAnswersRefused(whole.damage);
  std::string_view rest = whole.lines;
  int number = 0;
  // The rest of the next line after the label, or nothing when it does not start so.
  const auto line = [&rest, &number](std::string_view label) -> std::optional<std::string_view> {
    ++number;
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos || !rest.starts_with(label)) return std::nullopt;
    const std::string_view after = rest.substr(label.size(), end - label.size());
    rest.remove_prefix(end + 1);
    return after;
  };
  const auto first = line(kFirstLine);
  if (!first || !first->empty()) refuse(1, "expected \"# Enrolvex draft\"");
  if (!line(kSavedLabel)) refuse(2, "expected \"# Filled out on: \" and the time of the save");
  const auto key = line(kNextLabel);
  if (!key) refuse(3, "expected \"# Next: \" and the key of a question");
  const std::optional<forms::Position> next = forms::positionOf(*key);
  if (!next)
    refuse(3, "no question has the key \"" +
                  model::cp437::shownValue(*key, model::cp437::Source::kCp437) + '"');
  return {answers::readKeyedText(whole.lines, answers::Tag::kMayBeEmpty), *next};
}

namespace {

// How the ending notes name files: the first by its path, the others in the
// same directory by their names.
std::string namedFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  names.reserve(paths.size());
  for (const std::string& path : paths)
    names.push_back(
        model::cp437::shownText(names.empty() ? path : path.substr(path.rfind('/') + 1)));
  return forms::wordList(names, "and") + (names.size() > 1 ? " beside it" : "");
}

// Files of the directory: one by its path, several by their names after it.
std::string filesIn(const std::string& directory, const std::vector<std::string>& names) {
  if (names.size() == 1) return model::cp437::shownText(directory + "/" + names.front());
  std::vector<std::string> shown;
  shown.reserve(names.size());
  for (const std::string& name : names) shown.push_back(model::cp437::shownText(name));
  return model::cp437::shownText(directory) + " as " + forms::wordList(shown, "and");
}

// The ending note of the store's state, with the files it keeps.
std::string note(const DraftStore& store, std::string_view resume,
                 const std::vector<std::string>& kept) {
  const std::string goOn = ": " + std::string(resume) + " continues.";
  if (!store.failure().empty() && !kept.empty())
    return " The last answers could not be kept: " + store.failure() +
           "; the earlier ones are kept in " + namedFiles(kept) + goOn;
  if (!store.failure().empty())
    return " The answers could not be kept: " + store.failure() +
           (store.lost() ? "; the draft of the earlier ones is no longer there." : ".");
  if (!kept.empty()) return " The answers are kept in " + namedFiles(kept) + goOn;
  return {};
}

}  // namespace

forms::Confirmed keepingIn(DraftStore& store, std::string_view resume) {
  struct Kept {
    std::optional<std::size_t> page;  // the run went on at after the last save
    std::string said;                 // what the note was made from
  };
  auto kept = std::make_shared<Kept>();
  return [&store, resume = std::string(resume), kept](const forms::Application& application,
                                                      forms::Position next) {
    const std::size_t page = pageGoneOnAt(application, next);
    // Before the first save, the page of the question before.
    const std::size_t before =
        kept->page.value_or(next == 0 ? page : forms::questions()[next - 1].page);
    kept->page = page;
    store.save(draftText(application, next, localTime(std::time(nullptr))),
               page != before ? DraftStore::Durability::kSynced : DraftStore::Durability::kWritten);
    // Made again only when it would say something else.
    const std::vector<std::string> files = store.keptFiles(DraftStore::Ending::kBySignal);
    std::string said = store.failure();
    if (!said.empty() && store.lost()) said += '\n';
    for (const std::string& file : files) said.append("\n").append(file);
    if (said == kept->said) return;
    kept->said = said;
    process::setEndingNote(note(store, resume, files));
  };
}

std::string endingNote(const DraftStore& store, std::string_view resume) {
  return note(store, resume, store.keptFiles(DraftStore::Ending::kByItself));
}

std::string keptDraftsNote(const DraftStore& store, std::string_view resume) {
  std::vector<std::string> notes;
  const std::vector<KeptDraft> kept = store.keptDrafts();
  if (!kept.empty()) {
    std::vector<std::string> files;
    for (const KeptDraft& draft : kept)
      files.insert(files.end(), draft.files.begin(), draft.files.end());
    const std::string newest = appfile::dateAndTime(localTime(kept.front().saved));
    const std::string where = " in " + filesIn(store.directory(), files);
    notes.push_back(kept.size() == 1 ? "an unfinished application of " + newest + " is kept" + where
                                     : std::to_string(kept.size()) +
                                           " unfinished applications are kept, the newest of " +
                                           newest + "," + where);
    notes.back() += ": " + std::string(resume) + " continues it";
  }
  for (const UnreadableDraft& draft : store.unreadableDrafts())
    notes.push_back("the draft " + model::cp437::shownText(store.directory() + "/" + draft.name) +
                    " cannot be read; the first run after " +
                    appfile::dateAndTime(localTime(draft.removedAfter)) + " removes it");
  return forms::joined(notes, "; ");
}

std::string writtenNote(const DraftStore& store, std::string_view resume) {
  const std::string kept = keptDraftsNote(store, resume);
  return kept.empty() ? kept : "; " + kept;
}

}  // namespace draft
