// libFuzzer target: any bytes as an application file (--from,
// --print-answers). What is taken and written again is taken again as the
// same answers, and so are an editor's copies of it, with LF line ends and
// in UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "appfile/application_file.h"
#include "appfile/application_reader.h"
#include "model/cp437.h"
#include "reader_checks.h"

namespace {

std::string withLfEnds(std::string_view file) {
  std::string lf;
  for (std::size_t at = 0; at < file.size(); ++at)
    if (!(file[at] == '\r' && at + 1 < file.size() && file[at + 1] == '\n')) lf += file[at];
  return lf;
}

std::string inUtf8(std::string_view file) {
  std::string utf8;
  for (const char byte : file) {
    if (byte == '\r' || byte == '\n') {
      utf8 += byte;
    } else {
      model::cp437::appendUtf8(utf8, model::cp437::kUnicode[static_cast<unsigned char>(byte)]);
    }
  }
  return utf8;
}

void readBack(const forms::Application& taken) {
  const std::string written = appfile::formatApplication(taken, {});
  for (const std::string& copy :
       {written, withLfEnds(written), inUtf8(written), withLfEnds(inUtf8(written))}) {
    try {
      if (appfile::formatApplication(appfile::readApplication(copy), {}) != written)
        fuzzing::fail("written back, the answers read otherwise:\n" + copy);
    } catch (const appfile::ApplicationFileRefused& refused) {
      fuzzing::fail(std::string("written back, the file is refused: ") + refused.what());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::inLinearTime(size, [&] {
    try {
      readBack(appfile::readApplication(bytes));
    } catch (const appfile::ApplicationFileRefused& refused) {
      fuzzing::expectShowable(refused.what());
    }
  });
  return 0;
}
