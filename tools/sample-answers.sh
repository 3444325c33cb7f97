# shellcheck shell=bash
# The sample answers of the screen captures and pictures: the keys typed on
# each of the six screens, and when each screen is taken.
#
# Sourced by tools/screen-captures and tools/screen-pictures, which define
#   press KEY...    keys by name: Enter, Left, Right, Down, Space, or a letter
#   type_text TEXT  the characters of TEXT
#   settle TEXT     waits until the screen shows TEXT and has stopped changing
#   capture NAME TEXT  settles on TEXT, then saves the screen as NAME

answer() { type_text "$1"; press Enter; }

sample_answers() {
  capture 1-title "Press any key"
  press x

  settle "Personal Information"
  for text in "Ann Nymous" 42 555 555 0142 "12 Elm St." Dunmere Westholm "K1A 0B1" sess area; do
    answer "$text"
  done
  type_text pack
  capture 2-personal-information "<****····>─┴"  # passwords show as stars
  press Enter

  settle "[1/2]"
  for text in "The Byte Barn" 555 555 0199 "24 hours" Maximus 3.01 Squish 1.11 Binkley 2.60 07 15 93 \
    250; do
    answer "$text"
  done
  press Right Enter                # crash mail: No
  answer "US Robotics"
  press Left Enter                 # speed: 16,800
  press Space Right Right Space    # v32 and v42 on
  capture 3-bbs-information-1 "US Robotics"
  press Enter

  settle "[2/2]"
  press Enter Enter                # netmail; other networks: Yes
  answer FidoNet
  answer 1:123/456
  answer "Retro Net"
  answer 7:1/2
  capture 4-bbs-information-2 "7:1/2"
  press Enter                      # an empty name ends the table

  settle "Miscellaneous"
  press Down Enter Right Enter     # a few questions; not a hub
  capture 5-miscellaneous "Press any key"
  press x

  settle "Final Note"
  type_text Byte
  capture 6-final-note Byte
  press Enter
  settle "Application written"
}
