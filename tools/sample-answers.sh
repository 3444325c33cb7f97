# shellcheck shell=bash
# The sample answers of the screen captures and pictures: the sample run of
# the tests, page by page as the program sample-keys of the test build prints
# it, each screen taken just before its last key.
#
# Sourced by tools/screen-captures and tools/screen-pictures, which define
#   press KEY...    keys by name: Enter, Right, Down, Space, or a letter
#   type_text TEXT  the characters of TEXT
#   settle TEXT     waits until the screen shows TEXT and has stopped changing
#   capture NAME TEXT  settles on TEXT, then saves the screen as NAME
# and call sample_answers with the path of sample-keys.

screen_names=(1-title 2-personal-information 3-bbs-information-1 4-bbs-information-2
  5-miscellaneous 6-final-note)

# One line of sample-keys: "type_text TEXT" or "press KEY".
sample_key() {
  local verb=$1 argument=$2
  case $verb in
    type_text) type_text "$argument" ;;
    press) press "$argument" ;;
  esac
}

# The keys of one page, the screen taken before the last of them.
sample_page() {
  local name=$1 wanted=$2
  shift 2
  local last=$(($# - 1)) i=0 line
  for line in "$@"; do
    [ "$i" -eq "$last" ] && capture "$name" "$wanted"
    sample_key "${line%% *}" "${line#* }"
    i=$((i + 1))
  done
}

sample_answers() {
  local sample_keys=$1 lines=() page=-1 wanted="" line
  mapfile -t lines < <("$sample_keys")
  [ "${#lines[@]}" -gt 0 ] || { echo "sample-answers: $sample_keys printed nothing" >&2; exit 1; }
  local keys=()
  for line in "${lines[@]}" page; do
    case $line in
      page)
        [ "$page" -ge 0 ] && sample_page "${screen_names[$page]}" "$wanted" "${keys[@]}"
        page=$((page + 1)) keys=()
        ;;
      settle\ *) wanted=${line#settle } ;;
      *) keys+=("$line") ;;
    esac
  done
  settle "Application written"
}
