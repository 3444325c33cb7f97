// Where the drafts live, and the directory opened so that only one of the
// user's own is ever trusted with the passwords: never a link, never one of
// another user or open to others, and nothing made in a directory of
// another user (root with a user's environment, as after `sudo -E`).
#pragma once

#include <cstddef>
#include <string>

namespace draft {

// $XDG_STATE_HOME/enrolvex, or, when that is unset, empty or relative,
// $HOME/.local/state/enrolvex. With neither, no path and the reason.
struct StateDirectory {
  std::string path;
  std::string problem;  // why there is no path
  // The part of the path that must be there already: the home directory,
  // which is never made; none (0) below $XDG_STATE_HOME.
  std::size_t existingPart = 0;
};
StateDirectory stateDirectory(const char* xdgStateHome, const char* home);
StateDirectory stateDirectoryFromEnvironment();

// The directory open for work through its descriptor, or why it cannot be
// used. A directory that is not there is no problem unless it was to be made.
struct OpenDirectory {
  int fd = -1;
  std::string problem;  // what follows "DIR: " in a message
};

// Opens the directory; with `make`, makes what is missing of it, mode 0700,
// each part only inside a directory of the user's own. The directory itself
// must be the user's, of mode 0700, and not a symbolic link.
OpenDirectory openStateDirectory(const StateDirectory& directory, bool make);

}  // namespace draft
