/*
 * Builds one complete record of answers and works out the input that would give it. typedAnswers
 * sends an Asker through the form walk: it looks up each wanted answer in the record, notes the
 * screen keys and the input line for it, and hands the answer back to the walk. sampleScreens
 * pairs the keys of one page with the screen that follows. The walk has to show a page before
 * asking on it, since keys go to the page opened last.
 */
#include "support/sample_run.h"

#include "forms/walk.h"
#include "widgets/selectors.h"

namespace testing_support {
namespace {

forms::Application sampleRecord() {
  forms::Application a;
  a.realName = "Ann Nymous";
  a.age = "42";
  a.voiceAreaCode = "555", a.voiceExchange = "555", a.voiceLine = "0142";
  a.mailingAddress = "12 Elm St.";
  a.city = "Dunmere";
  a.provinceState = "Westholm";
  a.postalCode = "K1A 0B1";
  a.sessionPassword = "sess", a.areaMgrPassword = "area", a.packetPassword = "pack";
  a.bbsName = "The Byte Barn";
  a.bbsAreaCode = "555", a.bbsExchange = "555", a.bbsLine = "0199";
  a.bbsHours = "24 hours";
  a.bbsSoftware = "Maximus", a.bbsSoftwareVersion = "3.01";
  a.echomailProcessor = "Squish", a.echomailVersion = "1.11";
  a.frontEndMailer = "Binkley", a.frontEndVersion = "2.60";
  a.sinceMonth = "07", a.sinceDay = "15", a.sinceYear = "93";
  a.userCount = "250";
  a.crashmail = false;
  a.modemBrand = "US Robotics";
  a.modemSpeed = forms::ModemSpeed::k16800;
  a.protocolFlags.set();
  a.notifyBy = forms::NotifyBy::kVoiceCall;
  a.otherNetworks = true;
  a.networkNames = {"FidoNet", "Orbnet", "Retro Net", "Alpha", "Beta"};
  a.networkAddresses = {"1:123/456", "", "7:1/2", "8:8/8", "9:9/9.1"};
  a.helpLevel = forms::HelpLevel::kNewToThis;
  a.becomeHub = false;
  a.fileTag = "Ab_1";
  return a;
}

// Gives the sample answers to the walk, noting the keys and lines that
// would have given them.
class Typist final : public forms::Asker {
 public:
  explicit Typist(const forms::Application& answers) : answers_(answers) {}

  TypedAnswers typed;

  void showPage(const forms::Page&, const forms::Application&) override {
    typed.screenKeys.emplace_back();
  }
  std::string askText(const forms::Question& question, std::string_view) override {
    const std::string& text = forms::textOf(answers_, question);
    // An empty answer is a bare Enter on the screens and an empty line, with no kText key.
    if (!text.empty()) press(SampleKey::kText, text);
    press(SampleKey::kEnter);
    typed.lines.push_back(text);
    return text;
  }
  std::size_t askChoice(const forms::Question&, const forms::ChoiceStep& step,
                        std::size_t current) override {
    const std::size_t count = step.selector->options.size();
    const std::size_t chosen = forms::chosenOption(answers_, step.answer);
    const bool vertical = step.selector->orientation == widgets::Orientation::kVertical;
    // The arrows go one way and wrap after the last option: of 3 options, from 2 to 0 is one
    // press. The chosen index must be below count, as the loop ends only on reaching it.
    for (std::size_t i = current; i != chosen; i = (i + 1) % count)
      press(vertical ? SampleKey::kDown : SampleKey::kRight);
    press(SampleKey::kEnter);
    // Lines count options from 1: moving from 0 to 2 gives "3".
    typed.lines.push_back(chosen == current ? "" : std::to_string(chosen + 1));
    return chosen;
  }
  std::vector<bool> askToggles(const forms::Question&, const forms::ToggleStep& step,
                               std::vector<bool> current) override {
    const forms::ProtocolFlags& flags = answers_.*step.answer;
    std::string numbers;
    // Space is pressed just where the state differs, but the line lists every toggle that ends up
    // on. From three off to on, off, on: Space, Right, Right, Space, Right, Enter, and the line "1
    // 3".
    for (std::size_t i = 0; i < current.size(); ++i) {
      if (current[i] != flags.test(i)) press(SampleKey::kSpace), current[i] = flags.test(i);
      if (current[i]) numbers += (numbers.empty() ? "" : " ") + std::to_string(i + 1);
      press(SampleKey::kRight);
    }
    press(SampleKey::kEnter);
    typed.lines.push_back(numbers);
    return current;
  }
  // A wait takes a key but adds no line.
  void waitForKey(const forms::AnyKeyStep&) override { press(SampleKey::kAnyKey); }

 private:
  void press(SampleKey::Kind kind, std::string text = {}) {
    typed.screenKeys.back().push_back({kind, std::move(text)});
  }

  const forms::Application& answers_;
};

}  // namespace

const forms::Application& sampleAnswers() {
  static const forms::Application record = sampleRecord();
  return record;
}

TypedAnswers typedAnswers(const forms::Application& answers) {
  Typist typist(answers);
  forms::Application fresh;
  forms::walk(typist, fresh);
  return std::move(typist.typed);
}

std::vector<SampleScreen> sampleScreens() {
  const char* const drawn[] = {
      "title", "personal", "bbs_screen1_drawn", "bbs_screen2_drawn", "misc_screen_drawn", "final"};
  const auto keys = typedAnswers(sampleAnswers()).screenKeys;
  std::vector<SampleScreen> screens = {{{}, drawn[0]}};
  // The last page's keys are left out, as no screen is listed after it: six pages give five steps,
  // ending on "final". More than six pages would need more names in drawn.
  for (std::size_t page = 0; page + 1 < keys.size(); ++page)
    screens.push_back({keys[page], drawn[page + 1]});
  return screens;
}

}  // namespace testing_support
