#include "fixed_scripts.h"

namespace bench {
namespace {

// The same text for the peers, typed in runs that fit their fields.
constexpr std::string_view kPeerText = "Ann Nymous 12 Elm St Dunmere";
constexpr int kPeerKeys = 200;

}  // namespace

KeyScript enrolvexScript() {
  KeyScript script("Title");
  script.idle("title screen, any key").key("x").paints("Personal Information");
  script.idle("text field");
  script.typeWithSlip("Ann Nymous").enter().field("42").field("555").field("555").field("0142");
  script.typeWithSlip("12 Elm St.").enter().field("Dunmere").field("Westholm").field("K1A 0B1");
  script.field("sess").field("area").field("pack").paints("BBS Information [1/2]");
  script.typeWithSlip("The Byte Barn")
      .enter()
      .field("555")
      .field("555")
      .field("0199")
      .field("24 hours");
  script.typeWithSlip("Maximus").enter().field("3.01").field("Squish").field("1.11");
  script.typeWithSlip("Binkley").enter().field("2.60").field("07").field("15").field("93").field(
      "250");
  script.idle("selector");
  script.move(kRightKey).move(kLeftKey).move(kRightKey).enter();  // crash mail: No
  script.type("US Robotx").backspace(2).type("ics").enter();
  for (int i = 0; i < 5; ++i) script.move(kRightKey);  // speed: round to 1200
  script.move(kLeftKey).enter();                       // 16,800
  for (int protocol = 0; protocol < 6; ++protocol) script.toggle().move(kRightKey);
  script.enter().paints("BBS Information [2/2]");
  script.move(kRightKey).move(kLeftKey).move(kRightKey).enter();  // voice call
  script.enter();                                                 // other networks: Yes
  script.typeWithSlip("FidoNet").enter().field("1:123/456").field("Orbnet").backspace().enter();
  script.typeWithSlip("Retro Net")
      .enter()
      .field("7:1/2")
      .field("Alpha")
      .field("8:8/8")
      .field("Beta");
  script.field("9:9/9.1").paints("Miscellaneous");
  script.move(kUpKey).move(kDownKey).move(kUpKey).enter();  // help: I'M NEW
  script.move(kRightKey).enter();                           // not a hub
  script.key(kDownKey).paints("Final Note");                // any key
  script.field("Ab_1");
  return script;
}

KeyScript dialogScript() {
  KeyScript script("dialog --inputbox");
  script.idle("input box");
  for (int typed = 0; typed < kPeerKeys; typed += static_cast<int>(kPeerText.size()))
    script.type(kPeerText).backspace(static_cast<int>(kPeerText.size()));
  script.enter();
  return script;
}

KeyScript floorScript() {
  KeyScript script;
  script.idle("read()");
  for (int typed = 0; typed < kPeerKeys; typed += static_cast<int>(kPeerText.size()))
    script.type(kPeerText);
  script.enter();
  return script;
}

}  // namespace bench
