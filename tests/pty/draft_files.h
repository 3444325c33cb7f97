// The files of the draft directory as the end-to-end tests read and plant
// them.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "forms/application.h"
#include "forms/questions.h"
#include "support/file_text.h"
#include "support/pty_session.h"

namespace pty_testing {

using testing_support::readFile;
using testing_support::withoutDate;

// The bytes of the first draft in the directory; empty when there is none.
std::string draftIn(const std::filesystem::path& directory);
// Its path, as the program names it; empty when there is none.
std::string draftPathIn(const std::filesystem::path& directory);

// The answers a draft's bytes hold, as keyed answer lines, to compare with
// keyedLines of the answers expected; or why the draft cannot be read.
std::string answersIn(const std::string& draft);
std::string keyedLines(const forms::Application& application);

// A draft of the answers as a save writes it, with its end line.
std::string savedDraft(const forms::Application& application, forms::Position next = 0);

// Writes a file there, mode 0600, saved at the given time.
void plantFile(const std::filesystem::path& path, const std::string& bytes, std::time_t saved);

// Starts the run, confirms a name on the Personal Information page, and
// ends the run with SIGTERM, so that its ending line says what became of it.
void answerANameThenTerminate(PtySession& session);

// "MM-DD-YYYY at HH:MM:SS" in local time, as the program says a date.
std::string dateText(std::time_t when);

}  // namespace pty_testing
