// A text from outside the program as a message shows it, in each character
// set a locale may have: nothing in it ever reaches the terminal as a control.
#include "model/shown_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

struct Shown {
  const char* name;
  std::string text;
  model::cp437::Source source;
  const char* utf8;   // in a UTF-8 locale
  const char* ascii;  // in the C locale
};

TEST(ShownText, ControlsAndWhatHidesTextAreNamedInEveryLocale) {
  const Shown cases[] = {
      {"printable", "KE-ABC.APP", model::cp437::Source::kLocale, "KE-ABC.APP", "KE-ABC.APP"},
      {"controls", "a\tb\x1b[2J\x7f\x01", model::cp437::Source::kLocale,
       "a<Tab>b<Escape>[2J<Delete><Ctrl-A>", "a<Tab>b<Escape>[2J<Delete><Ctrl-A>"},
      {"a letter beyond ASCII", "caf\xc3\xa9", model::cp437::Source::kLocale, "caf\xc3\xa9",
       "caf<byte 0xC3><byte 0xA9>"},
      {"a C1 control", "\xc2\x9b", model::cp437::Source::kLocale, "<U+009B>",
       "<byte 0xC2><byte 0x9B>"},
      {"a right-to-left override",
       "a\xe2\x80\xae"
       "b",
       model::cp437::Source::kUtf8, "a<U+202E (right-to-left override)>b",
       "a<U+202E (right-to-left override)>b"},
      {"an overlong sequence", "\xc0\xaf", model::cp437::Source::kUtf8, "<byte 0xC0><byte 0xAF>",
       "<byte 0xC0><byte 0xAF>"},
      {"code page 437 glyphs", "\xc3\xc4", model::cp437::Source::kCp437, "\xe2\x94\x9c\xe2\x94\x80",
       "<U+251C><U+2500>"},
  };
  for (const char* locale : {"C.UTF-8", "C"}) {
    ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
    for (const Shown& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in " + locale);
      EXPECT_EQ(model::cp437::shownText(c.text, c.source),
                std::string(locale) == "C" ? c.ascii : c.utf8);
    }
  }
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
