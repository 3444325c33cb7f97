#include "draft/draft_text.h"

#include "appfile/application_file.h"
#include "appfile/application_reader.h"
#include "forms/questions.h"
#include "forms/typing.h"
#include "process/endings.h"

namespace draft {
namespace {

constexpr std::string_view kFirstLine = "Enrolvex draft\r\n";
constexpr std::string_view kTagLabel = "Tag: ";

std::tm localTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace

std::string draftText(const forms::Application& application, const std::tm& saved) {
  return std::string(kFirstLine) + std::string(kTagLabel) + application.fileTag + "\r\n" +
         appfile::formatApplication(application, saved);
}

forms::Application readDraftText(std::string_view text) {
  const auto refuse = [](int line, const std::string& what) {
    throw appfile::ApplicationFileRefused("line " + std::to_string(line) + ": " + what);
  };
  if (!text.starts_with(kFirstLine)) refuse(1, "expected \"Enrolvex draft\"");
  text.remove_prefix(kFirstLine.size());
  const std::size_t end = text.find("\r\n");
  if (!text.starts_with(kTagLabel) || end == std::string_view::npos)
    refuse(2, "expected \"Tag: \" and the tag");
  const std::string tag(text.substr(kTagLabel.size(), end - kTagLabel.size()));
  const console::FieldSpec& tagField = forms::fieldFor(&forms::Application::fileTag);
  if (!forms::checkTyping(tag, tagField.width, tagField.allowed).typable())
    refuse(2, "the tag cannot be typed");
  forms::Application application = appfile::readApplication(text.substr(end + 2), 3);
  application.fileTag = tag;
  return application;
}

forms::Confirmed keepingIn(DraftStore& store, std::string_view resume) {
  return [&store, resume = std::string(resume)](const forms::Application& application,
                                                forms::Position) {
    store.save(draftText(application, localTime(std::time(nullptr))));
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
