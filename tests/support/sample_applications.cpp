/*
 * Fills a record by direct assignment, without running the walk, so a field not named here keeps
 * the value a new Application gives it.
 */
#include "support/sample_applications.h"

namespace testing_support {

forms::Application fullApplication() {
  forms::Application a;
  a.realName = "Dana Whitcombe";
  a.age = "42";
  a.voiceAreaCode = "555", a.voiceExchange = "867", a.voiceLine = "5309";
  a.mailingAddress = "1207 Larkspur Lane #4";
  a.city = "Port Aldous";
  a.provinceState = "New Calder";
  a.postalCode = "K7Q 2L9";
  a.sessionPassword = "tr33top", a.areaMgrPassword = "echo.92", a.packetPassword = "PKT#77";
  a.bbsName = "The Quiet Harbour";
  a.bbsAreaCode = "555", a.bbsExchange = "204", a.bbsLine = "1187";
  a.bbsHours = "24 hours 7 days";
  a.bbsSoftware = "HarbourBoard", a.bbsSoftwareVersion = "2.01wb";
  a.echomailProcessor = "EchoPack", a.echomailVersion = "1.11";
  a.frontEndMailer = "DialGate", a.frontEndVersion = "2.56";
  a.sinceMonth = "06", a.sinceDay = "14", a.sinceYear = "91";
  a.userCount = "1250";
  a.crashmail = false;
  a.modemBrand = "Kestrel";
  a.modemSpeed = forms::ModemSpeed::k14400;
  // With no argument, set() turns on every flag however many there are, so a protocol added later
  // is on as well.
  a.protocolFlags.set();
  a.notifyBy = forms::NotifyBy::kVoiceCall;
  // Names and addresses pair up by position, so "NorthStar" goes with "7:77/7.2"; change both
  // lists together.
  a.networkNames = {"ValleyNet", "Lakeshore Net", "NorthStar", "Tidewater", "Old Mill Net"};
  a.networkAddresses = {"12:300/1", "40:1/101", "7:77/7.2", "88:2/0", "3:640/12"};
  a.helpLevel = forms::HelpLevel::kFewQuestions;
  a.becomeHub = false;
  a.fileTag = "DANA";
  return a;
}

}  // namespace testing_support
