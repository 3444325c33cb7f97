// What the draft promises on a power cut: every answer of a finished page
// was on the disk before the next page was shown. The cut is made after the
// run is killed, from what its syncs put on the disk (recorded by the
// preloaded tests/robustness/sync_snapshots.cpp): each file's bytes as last
// synced, or its bytes now cut back to that length, since the disk may
// have taken some of a later write; the names as now, or as the directory
// was last synced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "pty/draft_files.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace pty_testing {
namespace {

namespace fs = std::filesystem;

enum class Bytes { kAsSynced, kNowCutToTheSyncedLength };
enum class Names { kAsNow, kAsLastSynced };

struct Disk {
  std::map<ino_t, std::string> synced;  // each file's bytes at its last sync
  std::map<ino_t, std::string> names;   // the directory at its last sync
};

Disk readSnapshots(const fs::path& snapshots) {
  Disk disk;
  for (const auto& entry : fs::directory_iterator(snapshots)) {
    const std::string name = entry.path().filename().string();
    if (name == "names") {
      std::ifstream in(entry.path());
      ino_t inode = 0;
      for (std::string file; in >> inode >> file;) disk.names[inode] = file;
    } else if (!name.ends_with(".new")) {
      disk.synced[std::stoull(name)] = readFile(entry.path());
    }
  }
  return disk;
}

ino_t inodeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The directory as the disk holds it after the cut.
void cutPower(const fs::path& directory, const Disk& disk, Bytes bytes, Names names) {
  std::map<ino_t, std::string> files;  // what each file holds after the cut
  for (const auto& entry : fs::directory_iterator(directory)) {
    const ino_t inode = inodeOf(entry.path());
    const auto synced = disk.synced.find(inode);
    const std::size_t length = synced == disk.synced.end() ? 0 : synced->second.size();
    files[inode] = bytes == Bytes::kAsSynced ? (length == 0 ? "" : synced->second)
                                             : readFile(entry.path()).substr(0, length);
    if (names == Names::kAsNow) {
      std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << files[inode];
      files.erase(inode);
    }
  }
  if (names == Names::kAsNow) return;
  for (const auto& entry : fs::directory_iterator(directory)) fs::remove(entry.path());
  for (const auto& [inode, name] : disk.names)
    if (files.contains(inode)) std::ofstream(directory / name, std::ios::binary) << files[inode];
}

// Personal Information answered, then some of BBS Information [1/2].
std::string keysUpTo(int bbsAnswers) {
  std::string keys = "xAnn Nymous\r42\r" + std::string(7, '\r') + "s3c?\r\r\r";
  const char* const bbs[] = {"Byte Barn\r", "555\r", "123\r", "4567\r"};
  for (int i = 0; i < bbsAnswers; ++i) keys += bbs[i];
  return keys;
}

// The run killed after some answers of the next page, then the power cut
// in each way; on a file system without RENAME_EXCHANGE too, where two
// names are moved round through a third.
TEST(PowerCut, NoAnswerOfAFinishedPageIsLost) {
  for (int cut = 0; cut < 8; ++cut) {
    const bool exchange = (cut & 1) == 0;
    const Bytes bytes = (cut & 2) == 0 ? Bytes::kAsSynced : Bytes::kNowCutToTheSyncedLength;
    const Names names = (cut & 4) == 0 ? Names::kAsNow : Names::kAsLastSynced;
    for (int bbsAnswers = 0; bbsAnswers <= 4; ++bbsAnswers) {
      SCOPED_TRACE(
          std::string(exchange ? "" : "no RENAME_EXCHANGE, ") +
          (bytes == Bytes::kAsSynced ? "bytes as synced" : "bytes now, cut to the synced length") +
          (names == Names::kAsNow ? ", names as now" : ", names as last synced") + ", " +
          std::to_string(bbsAnswers) + " answers of the next page");
      const testing_support::TemporaryDirectory snapshots("enrolvex-snapshots");
      const testing_support::TemporaryDirectory state("enrolvex-state");
      const fs::path drafts = state.path() / "enrolvex";
      fs::create_directory(drafts);
      fs::permissions(drafts, fs::perms::owner_all);
      PtySession run({.stateHome = state.path(),
                      .environment = {"LD_PRELOAD=" ENROLVEX_SYNC_SNAPSHOTS_LIBRARY
                                      ":" ENROLVEX_FILE_SYSTEM_FAULTS_LIBRARY,
                                      exchange ? "ENROLVEX_NO_EXCHANGE" : "ENROLVEX_NO_EXCHANGE=1",
                                      "ENROLVEX_SNAPSHOTS=" + snapshots.path().string(),
                                      "ENROLVEX_SNAPSHOT_OF=" + fs::canonical(drafts).string(),
                                      "ASAN_OPTIONS=verify_asan_link_order=0"}});
      run.start();
      run.send(keysUpTo(bbsAnswers));
      const char* const next[] = {"bbs_name", "bbs_phone.area_code", "bbs_phone.exchange",
                                  "bbs_phone.line", "bbs_hours"};
      const std::string saved = "# Next: " + std::string(next[bbsAnswers]) + "\n";
      // Personal Information was finished once the next page is shown.
      ASSERT_TRUE(run.waitFor([&] {
        return run.text(7, 30, 21) == "BBS Information [1/2]" &&
               draftIn(drafts).find(saved) != std::string::npos;
      })) << draftIn(drafts);
      run.signal(SIGKILL);
      run.waitExit();
      cutPower(drafts, readSnapshots(snapshots.path()), bytes, names);

      PtySession resumed(
          {.arguments = {"--resume"}, .directory = run.directory(), .stateHome = state.path()});
      resumed.start();
      resumed.send(std::string(60, '\r') + "ABC\r");
      ASSERT_EQ(resumed.waitExit(), ExitStatus::exited(0)) << resumed.standardError();
      const std::string file = readFile(resumed.directory() / "KE-ABC.APP");
      EXPECT_NE(file.find("Name      : Ann Nymous\r\nAge       : 42\r\n"), std::string::npos)
          << file;
      EXPECT_NE(file.find("Session: s3c?\r\n"), std::string::npos) << file;
    }
  }
}

}  // namespace
}  // namespace pty_testing
