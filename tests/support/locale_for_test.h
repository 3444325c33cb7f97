// A test's character set: LC_CTYPE set for as long as this lives, then the
// one before given back, so that no other test reads in it.
#pragma once

#include <clocale>
#include <string>

namespace testing_support {

class LocaleForTest {
 public:
  // Whether the locale could be set: a test asserts it.
  explicit LocaleForTest(const char* locale)
      : before_(std::setlocale(LC_CTYPE, nullptr)),
        set_(std::setlocale(LC_CTYPE, locale) != nullptr) {}
  ~LocaleForTest() { std::setlocale(LC_CTYPE, before_.c_str()); }
  LocaleForTest(const LocaleForTest&) = delete;
  LocaleForTest& operator=(const LocaleForTest&) = delete;

  bool set() const { return set_; }

 private:
  std::string before_;
  bool set_;
};

}  // namespace testing_support
