// The keyed answers file: the template every key is listed in, an
// application's answers printed in that form and read back, and each way a
// file is refused, by its line and its key.
#include "answers/keyed_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "appfile/application_file.h"
#include "support/golden.h"
#include "support/sample_run.h"

namespace {

using testing_support::sampleAnswers;

// The file's bytes for the answers, with one date for every run.
std::string fileOf(const forms::Application& application) {
  return appfile::formatApplication(application, {});
}

TEST(KeyedAnswers, TheTemplateListsEveryKeyWithItsQuestionLengthAndSet) {
  testing_support::expectGolden(answers::keyedText({}), "answers_template.txt");
}

// Printed, then read back, the answers write the same file.
TEST(KeyedAnswers, PrintedAnswersReadBackAsTheSameApplication) {
  forms::Application noNetworks = sampleAnswers();
  noNetworks.otherNetworks = false;  // the table kept in the record, and in the keyed form
  for (const forms::Application& application : {sampleAnswers(), noNetworks}) {
    const forms::Application read = answers::readKeyedText(answers::keyedText(application));
    EXPECT_EQ(fileOf(read), fileOf(application));
    EXPECT_EQ(read.fileTag, application.fileTag);
  }
}

struct KeyedFile {
  const char* name;
  std::string text;
  // What reading it says: nothing when it is taken.
  std::optional<std::string> refusal;
};

void PrintTo(const KeyedFile& file, std::ostream* out) { *out << file.name; }

class KeyedFiles : public ::testing::TestWithParam<KeyedFile> {};

// A file taken gives the answers it names and, for every key it leaves
// out, the fresh record's.
TEST_P(KeyedFiles, AreTakenOrRefusedByLineAndKey) {
  const KeyedFile& file = GetParam();
  try {
    const forms::Application read = answers::readKeyedText(file.text);
    EXPECT_EQ(file.refusal, std::nullopt);
    forms::Application expected;
    expected.realName = " Ann  Nymous ";
    expected.modemSpeed = forms::ModemSpeed::k14400;
    expected.protocolFlags.set(forms::protocol::kV42).set(forms::protocol::kMnp);
    expected.fileTag = "Ab_1";
    EXPECT_EQ(fileOf(read), fileOf(expected));
    EXPECT_EQ(read.fileTag, "Ab_1");
  } catch (const answers::KeyedAnswersRefused& refused) {
    EXPECT_EQ(refused.what(), file.refusal);
  }
}

const std::string kAnswers =
    "real_name =  Ann  Nymous \n"  // the blanks after the first are the answer's
    "modem_speed = 14,400\n"
    "modem_protocols = MNP, v42\n"
    "tag = Ab_1\n";

INSTANTIATE_TEST_SUITE_P(
    Files, KeyedFiles,
    ::testing::Values(
        KeyedFile{"lf", kAnswers, std::nullopt},
        KeyedFile{"crlf",
                  "real_name =  Ann  Nymous \r\nmodem_speed = 14,400\r\n"
                  "modem_protocols = MNP, v42\r\ntag = Ab_1\r\n",
                  std::nullopt},
        KeyedFile{"byte_order_mark", "\xEF\xBB\xBF" + kAnswers, std::nullopt},
        KeyedFile{"no_final_line_end", kAnswers.substr(0, kAnswers.size() - 1), std::nullopt},
        KeyedFile{"comments_blank_lines_and_any_case",
                  "# my answers\n\n  # indented\nreal_name =  Ann  Nymous \n\t\n"
                  "modem_speed=14,400\nmodem_protocols = mnp,V42\n  tag  = Ab_1\n",
                  std::nullopt},
        KeyedFile{"stray_line", kAnswers + "Ab_1\n", "line 5: expected \"key = value\"."},
        KeyedFile{"missing_tag", "real_name = Ann\n",
                  "no line gives tag, the tag that names the file."},
        KeyedFile{"empty_tag", "tag =\n", "line 1, tag: Tag cannot be empty."},
        KeyedFile{"unknown_key", "realname = Ann\n",
                  "line 1, realname: no question has this key; enrolvex --answers-template "
                  "lists them."},
        KeyedFile{"a_wait_is_no_answer", "title.continue = x\n",
                  "line 1, title.continue: no question has this key; enrolvex "
                  "--answers-template lists them."},
        KeyedFile{"repeated_key", "tag = A\ncity = X\n# again\ncity = Y\n",
                  "line 4, city: given again, first on line 2."},
        KeyedFile{"untypable_value", "tag = A\nage = 4x\n",
                  "line 2, age: Your Age cannot hold the letter x (it takes digits, hyphens, "
                  "colons, slashes, backslashes and full stops)."},
        KeyedFile{"refused_password", "tag = A\nsession_password = pa!ss\n",
                  "line 2, session_password: Session Password holds a character it does not "
                  "take (it takes letters A to Z, digits, spaces, hyphens, colons, slashes, "
                  "backslashes, full stops, number signs and question marks)."},
        KeyedFile{"too_long", "tag = ABCDEF\n",
                  "line 1, tag: Tag takes up to 5 characters; the answer has 6."},
        KeyedFile{"unknown_option", "tag = A\ncrashmail = Maybe\n",
                  "line 2, crashmail: \"Maybe\" is none of Yes or No."},
        KeyedFile{"unknown_protocol", "tag = A\nmodem_protocols = v32, v34\n",
                  "line 2, modem_protocols: \"v34\" is none of v32, v32bis, v42, v42bis, MNP "
                  "or PEP."},
        KeyedFile{"network_after_no", "tag = A\nnetwork1.name = FidoNet\nother_networks = No\n",
                  "line 2, network1.name: not asked, as other_networks is No."},
        KeyedFile{"network_after_the_table_ended",
                  "tag = A\nnetwork1.name = FidoNet\nnetwork3.name = Orbnet\n",
                  "line 3, network3.name: not asked, as the table ends at network2.name, "
                  "which is empty."},
        KeyedFile{"empty_cells_past_the_table_are_no_answers",
                  kAnswers + "network1.name =\nnetwork3.name =\nnetwork3.address =\n",
                  std::nullopt}),
    [](const ::testing::TestParamInfo<KeyedFile>& file) { return file.param.name; });

}  // namespace
