// The kept draft: the answers confirmed so far, saved after each one in the
// user's state directory, so that no way a run ends loses them. It holds the
// passwords: the directory is the owner's alone (0700), the file too (0600).
//
// Each run keeps a draft of its own, so that two runs at the same time never
// write into one another's, and holds a lock on it while it runs. --resume
// takes over the most recently saved draft that no running program holds:
// it becomes the resuming run's draft, which goes on in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace draft {

// Where the drafts live: $XDG_STATE_HOME/enrolvex, or, when that is unset,
// empty or relative, $HOME/.local/state/enrolvex. With neither, no path and
// the reason.
struct StateDirectory {
  std::filesystem::path path;
  std::string problem;  // why there is no path
};
StateDirectory stateDirectory(const char* xdgStateHome, const char* home);
StateDirectory stateDirectoryFromEnvironment();

class DraftStore {
 public:
  explicit DraftStore(StateDirectory directory);
  ~DraftStore();
  DraftStore(const DraftStore&) = delete;
  DraftStore& operator=(const DraftStore&) = delete;

  // Replaces this run's draft with the contents, whole: a kill at any moment
  // leaves the old draft or the new one. A failure never stops the run; it
  // is remembered until a later save succeeds.
  void save(std::string_view contents);

  // After the application file has been written.
  void remove();

  // Takes over the most recently saved draft that no running program holds
  // and returns its contents; nothing when there is none.
  std::optional<std::string> takeNewest();

  // Whether a draft holds answers of this run, and why the last save failed
  // (empty when it did not).
  bool kept() const { return kept_; }
  const std::string& failure() const { return failure_; }
  const std::filesystem::path& directory() const { return directory_.path; }
  // Why there is no directory for drafts; empty when there is one.
  const std::string& unavailable() const { return directory_.problem; }
  const std::filesystem::path& file() const { return file_; }

 private:
  StateDirectory directory_;
  std::filesystem::path file_;  // this run's draft
  int held_ = -1;               // open and locked while the run goes on
  bool kept_ = false;
  std::string failure_;
};

}  // namespace draft
