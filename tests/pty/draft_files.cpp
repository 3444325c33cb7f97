/*
 * Reads, builds and plants the drafts that the end-to-end tests compare. Bytes found in a draft
 * directory go through draftIn and then answersIn, which turns them into the same keyed text that
 * keyedLines makes of the expected answers, so a test compares two strings. The other way round,
 * savedDraft makes the bytes of a draft and plantFile puts them on disk with a chosen age.
 */
#include "pty/draft_files.h"

#include "answers/keyed_answers.h"
#include "draft/draft_end.h"
#include "draft/draft_text.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace pty_testing {

namespace fs = std::filesystem;

std::string draftIn(const fs::path& directory) {
  std::error_code none;  // not made before the first answer
  for (const auto& entry : fs::directory_iterator(directory, none)) {
    const std::string name = entry.path().filename().string();
    // A temporary file, named .draft- and so on, starts with a dot and does not match. With
    // several drafts the directory's own order, which is unspecified, decides which one is read.
    if (name.starts_with("draft-") && !name.ends_with(".unreadable")) return readFile(entry.path());
  }
  return {};
}

std::string draftPathIn(const fs::path& directory) {
  std::error_code none;
  for (const auto& entry : fs::directory_iterator(directory, none)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("draft-") && !name.ends_with(".unreadable")) return entry.path().string();
  }
  return {};
}

std::string answersIn(const std::string& draft) {
  try {
    return keyedLines(draft::readDraftText(draft).application);
  } catch (const answers::KeyedAnswersRefused& refused) {
    return std::string("the draft cannot be read: ") + refused.what();
  }
}

std::string keyedLines(const forms::Application& application) {
  return answers::keyedText(application, answers::Comments::kWithout);
}

std::string savedDraft(const forms::Application& application, forms::Position next) {
  return draft::withEndLine(draft::draftText(application, next, {}), 1);
}

void plantFile(const fs::path& path, const std::string& bytes, std::time_t saved) {
  // The unnamed stream is closed at the end of this statement, so its bytes are out before the
  // time is set below; a later write would set the time to now again.
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  const timespec times[2] = {{saved, 0}, {saved, 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    throw std::runtime_error("cannot set the time of " + path.string());
}

void answerANameThenTerminate(PtySession& session) {
  session.start();
  session.send("xAnn\r");
  const bool moved = session.waitFor([&] { return session.cursor() == Position{10, 28}; });
  EXPECT_TRUE(moved) << "the name was not confirmed";
  session.signal(SIGTERM);
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGTERM));
}

std::string dateText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m-%d-%Y at %H:%M:%S", &local);
  return text;
}

}  // namespace pty_testing
