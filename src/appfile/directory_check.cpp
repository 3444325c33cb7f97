#include "appfile/directory_check.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <variant>

#include "appfile/application_file.h"
#include "appfile/file_bytes.h"
#include "forms/form_sequence.h"
#include "model/shown_text.h"
#include "process/endings.h"

namespace appfile {
namespace {

// The check file, removed should a signal end the run while it exists.
process::RemovedOnEnding gRemovedOnEnding;

// The directory as the user knows it; a removed working directory has no
// path of its own any more, but the kernel still remembers where it was.
std::string describe(const std::string& directory) {
  const std::unique_ptr<char, decltype(&std::free)> absolute(::realpath(directory.c_str(), nullptr),
                                                             &std::free);
  if (absolute) return model::cp437::shownText(absolute.get());
  char link[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/cwd", link, sizeof link - 1);
  if (directory == "." && length > 0)
    return model::cp437::shownText({link, static_cast<std::size_t>(length)});
  return model::cp437::shownText(directory);
}

void fill(std::string& answer, const widgets::FieldSpec& field) {
  answer.assign(static_cast<std::size_t>(field.width), field.allowed.front());
}

// 0 or the errno of the first step that failed.
int tryTemporaryFile(const std::string& directory) {
  std::string temporary = directory + "/.KE-check.XXXXXX";
  // Held, so that a signal never leaves the check's file behind.
  const process::EndingsHeld held;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  gRemovedOnEnding.set(temporary.c_str());
  int error = writeAll(fd, std::string(largestApplicationFile(), ' '));
  if (::close(fd) != 0 && error == 0) error = errno;
  if (::unlink(temporary.c_str()) != 0 && error == 0) error = errno;
  gRemovedOnEnding.set(nullptr);
  return error;
}

// Where a file can be made but never renamed nor removed, the check's file
// would stay, and the writer's too, with the passwords.
bool appendOnly(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  // Where the directory cannot be opened or its file system knows no such flags, the answer is
  // false, and the trial file decides.
  const bool found =
      fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
  if (fd >= 0) ::close(fd);
  return found;
}

}  // namespace

std::size_t largestApplicationFile() {
  forms::Application a;
  for (const forms::Page* page : forms::formPages()) {
    for (const forms::Step& step : page->steps) {
      if (const auto* text = std::get_if<forms::FieldStep>(&step))
        fill(a.*text->answer, text->field);
      if (const auto* toggle = std::get_if<forms::ToggleStep>(&step)) (a.*toggle->answer).set();
      if (const auto* table = std::get_if<forms::NetworksStep>(&step)) {
        for (auto& name : a.*table->names) fill(name, table->firstName);
        for (auto& address : a.*table->addresses) fill(address, table->firstAddress);
      }
    }
  }
  std::size_t largest = formatApplication(a, {}).size();
  // Tries the options of one choice at a time, leaving earlier choices at their longest. Before
  // each choice, largest is the size of the application as it stands. If that is 900 and the
  // options give 900, 905 and 903, largest becomes 905 and option 1 stays chosen.
  for (const forms::Page* page : forms::formPages()) {
    for (const forms::Step& step : page->steps) {
      const auto* choice = std::get_if<forms::ChoiceStep>(&step);
      if (choice == nullptr) continue;
      // Starts from the option already chosen, which is put back when no other makes the file
      // larger.
      std::size_t longest = forms::chosenOption(a, choice->answer);
      for (std::size_t option = 0; option < choice->selector->options.size(); ++option) {
        forms::choose(a, choice->answer, option);
        const std::size_t size = formatApplication(a, {}).size();
        if (size > largest) largest = size, longest = option;
      }
      forms::choose(a, choice->answer, longest);
    }
  }
  return largest;
}

std::optional<std::string> checkFileCanBeCreated(const std::string& directory) {
  if (appendOnly(directory))
    return "cannot write the application file in " + describe(directory) +
           ": the directory is append-only, so a file in it can never be replaced or removed";
  const int error = tryTemporaryFile(directory);
  if (error == 0) return std::nullopt;
  return "cannot create a file in " + describe(directory) + ": " + std::strerror(error);
}

}  // namespace appfile
