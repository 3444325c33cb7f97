#include "run/final_write.h"

#include "appfile/application_file.h"
#include "process/endings.h"

namespace run {

std::string writeTheFile(forms::Asker& asker, forms::Application& application,
                         draft::DraftStore& draft, const forms::Confirmed& keep,
                         const SayWriteFailure& sayFailure) {
  for (;;) {
    process::holdEndings();
    try {
      std::string fileName = appfile::writeApplicationFile(application);
      draft.remove();
      return fileName;
    } catch (const appfile::ApplicationFileError& error) {
      if (!sayFailure(error.what())) throw;
      process::releaseEndings();
      forms::revisit(asker, application, forms::tagPosition(), keep);
      sayFailure("");
    }
  }
}

}  // namespace run
