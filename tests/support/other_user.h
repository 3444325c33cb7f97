// Files of another user, where a test makes them. Root gives a file it made
// to a user id no account has. A user cannot give a file away, so a file or a
// directory of the system's stands in: bound over the place in a user and
// mount namespace of the program's own, where root's files show as the
// overflow uid's (65534).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A file or directory of the system's seen at a place of the test's.
struct BoundOver {
  std::filesystem::path standIn;
  std::filesystem::path place;
};

// In the child, before it runs the program: a user and mount namespace of its
// own, the user's ids kept, with each bound over its place. Empty when done;
// else what failed.
std::string bindInNamespaceOfItsOwn(const std::vector<BoundOver>& binds);

class OtherUser {
 public:
  OtherUser();
  // Empty when files of another user can be made here; else why not.
  const std::string& unavailable() const { return unavailable_; }
  // Their uid as the program sees it.
  uid_t uid() const { return uid_; }
  // Gives the file or directory made at the path to the other user: root
  // changes its owner, a user adds the stand-in bound over it. Nothing when
  // unavailable.
  void give(const std::filesystem::path& path, std::vector<BoundOver>& binds) const;

 private:
  bool root_ = false;
  uid_t uid_ = 0;
  std::string unavailable_;
};

}  // namespace testing_support
