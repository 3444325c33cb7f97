/*
 * Ends a run that writes an application: writeTheFile tries until the file is written or
 * sayFailure returns false, and sayWritten reports the name on out, with an outcome of its own
 * when that line is lost.
 */
#include "run/final_write.h"

#include <cerrno>
#include <cstring>

#include "appfile/application_file.h"
#include "process/endings.h"
#include "process/line_breaks.h"
#include "run/exit_status.h"

namespace run {

process::Outcome sayWritten(std::FILE* out, std::string_view fileName, std::string_view note) {
  const std::string line =
      process::wrapped("Application written to " + std::string(fileName) + std::string(note)) +
      "\n";
  if (std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fflush(out) == 0)
    return {kExitWritten};
  return {kExitOutputLost, std::string(fileName) +
                               " is written, but the line that says so is lost: cannot write to "
                               "standard output: " +
                               std::strerror(errno)};
}

std::string writeTheFile(forms::Asker& asker, forms::Application& application,
                         draft::DraftStore& draft, const forms::Confirmed& keep,
                         const SayWriteFailure& sayFailure) {
  for (;;) {
    process::holdEndings();
    draft.release();  // few descriptors held while the file is written
    try {
      std::string fileName = appfile::writeApplicationFile(application);
      // Reached only after the write has succeeded, so a failed one does not remove the draft.
      draft.remove();
      return fileName;
    } catch (const appfile::ApplicationFileError& error) {
      // The rethrow leaves the endings held; they are released only when the tag is asked again,
      // and the next pass holds them anew.
      if (!sayFailure(error.what())) throw;
      process::releaseEndings();
      forms::revisit(asker, application, forms::tagPosition(), keep);
      sayFailure("");
    }
  }
}

}  // namespace run
