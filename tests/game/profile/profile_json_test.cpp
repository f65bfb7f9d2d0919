/*
 * Pins down how profile values turn into JSON text and back. The number tests feed single literals
 * through ReadMember, the writer tests compare exact output or parse it again, and the reader
 * tests cover what is refused and with which error. Several expectations lean on one rule: a
 * literal with a fraction or an exponent is a float and other numbers are integers, so a float
 * written without either changes kind on the way back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "game/profile/profile_json.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using game::ParseProfileJson;
using game::ProfileDictionary;
using game::ProfileList;
using game::ProfileValue;
using game::WriteProfileJson;

// Wraps the literal as {"v":literal}, since a bare number is not accepted as a profile. A failed
// parse is recorded without ending the test, and the "<absent>" string then stands in for the
// value so that no empty optional is read.
ProfileValue ReadMember(const std::string& literal) {
  auto parsed = ParseProfileJson("{\"v\":" + literal + "}");
  EXPECT_TRUE(parsed.has_value()) << literal;
  if (!parsed || !parsed->contains("v")) return ProfileValue("<absent>");
  return parsed->at("v");
}

struct NumberCase {
  const char* literal;
  ProfileValue expected;
};

TEST(ProfileJsonNumbers, IntegersAndFloatsStayApart) {
  // A number that does not fit becomes 0 of its own kind: 2147483648 is one past the largest int
  // and gives the integer 0, while 1e50 gives the float 0.
  const NumberCase cases[] = {
      {"7", ProfileValue(7)},
      {"-7", ProfileValue(-7)},
      {"2147483647", ProfileValue(std::numeric_limits<int>::max())},
      {"-2147483648", ProfileValue(std::numeric_limits<int>::min())},
      {"2147483648", ProfileValue(0)},  // does not fit: 0
      {"-2147483649", ProfileValue(0)},
      {"18446744073709551615", ProfileValue(0)},
      {"123456789012345678901234567890", ProfileValue(0)},
      {"1.0", ProfileValue(1.0f)},
      {"0.1", ProfileValue(0.1f)},
      {"-2.5", ProfileValue(-2.5f)},
      // An exponent marks a float too: the writer emits 1e+20 for large floats.
      {"1e+20", ProfileValue(1e20f)},
      {"1E-7", ProfileValue(1e-7f)},
      {"1e50", ProfileValue(0.0f)},  // out of float range: 0
      {"true", ProfileValue(true)},
      {"\"12\"", ProfileValue("12")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadMember(c.literal), c.expected) << c.literal;
  }
}

// The midpoint is 1.000000059604644775..., and the literal lies about 2.5e-17 above it. That is
// less than half the step between doubles there (about 1.1e-16), so a double cannot hold the
// difference, and the tie would then go to the even neighbour, 1.
TEST(ProfileJsonNumbers, FloatIsTheNearestToItsLiteral) {
  // Just above the midpoint between 1 and the next float: through a double it
  // would round to the midpoint first and then down to 1.
  EXPECT_EQ(ReadMember("1.0000000596046448").AsFloat(), std::nextafter(1.0f, 2.0f));
}

TEST(ProfileJsonWriter, CompactSortedAndShortestFloats) {
  // Jewel is listed before Coin, and SoundVolume before Big, so that the sorted output does not
  // merely echo the order given here.
  ProfileDictionary item{{"Jewel", ProfileValue(20)}, {"Coin", ProfileValue(500)}};
  ProfileDictionary profile{{"Item", ProfileValue(item)},
                            {"SoundVolume", ProfileValue(1.0f)},
                            {"MusicVolume", ProfileValue(0.1f)},
                            {"Big", ProfileValue(1e20f)},
                            {"IsNewPlayer", ProfileValue(true)},
                            {"Name", ProfileValue("Kart")},
                            {"Empty", ProfileValue(ProfileDictionary{})}};
  EXPECT_EQ(WriteProfileJson(profile),
            R"({"Big":1e+20,"Empty":{},"IsNewPlayer":true,"Item":{"Coin":500,"Jewel":20},)"
            R"("MusicVolume":0.1,"Name":"Kart","SoundVolume":1})");
}

TEST(ProfileJsonWriter, EveryFloatReadsBackBitForBit) {
  // Includes the largest float, the smallest normal one and the smallest subnormal (1e-45).
  // 3.4028235e38 is a whole number too big for an int: it survives because it is written with an
  // exponent, as bare digits would be read as an integer that does not fit and become 0.
  const float samples[] = {0.1f,   1.0f / 3.0f, 123456.78f,  3.4028235e38f, 1.17549435e-38f,
                           1e-45f, -0.75f,      16777215.0f, 2.5e-10f,      100000000.0f};
  for (float sample : samples) {
    const auto back = ParseProfileJson(WriteProfileJson({{"f", ProfileValue(sample)}}));
    ASSERT_TRUE(back.has_value());
    const ProfileValue& value = back->at("f");
    // Integral floats come back as integers, as the number rule says; the value is the same.
    const float read = value.IsInt() ? static_cast<float>(value.AsInt()) : value.AsFloat();
    // Comparing bits is stricter than ==, which treats 0 and -0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(sample)) << sample;
  }
  // 1.0 is written "1" and so reads back as the integer 1.
  EXPECT_EQ(ParseProfileJson(WriteProfileJson({{"f", ProfileValue(1.0f)}}))->at("f"), ProfileValue(1));
}

// JSON has no literal for infinity or NaN, so both are written as 0 and the original value is
// lost.
TEST(ProfileJsonWriter, NonFiniteFloatsStayValidJson) {
  const ProfileDictionary profile{{"a", ProfileValue(std::numeric_limits<float>::infinity())},
                                  {"b", ProfileValue(std::numeric_limits<float>::quiet_NaN())}};
  EXPECT_EQ(WriteProfileJson(profile), R"({"a":0,"b":0})");
}

TEST(ProfileJsonWriter, StringsAreEscapedAndSurviveARoundTrip) {
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and \x9Fe would be one escape.
  const std::string tricky =
      "say \"hi\"\\ \n\t\x01 Stra\xC3\x9F"
      "e \xE9\xBE\x99";
  const ProfileDictionary profile{{"k\"ey", ProfileValue(tricky)}};
  const std::string text = WriteProfileJson(profile);
  // The line break inside the string has to appear as an escape, which keeps the compact text on a
  // single line.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(ParseProfileJson(text), profile);

  // Bytes that are not UTF-8 (from outside input) are replaced rather than making the profile unsavable.
  const auto repaired = ParseProfileJson(WriteProfileJson({{"s", ProfileValue("a\xFF"
                                                                              "b")}}));
  // The one stray byte 0xFF comes back as the three bytes EF BF BD, the UTF-8 form of the
  // replacement character U+FFFD.
  ASSERT_TRUE(repaired.has_value());
  EXPECT_EQ(repaired->at("s").AsString(),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(ProfileJsonWriter, EveryStringIsWrittenAsNlohmannWritesIt) {
  // Plain text at the edges of printable ASCII, and text that needs escapes.
  const std::string texts[] = {"",
                               " ~",
                               "2026-12-25 09:03:59",
                               "\x1f",
                               "\x7f",
                               "a\"b",
                               "a\\b",
                               "tab\tend",
                               "Stra\xC3\x9F"
                               "e",
                               "bad\xFF"};
  for (const std::string& text : texts) {
    // Indent -1 gives compact output, false leaves UTF-8 text unescaped, and the replace handler
    // is needed for "bad\xFF", on which the default handler would throw.
    const std::string expected =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    EXPECT_EQ(WriteProfileJson({{"s", ProfileValue(text)}}), "{\"s\":" + expected + "}") << text;
  }
}

TEST(ProfileJsonReader, OnlyObjectsAreProfiles) {
  for (const char* text : {"null", "[]", "[{\"a\":1}]", "7", "\"text\"", "", "{\"a\":", "{} trailing"}) {
    // Declared inside the loop so that a message left by an earlier text cannot satisfy the check
    // for this one.
    std::string error;
    EXPECT_FALSE(ParseProfileJson(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ProfileJsonReader, NullsAndArraysAreKeptAndWrittenBack) {
  // The texts are compact with their keys already sorted, so the output can be compared as a
  // string. The float is 2.5 because 2.0 would be written back as 2.
  const char* texts[] = {
      R"({"a":null})",
      R"({"b":[1,{"x":2},[3],null,"s",true,2.5]})",
      R"({"c":{"d":null,"e":1}})",
      R"({"empty":[],"nested":[[[]]]})",
  };
  for (const char* text : texts) {
    const auto parsed = ParseProfileJson(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(WriteProfileJson(*parsed), text);
  }
  // Looks at the parsed values themselves, which a round trip of the text alone would not prove.
  const auto parsed = ParseProfileJson(R"({"b":[1,{"x":2},null]})");
  const ProfileList expected{ProfileValue(1), ProfileValue(ProfileDictionary{{"x", ProfileValue(2)}}),
                             ProfileValue::Null()};
  EXPECT_EQ(parsed->at("b"), ProfileValue(expected));
}

TEST(ProfileJsonReader, NestingBeyondTheLimitIsRefused) {
  struct DepthCase {
    int depth;
    bool accepted;
  };
  // NestedJson counts the top object as level 1, so depth 2 is {"k":[0]}. The limit itself is
  // still accepted and one level more is refused; at 50000 levels the reader must still return
  // with the same error.
  const DepthCase cases[] = {
      {2, true},
      {game::kMaxProfileNesting, true},
      {game::kMaxProfileNesting + 1, false},
      {50000, false},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto parsed = ParseProfileJson(profile_test::NestedJson(c.depth), &error);
    EXPECT_EQ(parsed.has_value(), c.accepted) << c.depth;
    if (!c.accepted) {
      EXPECT_NE(error.find("nest deeper than 64 levels"), std::string::npos) << error;
    }
  }
}

TEST(ProfileJsonWriter, NestedContainersAreLaidOutLevelByLevel) {
  const auto parsed = ParseProfileJson(R"({"a":{"b":[1,{}],"c":[]},"d":null})");
  ASSERT_TRUE(parsed.has_value());
  // Empty containers stay on one line as {} and [], and no line break follows the last brace.
  EXPECT_EQ(game::WriteProfileJsonIndented(*parsed, 2),
            "{\n"
            "  \"a\": {\n"
            "    \"b\": [\n"
            "      1,\n"
            "      {}\n"
            "    ],\n"
            "    \"c\": []\n"
            "  },\n"
            "  \"d\": null\n"
            "}");
  EXPECT_EQ(ParseProfileJson(game::WriteProfileJsonIndented(*parsed, 4)), parsed);
}

TEST(ProfileValueKinds, DirectReadsWantTheirKind) {
  // Direct reads do not convert: the integer 1 is neither a float nor a boolean. ToText does turn
  // single values into text, with a capital "True" unlike JSON's, but throws for containers and
  // null.
  EXPECT_THROW(ProfileValue("1").AsInt(), engine::CastError);
  EXPECT_THROW(ProfileValue(1).AsFloat(), engine::CastError);
  EXPECT_THROW(ProfileValue(1).AsBool(), engine::CastError);
  EXPECT_THROW(ProfileValue(ProfileDictionary{}).ToText(), engine::CastError);
  EXPECT_THROW(ProfileValue(ProfileList{}).ToText(), engine::CastError);
  EXPECT_THROW(ProfileValue::Null().ToText(), engine::CastError);
  EXPECT_THROW(ProfileValue::Null().AsString(), engine::CastError);
  EXPECT_EQ(ProfileValue(true).ToText(), "True");
  EXPECT_EQ(ProfileValue(2.5f).ToText(), "2.5");
  EXPECT_EQ(ProfileValue(-3).ToText(), "-3");

  // Copies of a nested dictionary are independent.
  ProfileValue original(ProfileDictionary{{"a", ProfileValue(1)}});
  // The write below goes through the reference AsDictionary returns, so a copy that shared its
  // dictionary would change the original too.
  ProfileValue copy = original;
  copy.AsDictionary()["a"] = ProfileValue(2);
  EXPECT_EQ(original.AsDictionary().at("a"), ProfileValue(1));
}

}  // namespace
