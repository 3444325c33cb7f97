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
#include "appfile/file_bytes.h"
#include "model/cp437.h"
#include "process/endings.h"

namespace appfile {

namespace {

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
  const auto line = [&out](const auto&... pieces) {
    ((out += pieces), ...);
    out += "\r\n";
  };
  const std::string rule(67, "─"_cp437.front());
  const std::string margin(26, ' ');

  line("     ┌"_cp437, rule, "┐"_cp437);
  line("     │"_cp437, margin, "K·E·L·T·O·R·I·A"_cp437, margin, "│"_cp437);
  line("     └"_cp437, rule, "┘"_cp437);
  line();
  line("Filled out on: ", dateAndTime(filledOut));
  line();
  line("* PERSONAL INFORMATION *");
  line();
  line("Name      : ", a.realName);
  line("Age       : ", a.age);
  line("Voice #   : (", a.voiceAreaCode, ") ", a.voiceExchange, "-", a.voiceLine);
  line("Address   : ", a.mailingAddress);
  line("City      : ", a.city);
  line("Province  : ", a.provinceState);
  line("Zipcode   : ", a.postalCode);
  line("Passwords : ");
  line(" ├ Session: "_cp437, a.sessionPassword);
  line(" ├ AreaMgr: "_cp437, a.areaMgrPassword);
  line(" └ Packet : "_cp437, a.packetPassword);
  line("* BBS INFORMATION *");
  line();
  line("BBS Name  : ", a.bbsName);
  line("Data #    : (", a.bbsAreaCode, ") ", a.bbsExchange, "-", a.bbsLine);
  line("Hours     : ", a.bbsHours);
  line("Software  : ", a.bbsSoftware, " v", a.bbsSoftwareVersion);
  line("EchoMail  : ", a.echomailProcessor, " v", a.echomailVersion);
  line("FrontEnd  : ", a.frontEndMailer, " v", a.frontEndVersion);
  line("Up Since  : ", a.sinceMonth, "/", a.sinceDay, "/", a.sinceYear);
  line("# of users: ", a.userCount);
  line("CrashMail : ", fileText(a.crashmail));
  line();
  line("* MODEM INFORMATION *");
  line();
  line("Modem Brand       : ", a.modemBrand);
  line("Speed             : ", fileText(a.modemSpeed));
  line("Modem Protocols   :");
  for (std::size_t i = 0; i < kProtocolNames.size(); ++i)
    if (a.protocolFlags.test(i)) line(" - ", kProtocolNames[i]);
  line("How do I tell him: ", fileText(a.notifyBy));
  line("Any other networks? ", fileText(a.otherNetworks));
  if (a.otherNetworks)
    for (std::size_t i = 0; i < a.networkNames.size(); ++i)
      line(a.networkNames[i], i == 0 ? " at address: " : " at Address: ", a.networkAddresses[i]);
  line("How much help: ", fileText(a.helpLevel));
  line("Become a Hub ? ", fileText(a.becomeHub));
  line("--- Enrolvex v1.00");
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
  process::removeOnEnding(process::Temporary::kApplicationFile, temporary.c_str());
  const int error = replaceWith(fd, temporary, target, bytes);
  if (error != 0) ::unlink(temporary.c_str());
  process::removeOnEnding(process::Temporary::kApplicationFile, nullptr);
  if (error != 0) fail(fileName, error);
  // The file is whole and in place; a failed sync is still said.
  if (const int syncError = syncDirectory(directory); syncError != 0) fail(fileName, syncError);
  return fileName;
}

}  // namespace appfile
