// libFuzzer target: any bytes as a draft (--resume), as they are and with
// an end line that matches them, so that the lines behind it are read too.
// What is taken and saved again is taken again as the same answers and the
// same position.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "answers/keyed_answers.h"
#include "draft/draft_end.h"
#include "draft/draft_text.h"
#include "reader_checks.h"

namespace {

void read(std::string_view text) {
  try {
    const draft::DraftAnswers taken = draft::readDraftText(text);
    const std::string saved =
        draft::withEndLine(draft::draftText(taken.application, taken.next, {}), 2);
    try {
      const draft::DraftAnswers again = draft::readDraftText(saved);
      if (again.next != taken.next ||
          answers::keyedText(again.application) != answers::keyedText(taken.application))
        fuzzing::fail("saved again, the draft reads otherwise:\n" + saved);
    } catch (const answers::KeyedAnswersRefused& refused) {
      fuzzing::fail(std::string("saved again, the draft is refused: ") + refused.what());
    }
  } catch (const answers::KeyedAnswersRefused& refused) {
    fuzzing::expectShowable(refused.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzzing::inLinearTime(size, [&] {
    read(text);
    std::string lines(text);
    if (!lines.empty() && !lines.ends_with('\n')) lines += '\n';
    read(draft::withEndLine(lines, 1));
  });
  return 0;
}
