#include "run/plain_run.h"

#include <langinfo.h>

#include <exception>
#include <string>
#include <string_view>

#include "appfile/application_file.h"
#include "console/signal_cleanup.h"
#include "console/terminal.h"
#include "forms/form_sequence.h"
#include "plain/page_questions.h"

namespace run {
namespace {

constexpr int kExitFailed = 1;

plain::InputCharset inputCharset() {
  return std::string_view(::nl_langinfo(CODESET)) == "UTF-8" ? plain::InputCharset::kUtf8
                                                             : plain::InputCharset::kBytes;
}

}  // namespace

int fillInLineByLine(std::FILE* in, std::FILE* out, std::FILE* err) {
  const cp437::Encoding encoding = console::localeEncoding();
  plain::AnswerLines lines(in);
  plain::Questions questions(lines, out, err, inputCharset());
  forms::Application application;
  console::takeEndingSignals();
  try {
    for (const forms::Page* page : forms::formPages())
      plain::askPage(questions, *page, application, encoding);
    console::holdEndingSignals();
    const std::string fileName = appfile::writeApplicationFile(application);
    std::fprintf(out, "\nApplication written to %s\n", fileName.c_str());
    return 0;
  } catch (const plain::Unanswered& error) {
    std::fflush(out);
    std::fprintf(err, "enrolvex: %s No application file was written.\n", error.what());
  } catch (const appfile::ApplicationFileError& error) {
    std::fflush(out);
    std::fprintf(err, "enrolvex: %s\n", error.what());
  } catch (const std::exception& error) {
    std::fflush(out);
    std::fprintf(err, "enrolvex: %s; no application file was written.\n", error.what());
  }
  return kExitFailed;
}

}  // namespace run
