// How the application file spells the closed answers: each table is in the
// order of its enumeration.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "forms/application.h"

namespace appfile {

// The writer indexes these tables by an answer's enumerator and the reader casts the matching
// index back, so a new order or spelling changes how earlier files are read, or has them refused.
inline constexpr std::array<std::string_view, 5> kSpeedTexts = {"1200", "2400", "9600", "14,400",
                                                                "16,800"};
inline constexpr std::array<std::string_view, 2> kNotifyTexts = {"NETMAIL", "VOICE CALL"};
inline constexpr std::array<std::string_view, 3> kHelpTexts = {"ALL READY", "FEW QUESTIONS",
                                                               "I'M NEW"};
// The index is also the bit in protocolFlags; the reader tries each name once, in this order.
inline constexpr std::array<std::string_view, forms::kProtocolCount> kProtocolNames = {
    "v32", "v32bis", "v42", "v42bis", "MNP", "PEP"};

// The reader's yesOrNo compares with both results, so it follows a change here.
constexpr std::string_view fileText(bool yes) { return yes ? "Y" : "N"; }
// The enumerator must lie in 0 to 4: 3 gives "14,400".
constexpr std::string_view fileText(forms::ModemSpeed speed) {
  return kSpeedTexts[static_cast<std::size_t>(speed)];
}
constexpr std::string_view fileText(forms::NotifyBy notifyBy) {
  return kNotifyTexts[static_cast<std::size_t>(notifyBy)];
}
constexpr std::string_view fileText(forms::HelpLevel helpLevel) {
  return kHelpTexts[static_cast<std::size_t>(helpLevel)];
}

}  // namespace appfile
