// The settings file read from bytes and written back: what is not a settings
// file, and that writing what was read gives the same settings again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/core/settings_file.h"
#include "engine/core/text_bytes.h"

namespace {

// Feeds raw bytes to the settings parser and judges the result in three ways. Malformed input must
// give no value, a mixed list must be accepted or refused just as nlohmann::json does, and
// readable files must survive being parsed, written and parsed again. The functions take and
// return plain strings, so no sandbox or file on disk is involved. Raw bytes go through
// QuoteForDisplay before they appear in a failure message.
TEST(SettingsFile, BytesThatAreNoJsonObjectAreUnreadable) {
  const std::string cases[] = {
      "",
      "   ",
      "[]",
      "\"text\"",
      "7",
      "{",
      "{\"a\": 1,}",
      "{\"a\": 1} trailing",
      "{\"a\": 01}",
      "{\"a\": \"\xFF\"}",
      "{\"a\": 1} // comment",
      std::string(100'000, '['),
      "{\"a\": tru}",
      "{\"a\": -}",
      "{\"a\": 1.}",
      "{\"a\": .5}",
      "{\"a\": 1e}",
      "{\"a\": +1}",
      "{\"a\" 1}",
      "{1: 2}",
      "{\"a\": [1,]}",
      "{\"a\": [1 2]}",
      "{\"a\": {\"b\"}}",
      "{\"a\": [}",
      "{\"a\": \"\\x\"}",
      "{\"a\": \"\\u12\"}",
      "{\"a\": \"\\ud800\"}",
      "{\"a\": \"\\udc00\\ud800\"}",
      "{\"a\": \"raw\ttab\"}",
      "{\"a\": \"unclosed}",
      std::string("{\"a\": 1}\0", 9),
  };
  for (const std::string& bytes : cases) {
    EXPECT_FALSE(engine::ParseSettingsFile(bytes).has_value()) << engine::QuoteForDisplay(bytes);
  }
}

// The store reads every JSON object nlohmann::json reads, and every one it
// refuses, but for numbers too large for a double.
TEST(SettingsFile, ReadsTheJsonObjectsThatNlohmannReads) {
  // Good and bad inputs are mixed on purpose, such as an escaped surrogate pair beside a number
  // written 00, so agreement is tested in both directions.
  const std::string cases[] = {
      "{}",
      " {\"a\" : [ ] , \"b\" : { } } ",
      "{\"a\": \"\\ud83c\\udfce \\u0000 \\/ \\b\\f\\n\\r\\t\"}",
      "{\"a\": [0, -0, 0.5, -1.25e-3, 2E+10, 1e-400]}",
      "{\"a\": [true, false, null, [[[]]], {\"b\": {\"c\": []}}]}",
      "{\"a\": 00}",
      "{\"a\": [1] ]",
      "{\"\xC3\xA9\": \"\xF0\x9F\x8F\x8E\"}",
      "{\"a\": \"\xED\xA0\x80\"}",
      "{\"a\": truex}",
  };
  for (const std::string& bytes : cases) {
    // With exceptions turned off, a failed parse gives a discarded value, for which is_object() is
    // false. One comparison therefore covers both outcomes.
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    EXPECT_EQ(engine::ParseSettingsFile(bytes).has_value(), doc.is_object())
        << engine::QuoteForDisplay(bytes);
  }
  // Kept out of the list above because nlohmann::json refuses a number that overflows a double,
  // while the settings parser accepts the file.
  EXPECT_TRUE(engine::ParseSettingsFile("{\"a\": 1e400}").has_value());
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
  // Covers a leading byte order mark, odd spacing, 10,000 nested arrays, a repeated key and byte
  // strings.
  const std::string cases[] = {
      "{}",
      "\xEF\xBB\xBF{\"a\": 1}",
      " \r\n{ \"a\" :\t-0 , \"b\":\"\\\"}\\\\\" ,\"c\":[ ] }\n",
      "{\"deep\": " + std::string(10'000, '[') + std::string(10'000, ']') + "}",
      "{\"same\": 1, \"same\": \"last\"}",
      "{\"Volume\": 0.1, \"Level\": 3, \"Key\": \"abcd1234\", \"Flags\": [true, null]}",
      "{\"Path\": {\"bytes\": \"/tmp/mk\\\\xffsave\"}, \"NotBytes\": {\"bytes\": \"\\\\q\"}}",
      "{\"big\": 99999999999, \"huge\": 1e300, \"\\u00e9\": \"\\ud83c\\udfce\"}",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(engine::QuoteForDisplay(bytes));
    const std::optional<engine::SettingsValues> first = engine::ParseSettingsFile(bytes);
    ASSERT_TRUE(first.has_value());
    const std::string written = engine::WriteSettingsFile(*first);
    const std::optional<engine::SettingsValues> again = engine::ParseSettingsFile(written);
    ASSERT_TRUE(again.has_value()) << written;
    // Equal sizes together with the lookup of each key below mean that neither side has a key the
    // other lacks.
    ASSERT_EQ(again->size(), first->size());
    for (const auto& [key, value] : *first) {
      ASSERT_TRUE(again->count(key)) << key;
      EXPECT_EQ(again->at(key).content, value.content) << key;
      // The text is compared as well as the content, so a change of spelling fails even where the
      // value is equal.
      EXPECT_EQ(again->at(key).fileText, value.fileText) << key;
    }
    // The first writing may differ from the input in spacing, but a second one must repeat it byte
    // for byte.
    EXPECT_EQ(engine::WriteSettingsFile(*again), written);
  }
  // The later of two equal keys wins. The last member is a\\xff in the JSON text, which unescapes
  // to a\xff with one backslash, and the bytes form turns that into the letter a and the single
  // byte 0xFF.
  const auto read =
      engine::ParseSettingsFile("{\"same\": 1, \"same\": \"last\", \"Path\": {\"bytes\": \"a\\\\xff\"}}");
  EXPECT_EQ(std::get<std::string>(read->at("same").content), "last");
  EXPECT_EQ(std::get<std::string>(read->at("Path").content), "a\xFF");
}

}  // namespace
