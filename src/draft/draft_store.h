// The kept draft: the answers confirmed so far, saved after each one in the
// user's state directory, so that no way a run ends loses them. It holds the
// passwords: the directory is the owner's alone (0700), the file too (0600),
// and no copy outlives its use: a draft untouched for 30 days, and a
// temporary file of a save no live run holds, go at the next start.
//
// Each run keeps a draft of its own, so that two runs at the same time never
// write into one another's, and holds a lock on it while it runs. --resume
// takes over the most recently saved draft that no running program holds:
// it becomes the resuming run's draft, which goes on in it.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draft/state_directory.h"

namespace draft {

// A draft --resume could take: its name in the directory and when it was
// last saved.
struct KeptDraft {
  std::string name;
  std::time_t saved = 0;
};

// A draft taken over, and why any newer one was not taken.
struct TakenDraft {
  std::string contents;
  KeptDraft draft;  // as it was before it was taken
};
struct Resumable {
  std::optional<TakenDraft> taken;
  std::vector<std::string> passedOver;  // "draft-... is held by the run with process 42"
};

class DraftStore {
 public:
  // Opens the directory when it is there; nothing is made yet.
  explicit DraftStore(StateDirectory directory);
  ~DraftStore();
  DraftStore(const DraftStore&) = delete;
  DraftStore& operator=(const DraftStore&) = delete;

  // At the start of a run: removes the drafts untouched for 30 days and the
  // temporary files that no live run holds.
  void tidy() const;

  // Replaces this run's draft with the contents, whole: a kill at any moment
  // leaves the old draft or the new one. A failure never stops the run; it
  // is remembered until a later save succeeds.
  void save(std::string_view contents);

  // After the application file has been written.
  void remove();

  // The drafts no running program holds, newest first.
  std::vector<KeptDraft> keptDrafts() const;

  // Takes over the most recently saved draft of the user's own that no
  // running program holds and returns its contents.
  Resumable takeNewest();
  // The draft just taken cannot be read: it is renamed to its old name with
  // ".unreadable" added, no longer this run's nor one to resume; that name.
  std::string setAside(const KeptDraft& taken);

  // Whether a draft holds answers of this run, and why the last save failed
  // (empty when it did not).
  bool kept() const { return kept_; }
  const std::string& failure() const { return failure_; }
  const std::string& directory() const { return directory_.path; }
  // Why the drafts there cannot be trusted or there is no directory for
  // them at all; empty when there is none to say.
  const std::string& refusal() const { return refusal_; }
  // This run's draft.
  std::string file() const { return directory_.path + "/" + name_; }

 private:
  bool openForSaving();
  int openSpare();
  void dropSpare();
  int replaceDraft(std::string_view contents);

  StateDirectory directory_;
  int directoryFd_ = -1;
  std::string refusal_;
  std::string name_;           // this run's draft in the directory
  std::string temporaryName_;  // the spare file, where each save is written first
  std::string temporaryPath_;  // the same, for a signal to remove
  int held_ = -1;              // open and locked while the run goes on
  int spare_ = -1;             // the same, under temporaryName_, or none
  bool kept_ = false;
  std::string failure_;
};

}  // namespace draft
