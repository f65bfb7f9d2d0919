// Outside bytes in messages: what is escaped, where long text is cut, and
// which bytes count as UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_bytes.h"

namespace {

TEST(TextBytes, QuotingEscapesWhatCouldDriveTheTerminal) {
  struct Case {
    // A std::string because one case holds a NUL byte in its middle, where a plain C string would
    // end.
    std::string text;
    const char* shown;
  };
  const Case cases[] = {
      {"SetMusic", "\"SetMusic\""},
      {"", "\"\""},
      {"\x1B[31mred", "\"\\x1b[31mred\""},
      {"\x1B]0;title\x07", "\"\\x1b]0;title\\x07\""},
      {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
      {std::string("nul\0!", 5), "\"nul\\x00!\""},
      {"del\x7F", "\"del\\x7f\""},
      {"c1 \xC2\x9B"
       "31m",
       "\"c1 \\u009b31m\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"\xC3\xA9t\xC3\xA9 \xE2\x80\xA6", "\"\xC3\xA9t\xC3\xA9 \xE2\x80\xA6\""},
      {"stray \xFF byte", "\"stray \\xff byte\""},
      {"cut \xE2\x82", "\"cut \\xe2\\x82\""},
      {"overlong \xC0\xAF", "\"overlong \\xc0\\xaf\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::QuoteForDisplay(c.text), c.shown);
  }
  // Without the quoting, quote marks pass through as they are and none are added around the text.
  EXPECT_EQ(engine::EscapeForDisplay("/tmp/\"a\"\xFF/\x1B"), "/tmp/\"a\"\\xff/\\x1b");
  EXPECT_EQ(engine::PathForDisplay("/tmp/mk\xFF"
                                   "save"),
            "/tmp/mk\\xffsave");
}

TEST(TextBytes, LongTextIsCutWithAnEllipsisAndItsLength) {
  const std::string huge(10'000'000, 'x');
  EXPECT_EQ(engine::QuoteForDisplay(huge),
            "\"" + std::string(engine::kShownTextLimit, 'x') + "\"... (10000000 bytes)");
  EXPECT_EQ(engine::EscapeForDisplay(huge, 3), "xxx... (10000000 bytes)");
  // Text exactly at the limit stays whole, with no ellipsis.
  EXPECT_EQ(engine::EscapeForDisplay("xxx", 3), "xxx");
  // Never inside a character or an escape.
  std::string accents;
  for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
  // Two accents fill 4 bytes and a third would need 6, over the limit of 5. The length given is
  // that of the whole input, 40 * 2.
  EXPECT_EQ(engine::QuoteForDisplay(accents, 5), "\"\xC3\xA9\xC3\xA9\"... (80 bytes)");
  // Each escape takes 4 characters, so two fit in 9 and a third would need 12. The limit counts
  // shown characters, the length input bytes.
  EXPECT_EQ(engine::QuoteForDisplay("\x1B\x1B\x1B", 9), "\"\\x1b\\x1b\"... (3 bytes)");
}

TEST(TextBytes, WhatCountsAsUtf8) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Rejected besides stray and cut-off bytes: overlong forms (C0 AF, E0 80 AF), a surrogate (ED A0
  // 80) and a value above U+10FFFF (F4 90 80 80).
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9", true},
      {"\xF0\x9F\x8F\x8E", true},
      {"\xEF\xBF\xBF", true},
      {"\xFF", false},
      {"\x80", false},
      {"\xC3", false},
      {"\xE2\x82", false},
      {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << engine::EscapeForDisplay(c.text);
  }
}

}  // namespace
