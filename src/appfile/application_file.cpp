#include "appfile/application_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "appfile/answer_texts.h"
#include "appfile/application_lines.h"
#include "appfile/file_bytes.h"
#include "model/cp437.h"
#include "process/endings.h"

namespace appfile {

namespace {

// The file being written, removed should a signal end the run before it
// is in place: it holds the passwords.
process::RemovedOnEnding gRemovedOnEnding;

[[noreturn]] void fail(const std::string& fileName, int error) {
  throw ApplicationFileError("Cannot write " + fileName + ": " + std::strerror(error));
}

// Fills a new temporary file and puts it in place of the target; 0 or the
// errno of the first step that failed.
int replaceWith(int fd, const std::string& temporary, const std::string& target,
                std::string_view bytes) {
  int error = writeAll(fd, bytes);
  // The file holds the passwords: owner only, whatever the umask.
  if (error == 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // An older file the user may not write is refused, not silently replaced.
  if (error == 0 && ::access(target.c_str(), W_OK) != 0 && errno != ENOENT) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  return error;
}

// The new name reaches the disk with its directory only: synced, the
// finished file survives a power cut. 0 or the errno of the failure.
int syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  return error == EINVAL ? 0 : error;  // a file system that cannot sync a directory
}

// Each kind of line as the record fills it, CR LF after each.
struct LineWriter {
  const forms::Application& a;
  const std::tm& filledOut;
  std::string& out;

  void line(const auto&... pieces) const {
    ((out += pieces), ...);
    out += "\r\n";
  }
  void operator()(const FixedLine& fixed) const { line(fixed.text); }
  void operator()(const DateLine& date) const { line(date.label, dateAndTime(filledOut)); }
  void operator()(const AnswerLine& answers) const {
    out += answers.label;
    for (const AnswerPart& part : answers.parts)
      if (part.answer != nullptr) out += a.*part.answer, out += part.after;
    line();
  }
  void operator()(const ChoiceLine& choice) const {
    line(choice.label, choiceTexts(choice.answer)[forms::chosenOption(a, choice.answer)]);
  }
  void operator()(const ProtocolLines&) const {
    for (std::size_t i = 0; i < kProtocolNames.size(); ++i)
      if (a.protocolFlags.test(i)) line(" - ", kProtocolNames[i]);
  }
  void operator()(const NetworkLines& networks) const {
    if (!(a.*networks.askedWhen)) return;
    for (std::size_t i = 0; i < a.networkNames.size(); ++i)
      line(a.networkNames[i], networkSeparator(i), a.networkAddresses[i]);
  }
};

}  // namespace

std::string dateAndTime(const std::tm& when) {
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, "%m-%d-%Y at %H:%M:%S", &when);
  return {text, length};
}

std::string applicationFileName(const forms::Application& application) {
  return "KE-" + application.fileTag + ".APP";
}

std::string formatApplication(const forms::Application& a, const std::tm& filledOut) {
  std::string out;
  for (const FileLine& fileLine : applicationLines())
    std::visit(LineWriter{a, filledOut, out}, fileLine);
  return out;
}

std::string writeApplicationFile(const forms::Application& application,
                                 const std::string& directory) {
  std::string fileName = applicationFileName(application);
  // One clock reading, so the date and the time belong to the same second.
  const std::time_t now = std::time(nullptr);
  std::tm filledOut{};
  localtime_r(&now, &filledOut);
  const std::string bytes = formatApplication(application, filledOut);

  const std::string target = directory + "/" + fileName;
  std::string temporary = directory + "/." + fileName + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) fail(fileName, errno);
  gRemovedOnEnding.set(temporary.c_str());
  const int error = replaceWith(fd, temporary, target, bytes);
  if (error != 0) ::unlink(temporary.c_str());
  gRemovedOnEnding.set(nullptr);
  if (error != 0) fail(fileName, error);
  // The file is whole and in place; a failed sync is still said.
  if (const int syncError = syncDirectory(directory); syncError != 0) fail(fileName, syncError);
  return fileName;
}

}  // namespace appfile
