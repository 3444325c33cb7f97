// Every answer of one application, as typed or as chosen; empty at start.
#pragma once

#include <array>
#include <string>

namespace forms {

inline constexpr int kNetworkRows = 5;
inline constexpr int kProtocolCount = 6;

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
  std::string crashmail;
  std::string modemBrand;
  std::string modemSpeed;
  std::array<std::string, kProtocolCount> protocolFlags;  // v32, v32bis, v42, v42bis, MNP, PEP
  // BBS Information, page 2
  std::string notifyBy;
  std::string otherNetworks;
  std::array<std::string, kNetworkRows> networkNames;
  std::array<std::string, kNetworkRows> networkAddresses;
  // Miscellaneous
  std::string helpLevel;
  std::string becomeHub;
  // Final Note: only the file name uses it
  std::string fileTag;
};

}  // namespace forms
