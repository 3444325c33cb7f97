// The end of every walk of the pages: the application file written, and a
// write that fails said and the tag asked again.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "draft/draft_store.h"
#include "forms/application.h"
#include "forms/walk.h"
#include "process/outcome.h"

namespace run {

// How a front end says that a write failed: the reason, then the empty text
// once the tag is answered again. False when the tag cannot be asked again,
// so that the failure ends the run.
using SayWriteFailure = std::function<bool(std::string_view reason)>;

// Writes the file, removes the draft and returns the file's name. The
// endings are held from just before the write to the end of the program:
// a signal never cuts the file short, nor says that a file in place was not
// written. A failed write is said and the tag asked again (Enter alone
// tries once more), until a write succeeds; where it cannot be asked, the
// appfile::ApplicationFileError ends the run.
// The line of a written file on out, "Application written to KE-T.APP"
// and the note after it, broken between words within the line width; the
// outcome of the run, which reports a line out could not take, the file
// written all the same.
process::Outcome sayWritten(std::FILE* out, std::string_view fileName, std::string_view note = {});

std::string writeTheFile(forms::Asker& asker, forms::Application& application,
                         draft::DraftStore& draft, const forms::Confirmed& keep,
                         const SayWriteFailure& sayFailure);

}  // namespace run
