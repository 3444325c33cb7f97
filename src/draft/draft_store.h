// The kept draft: the answers confirmed so far, saved after each one in the
// user's state directory, so that no way a run ends loses them. It holds the
// passwords: the directory is the owner's alone (0700), the file too (0600),
// and no copy outlives its use: a draft untouched for 30 days goes at the
// next start, and so do the copies of earlier saves beside a whole draft
// that no live run holds.
//
// Each run keeps a draft of its own, so that two runs at the same time never
// write into one another's, and holds a lock on it while it runs. --resume
// takes over the most recently saved draft that no running program holds:
// it becomes the resuming run's draft, which goes on in it.
//
// Each save ends with a line that tells a whole draft from one cut short
// (draft/draft_end.h). Copies of earlier saves stay beside the draft while
// the run goes on: the save before, and the last one synced to the disk, so
// that a power cut loses no answer of a finished page; of a draft and its
// copies, --resume takes the newest whole save.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draft/state_directory.h"

namespace draft {

// A draft --resume could take: its name in the directory, when it was last
// saved, and every file that holds its answers: the draft, and the copies
// of earlier saves a run ended by a kill left beside it.
struct KeptDraft {
  std::string name;
  std::time_t saved = 0;
  std::vector<std::string> files;
};

// A draft that cannot be read: in place, or set aside under its name with
// ".unreadable" added; the first run after the time removes it.
struct UnreadableDraft {
  std::string name;
  std::time_t removedAfter = 0;
};

// A draft found cut or damaged and set aside: its name, why, and its new
// name; or, when it could not be renamed, why not.
struct SetAside {
  std::string name;
  std::string damage;
  std::string aside;
  std::string notMoved;
};

// A draft taken over, and why any newer one was not taken.
struct TakenDraft {
  std::string contents;
  KeptDraft draft;  // as it was before it was taken
  // Why it could not be renamed this run's, as on a read-only file system:
  // it is read where it is, and stays there; empty when it was taken over.
  std::string notTakenOver;
};
struct Resumable {
  std::optional<TakenDraft> taken;
  std::vector<std::string> passedOver;  // "draft-... is held by the run with process 42"
  std::vector<SetAside> setAside;       // the newest save of the draft taken, or of none
};

class DraftStore {
 public:
  // Opens the directory when it is there; nothing is made yet.
  explicit DraftStore(StateDirectory directory);
  ~DraftStore();
  DraftStore(const DraftStore&) = delete;
  DraftStore& operator=(const DraftStore&) = delete;

  // At the start of a run: removes the drafts untouched for 30 days, and
  // the copies of earlier saves that no live run holds beside a draft that
  // is whole and the newest of them.
  void tidy() const;

  // Replaces this run's draft with the lines and their end line, whole: a
  // kill at any moment leaves the old draft or the new one. A synced save is
  // on the disk when this returns, and so a crash of the system or a power
  // cut loses none of its answers. A failure never stops the run; it is
  // remembered until a later save succeeds.
  enum class Durability { kWritten, kSynced };
  void save(std::string_view lines, Durability durability = Durability::kWritten);

  // Before the application file is written: every descriptor let go of but
  // the lock on this run's draft, so that the write needs few (`ulimit -n
  // 5`); the next save opens what it needs again.
  void release();

  // After the application file has been written.
  void remove();

  // The drafts no running program holds that --resume can take, newest first.
  std::vector<KeptDraft> keptDrafts() const;
  // Those it cannot: set aside, or no save of them whole.
  std::vector<UnreadableDraft> unreadableDrafts() const;

  // Takes over the most recently saved draft of the user's own that no
  // running program holds and returns its contents: of its saves, the
  // newest whole one; a newest save cut short is set aside.
  Resumable takeNewest();
  // The draft just taken cannot be read, for the reason given: it is renamed
  // to its old name with ".unreadable" added, no longer this run's nor one
  // to resume.
  SetAside setAside(const KeptDraft& taken, const std::string& damage);

  // The files that hold this run's answers once it has ended, as paths: by
  // itself, the draft alone; by a signal, the synced copy beside it too
  // while the draft is newer than it; and the draft resumed when it could
  // not be taken over. A draft no longer where it was saved (its directory
  // removed or replaced) is not one of them.
  enum class Ending { kByItself, kBySignal };
  std::vector<std::string> keptFiles(Ending ending) const;
  // Whether a draft holds answers of this run; whether its draft is no
  // longer where it was saved; and why the last save failed (empty when it
  // did not).
  bool kept() const { return !keptFiles(Ending::kByItself).empty(); }
  bool lost() const { return ownDraft_ && !stillThere(name_, draft_); }
  const std::string& failure() const { return failure_; }
  const std::string& directory() const { return directory_.path; }
  // Why the drafts there cannot be trusted or there is no directory for
  // them at all; empty when there is none to say.
  const std::string& refusal() const { return refusal_; }
  // This run's draft.
  std::string file() const { return directory_.path + "/" + name_; }

 private:
  bool openDirectory(bool make, std::string* problem = nullptr) const;
  void closeFile(int& fd) const;
  void closeFiles() const;
  void letGoOfTheLock();
  // A file as the directory held it when it was saved or taken.
  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
  };
  bool stillThere(const std::string& name, FileId id) const;
  std::string spareName() const;
  std::string syncedName() const;
  void removeCopies() const;
  int openCopy(const std::string& name);
  int swap(const std::string& a, const std::string& b);
  int replaceDraft(std::string_view contents, Durability durability);

  StateDirectory directory_;
  // Kept open from one save to the next: the directory, and this run's
  // files by their present names (-1 when not open).
  mutable int directoryFd_ = -1;
  mutable FileId trusted_;  // the directory as it was when found trustworthy
  mutable int draftFd_ = -1;
  mutable int spareFd_ = -1;
  mutable int syncedFd_ = -1;
  std::string refusal_;
  std::string name_;  // this run's draft in the directory
  int held_ = -1;     // a file of its saves, locked while the run goes on; may be one of those
  std::string makingPath_;      // a file of its saves being made, for a signal to remove
  unsigned long saves_ = 0;     // the number of the last save
  bool syncedInDraft_ = false;  // the draft is the last save synced to the disk
  bool syncedCopy_ = false;     // the synced copy is, the draft being newer
  bool ownDraft_ = false;       // this run's draft is there, under its name
  FileId draft_;                // and which file it is
  std::string resumedFrom_;     // the draft resumed, when it could not be taken over
  FileId resumed_;
  std::string failure_;
};

}  // namespace draft
