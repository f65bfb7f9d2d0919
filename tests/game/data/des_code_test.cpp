/*
 * Checks DES text encryption from the raw CBC blocks up to the places its key and vector come
 * from. EncryptDES turns UTF-8 text into base64 under the first 8 characters of a password and the
 * vector that Keys() gives; DecryptDES goes the other way, and both give null on failure.
 * PassWord() is made from the device once and then kept in the settings. Keys() is kept until the
 * environment variable, the assets folder or a ReloadKeys call changes it. The environment belongs
 * to the whole process, so the tests that check Keys() unset MECHAKART_DES_KEYS first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "game/data/des_code.h"
#include "tests/game/data/data_test_support.h"

namespace game {
namespace {

std::string Hex(std::string_view bytes) {
  std::string text;
  // Taking each byte as unsigned char keeps bytes above 7f at two digits, whether or not plain
  // char is signed.
  for (unsigned char c : bytes) text += fmt::format("{:02x}", c);
  return text;
}

// FIPS 81, appendix C: the CBC example.
TEST(DesCodeTest, KnownAnswerOfDesCbc) {
  const DesCode::Block key = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
  const DesCode::Block iv = {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};
  const auto cipher = DesCode::EncryptBytes(key, iv, "Now is the time for all ");
  ASSERT_TRUE(cipher);
  // 24 bytes of text, whole blocks, so PKCS #7 adds one block of padding.
  ASSERT_EQ(cipher->size(), 32u);
  // Only the first 24 bytes belong to the published example; the last 8 are the encrypted padding.
  // Decrypting removes the padding again.
  EXPECT_EQ(Hex(cipher->substr(0, 24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
  EXPECT_EQ(DesCode::DecryptBytes(key, iv, *cipher), "Now is the time for all ");
}

TEST(DesCodeTest, RoundTripsAnyText) {
  // The lengths matter: an empty text still becomes one block of padding, and "12345678" fills a
  // block and so gets a second one.
  for (const std::string& text : std::vector<std::string>{"", "a", "12345678", "{\"Coin\":1000,\"Jewel\":20}",
                                                          "赛车 ✓ Ünïcødé 🚗", std::string(1000, 'x')}) {
    const auto cipher = DesCode::EncryptDES(text, "abcd1234");
    ASSERT_TRUE(cipher) << text;
    EXPECT_EQ(cipher->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(cipher->size() % 4, 0u);
    EXPECT_EQ(DesCode::DecryptDES(*cipher, "abcd1234"), text);
  }
  // Only the first 8 characters of the password are the key.
  EXPECT_EQ(DesCode::DecryptDES(*DesCode::EncryptDES("hello", "abcd1234"), "abcd1234-more"), "hello");
}

TEST(DesCodeTest, FailuresGiveNull) {
  const std::string cipher = *DesCode::EncryptDES("{\"Coin\":1000}", "abcd1234");
  EXPECT_EQ(DesCode::DecryptDES("not base64 at all!", "abcd1234"), std::nullopt);
  EXPECT_EQ(DesCode::DecryptDES("YWJj", "abcd1234"), std::nullopt);  // 3 bytes: not whole blocks
  // The 13 characters are padded to 16 bytes, which make 24 base64 characters ending in "==". The
  // cut drops just those two signs, and the remaining 22 characters are refused because they are
  // no multiple of four.
  EXPECT_EQ(DesCode::DecryptDES(cipher.substr(0, cipher.size() - 2), "abcd1234"), std::nullopt);
  EXPECT_EQ(DesCode::DecryptDES("", "abcd1234"), std::nullopt);
  EXPECT_EQ(DesCode::DecryptDES(cipher, "zzzz9999"), std::nullopt);
  EXPECT_EQ(DesCode::EncryptDES("text", "short"), std::nullopt);
  EXPECT_EQ(DesCode::EncryptDES("text", "\x01\x01\x01\x01\x01\x01\x01\x01"), std::nullopt);  // weak key
  // The byte ff never occurs in UTF-8, so the text is refused before it could be stored.
  EXPECT_EQ(DesCode::EncryptDES("bad \xff utf-8", "abcd1234"), std::nullopt);
}

TEST(DesCodeTest, WrongPasswordsNeverGiveTheText) {
  const std::string text = "{\"Coin\":1000,\"Jewel\":20}";
  const std::string cipher = *DesCode::EncryptDES(text, "abcd1234");
  // DES ignores the lowest bit of every key byte, so "abcd1235" is the same key;
  // these differ in bits that count.
  for (const char* password : {"abcd1236", "Abcd1234", "bcd12345", "00000000", "abcd123x"}) {
    const auto plain = DesCode::DecryptDES(cipher, password);
    // Null passes here as well as a different text: a wrong key mostly ends in bad padding, but by
    // chance the padding can look right.
    EXPECT_NE(plain, text) << password;
  }
}

using DesCodeSettings = testing::ScratchFolders;

TEST_F(DesCodeSettings, PassWordComesFromTheDeviceOnceAndStays) {
  engine::testing::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
  engine::LogCapture log;
  EXPECT_EQ(DesCode::PassWord(), "01234567");
  EXPECT_TRUE(log.Contains("key in null."));
  EXPECT_EQ(engine::Settings::Instance().GetString("KeyString"), "01234567");
  // The stored password must win over a new device identifier, or everything encrypted before the
  // change could no longer be read.
  engine::testing::SetDeviceUniqueIdentifier("ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(DesCode::PassWord(), "01234567");
  engine::testing::SetDeviceUniqueIdentifier("");
}

TEST_F(DesCodeSettings, StoredKeyThatIsNoPasswordIsMadeAgainFromTheDevice) {
  struct StoredKey {
    const char* name;
    std::string stored;
    std::string password;
  };
  // The accented letter takes two bytes in UTF-8, so that key has eight characters but nine bytes.
  // A key longer than eight is kept whole, although only its first 8 characters are used.
  const StoredKey keys[] = {
      {"seven characters", "abcdefg", "01234567"},
      {"one character", "x", "01234567"},
      {"eight characters but not one byte each", "abcdef\xC3\xA9g", "01234567"},
      {"weak key", "\x01\x01\x01\x01\x01\x01\x01\x01", "01234567"},
      {"eight characters", "abcd1234", "abcd1234"},
      {"longer than eight", "abcd1234-more", "abcd1234-more"},
  };
  engine::testing::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    engine::Settings::Instance().SetString("KeyString", key.stored);
    engine::LogCapture log;
    EXPECT_EQ(DesCode::PassWord(), key.password);
    EXPECT_EQ(engine::Settings::Instance().GetString("KeyString"), key.password);
    // The log line is expected exactly when the stored key was replaced; a usable key must be kept
    // without a word.
    EXPECT_EQ(log.Contains("is no DES key"), key.password != key.stored);
    EXPECT_TRUE(DesCode::EncryptDES("profile", DesCode::PassWord()).has_value());
  }
  engine::testing::SetDeviceUniqueIdentifier("");
}

TEST_F(DesCodeSettings, TheVectorComesFromEnvironmentConfigOrBuild) {
  ::unsetenv("MECHAKART_DES_KEYS");
  EXPECT_EQ(DesCode::Keys(), DesCode::kDefaultKeys);
  // Kept for comparison: the same text, password and vector give the same cipher, so a different
  // result below shows that a new vector really reached the encryption.
  const std::string withDefault = *DesCode::EncryptDES("profile", "abcd1234");

  WriteAsset("config.json", R"({"DesKeys": "0011223344556677"})");
  DesCode::ReloadKeys();
  EXPECT_EQ(DesCode::Keys(), (DesCode::Block{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
  EXPECT_NE(DesCode::EncryptDES("profile", "abcd1234"), withDefault);

  ::setenv("MECHAKART_DES_KEYS", "8899AABBCCDDEEFF", 1);
  // The environment goes before config.json, takes effect without ReloadKeys, and its hex digits
  // may be upper case.
  EXPECT_EQ(DesCode::Keys(), (DesCode::Block{0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}));
  engine::LogCapture log;
  ::setenv("MECHAKART_DES_KEYS", "not hex", 1);
  EXPECT_EQ(DesCode::Keys()[0], 0x00);  // falls back to the config value, and says so
  EXPECT_TRUE(log.Contains("MECHAKART_DES_KEYS"));
  ::unsetenv("MECHAKART_DES_KEYS");

  WriteAsset("config.json", R"({"DesKeys": 17})");
  DesCode::ReloadKeys();
  // A DesKeys value that is a number and not a string is not used, which leaves the built-in
  // vector.
  EXPECT_EQ(DesCode::Keys(), DesCode::kDefaultKeys);
  EXPECT_EQ(DesCode::EncryptDES("profile", "abcd1234"), withDefault);
}

TEST_F(DesCodeSettings, TheVectorIsKeptUntilItsSourcesChange) {
  ::unsetenv("MECHAKART_DES_KEYS");
  const DesCode::Block first = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
  const DesCode::Block second = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
  WriteAsset("config.json", R"({"DesKeys": "0011223344556677"})");
  EXPECT_EQ(DesCode::Keys(), first);
  WriteAsset("config.json", R"({"DesKeys": "1032547698badcfe"})");
  EXPECT_EQ(DesCode::Keys(), first) << "config.json is not read again for every call";
  DesCode::ReloadKeys();
  EXPECT_EQ(DesCode::Keys(), second);

  engine::LogCapture log;
  ::setenv("MECHAKART_DES_KEYS", "not hex", 1);
  EXPECT_EQ(DesCode::Keys(), second);
  EXPECT_EQ(DesCode::Keys(), second);
  EXPECT_EQ(log.Lines().size(), 1u) << "a bad override is reported once, not on every call";
  ::setenv("MECHAKART_DES_KEYS", "8899AABBCCDDEEFF", 1);
  EXPECT_EQ(DesCode::Keys()[0], 0x88) << "a new override is seen without a reload";
  ::unsetenv("MECHAKART_DES_KEYS");
  EXPECT_EQ(DesCode::Keys(), second);

  // No config.json was written to this folder, so the built-in vector applies. Changing the assets
  // folder is enough; neither this switch nor the one back needs ReloadKeys.
  engine::SetAssetsRoot(root_ / "elsewhere");
  EXPECT_EQ(DesCode::Keys(), DesCode::kDefaultKeys) << "another assets folder is looked at afresh";
  engine::SetAssetsRoot(assets_);
  EXPECT_EQ(DesCode::Keys(), second);
}

TEST_F(DesCodeSettings, TellsATextWrittenUnderOtherDesKeys) {
  ::unsetenv("MECHAKART_DES_KEYS");
  const std::string profile = R"({"Item":{"Coin":1000,"Jewel":20},"SelectedLevel":1})";
  // Both texts must be encrypted before config.json is written and reloaded, while the built-in
  // vector is still in force.
  const std::string underDefault = *DesCode::EncryptDES(profile, "abcd1234");
  // In CBC the vector affects only the first 8 bytes of the plain text; later blocks depend on the
  // key and the cipher block before them. A long text read under the wrong vector is therefore
  // garbled only at its start, and that can be recognised. "{}" with its padding is a single
  // block, so nothing readable is left to judge by, and the answer must be false.
  const std::string oneBlockUnderDefault = *DesCode::EncryptDES("{}", "abcd1234");
  WriteAsset("config.json", R"({"DesKeys": "0011223344556677"})");
  DesCode::ReloadKeys();
  EXPECT_EQ(DesCode::KeysOrigin(), "DesKeys of " + (assets_ / "config.json").string());

  struct Case {
    const char* name;
    std::string text;
    const char* password;
    bool otherKeys;
  };
  // Only a wrong vector counts as other keys. Broken JSON, a wrong password or text that is no
  // base64 must give false, so that other damage is not blamed on the vector.
  const Case cases[] = {
      {"written under the built-in vector", underDefault, "abcd1234", true},
      {"written under the vector in force", *DesCode::EncryptDES(profile, "abcd1234"), "abcd1234", false},
      {"broken JSON under the vector in force", *DesCode::EncryptDES(R"({"Item":{"Coin":]})", "abcd1234"),
       "abcd1234", false},
      {"another password", underDefault, "zzzz9999", false},
      {"a single block", oneBlockUnderDefault, "abcd1234", false},
      {"not base64", "not base64!", "abcd1234", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesCode::EncryptedUnderOtherKeys(c.text, c.password), c.otherKeys) << c.name;
  }
  WriteAsset("config.json", "{}");
  DesCode::ReloadKeys();
  EXPECT_EQ(DesCode::KeysOrigin(), "the built-in vector");
}

// ScratchFolders is left out on purpose of this check: its empty assets folder would give the
// built-in vector whatever the shipped config.json says.
TEST(DesCodeShipped, ShippedConfigKeepsTheBuildVector) {
  // Files written by earlier builds must stay readable.
  ::unsetenv("MECHAKART_DES_KEYS");
  EXPECT_EQ(DesCode::Keys(), DesCode::kDefaultKeys);
}

}  // namespace
}  // namespace game
