// Every answer of one application, as typed or as chosen. A fresh record
// holds what a run yields when every question is confirmed at once: the
// empty texts and the first option of each choice.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>

namespace forms {

inline constexpr int kNetworkRows = 5;
inline constexpr std::size_t kProtocolCount = 6;

// The closed answers, each in the order of its options on the screen.
enum class ModemSpeed { k1200, k2400, k9600, k14400, k16800 };
enum class NotifyBy { kNetmail, kVoiceCall };
enum class HelpLevel { kAllReady, kFewQuestions, kNewToThis };

// The modem protocols, as positions in the set of flags.
namespace protocol {
enum Index : std::size_t { kV32, kV32bis, kV42, kV42bis, kMnp, kPep };
}
using ProtocolFlags = std::bitset<kProtocolCount>;

using NetworkTexts = std::array<std::string, kNetworkRows>;

struct Application {
  // Personal Information
  std::string realName, age;
  std::string voiceAreaCode, voiceExchange, voiceLine;
  std::string mailingAddress, city, provinceState, postalCode;
  std::string sessionPassword, areaMgrPassword, packetPassword;
  // BBS Information, page 1
  std::string bbsName;
  std::string bbsAreaCode, bbsExchange, bbsLine;
  std::string bbsHours;
  std::string bbsSoftware, bbsSoftwareVersion;
  std::string echomailProcessor, echomailVersion;
  std::string frontEndMailer, frontEndVersion;
  std::string sinceMonth, sinceDay, sinceYear;
  std::string userCount;
  bool crashmail = true;
  std::string modemBrand;
  ModemSpeed modemSpeed = ModemSpeed::k1200;
  ProtocolFlags protocolFlags;
  // BBS Information, page 2
  NotifyBy notifyBy = NotifyBy::kNetmail;
  bool otherNetworks = true;
  NetworkTexts networkNames;
  NetworkTexts networkAddresses;
  // Miscellaneous
  HelpLevel helpLevel = HelpLevel::kAllReady;
  bool becomeHub = true;
  // Final Note: only the file name uses it
  std::string fileTag;
};

}  // namespace forms
