/*
 * Holds the application file's layout as a constant table, and the words its closed answers are
 * written with. The writer visits the entries first to last and appends what each kind of line
 * calls for, so the order here is the order in the file. Entries name answers by pointers to
 * members of Application, which lets one table serve any application. For a closed answer,
 * choiceTexts supplies the list of words and the chosen option's index picks one from it.
 */
#include "appfile/application_lines.h"

#include "appfile/answer_texts.h"
#include "model/cp437.h"

namespace appfile {
namespace {

using forms::Application;

// Labels, blanks and separators go into the file byte for byte, so a change here changes the
// format. Text outside ASCII needs the _cp437 suffix. In an AnswerLine the text after an answer is
// written even when that answer is empty: the parts 012, 345 and 6789 give "(012) 345-6789", three
// empty ones "() -". Parts left out of the braces have a null pointer, which the writer skips.
constexpr FileLine kLines[] = {
    FixedLine{"     ┌───────────────────────────────────────────────────────────────────┐"_cp437},
    FixedLine{"     │                          K·E·L·T·O·R·I·A                          │"_cp437},
    FixedLine{"     └───────────────────────────────────────────────────────────────────┘"_cp437},
    FixedLine{""},
    DateLine{"Filled out on: "},
    FixedLine{""},
    FixedLine{"* PERSONAL INFORMATION *"},
    FixedLine{""},
    AnswerLine{"Name      : ", {{{&Application::realName}}}},
    AnswerLine{"Age       : ", {{{&Application::age}}}},
    AnswerLine{"Voice #   : (",
               {{{&Application::voiceAreaCode, ") "},
                 {&Application::voiceExchange, "-"},
                 {&Application::voiceLine}}}},
    AnswerLine{"Address   : ", {{{&Application::mailingAddress}}}},
    AnswerLine{"City      : ", {{{&Application::city}}}},
    AnswerLine{"Province  : ", {{{&Application::provinceState}}}},
    AnswerLine{"Zipcode   : ", {{{&Application::postalCode}}}},
    FixedLine{"Passwords : "},
    AnswerLine{" ├ Session: "_cp437, {{{&Application::sessionPassword}}}},
    AnswerLine{" ├ AreaMgr: "_cp437, {{{&Application::areaMgrPassword}}}},
    AnswerLine{" └ Packet : "_cp437, {{{&Application::packetPassword}}}},
    FixedLine{"* BBS INFORMATION *"},
    FixedLine{""},
    AnswerLine{"BBS Name  : ", {{{&Application::bbsName}}}},
    AnswerLine{"Data #    : (",
               {{{&Application::bbsAreaCode, ") "},
                 {&Application::bbsExchange, "-"},
                 {&Application::bbsLine}}}},
    AnswerLine{"Hours     : ", {{{&Application::bbsHours}}}},
    AnswerLine{"Software  : ",
               {{{&Application::bbsSoftware, " v"}, {&Application::bbsSoftwareVersion}}}},
    AnswerLine{"EchoMail  : ",
               {{{&Application::echomailProcessor, " v"}, {&Application::echomailVersion}}}},
    AnswerLine{"FrontEnd  : ",
               {{{&Application::frontEndMailer, " v"}, {&Application::frontEndVersion}}}},
    AnswerLine{"Up Since  : ",
               {{{&Application::sinceMonth, "/"},
                 {&Application::sinceDay, "/"},
                 {&Application::sinceYear}}}},
    AnswerLine{"# of users: ", {{{&Application::userCount}}}},
    ChoiceLine{"CrashMail : ", &Application::crashmail},
    FixedLine{""},
    FixedLine{"* MODEM INFORMATION *"},
    FixedLine{""},
    AnswerLine{"Modem Brand       : ", {{{&Application::modemBrand}}}},
    ChoiceLine{"Speed             : ", &Application::modemSpeed},
    FixedLine{"Modem Protocols   :"},
    ProtocolLines{},
    ChoiceLine{"How do I tell him: ", &Application::notifyBy},
    ChoiceLine{"Any other networks? ", &Application::otherNetworks},
    NetworkLines{&Application::otherNetworks},
    ChoiceLine{"How much help: ", &Application::helpLevel},
    ChoiceLine{"Become a Hub ? ", &Application::becomeHub},
    FixedLine{"--- Enrolvex v1.00"},
};

// Yes stands first, and the option's index picks the word, so this order must stay that of the
// options.
constexpr std::string_view kYesNo[] = {fileText(true), fileText(false)};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const FileLine> applicationLines() { return kLines; }

std::span<const std::string_view> choiceTexts(const forms::ChoiceAnswer& answer) {
  // The type of the member decides, not which member it is, so all yes-or-no answers share one
  // list. A new type of closed answer in ChoiceAnswer needs its own overload, or std::visit does
  // not compile.
  struct Texts {
    std::span<const std::string_view> operator()(bool Application::*) const { return kYesNo; }
    std::span<const std::string_view> operator()(forms::ModemSpeed Application::*) const {
      return kSpeedTexts;
    }
    std::span<const std::string_view> operator()(forms::NotifyBy Application::*) const {
      return kNotifyTexts;
    }
    std::span<const std::string_view> operator()(forms::HelpLevel Application::*) const {
      return kHelpTexts;
    }
  };
  return std::visit(Texts{}, answer);
}

}  // namespace appfile
