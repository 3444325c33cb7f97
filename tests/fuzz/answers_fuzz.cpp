// libFuzzer target: any bytes as a keyed answers file (--answers), read as
// the file and as a draft's lines, which may leave out the tag. What is
// taken and written back is taken again as the same answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "answers/keyed_answers.h"
#include "reader_checks.h"

namespace {

void readBack(const forms::Application& taken, answers::Tag tag) {
  for (const answers::Comments comments : {answers::Comments::kWith, answers::Comments::kWithout}) {
    const std::string written = answers::keyedText(taken, comments);
    try {
      if (answers::keyedText(answers::readKeyedText(written, tag), comments) != written)
        fuzzing::fail("written back, the answers read otherwise:\n" + written);
    } catch (const answers::KeyedAnswersRefused& refused) {
      fuzzing::fail(std::string("written back, the answers are refused: ") + refused.what());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const answers::Tag tag : {answers::Tag::kRequired, answers::Tag::kMayBeEmpty}) {
    fuzzing::inLinearTime(size, [&] {
      try {
        readBack(answers::readKeyedText(text, tag), tag);
      } catch (const answers::KeyedAnswersRefused& refused) {
        fuzzing::expectShowable(refused.what());
      }
    });
  }
  return 0;
}
