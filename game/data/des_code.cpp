/*
 * Encrypts and decrypts text with DES-CBC under a password, carrying the result as Base64.
 * Encrypting checks the text, turns the password into a key, pads, ciphers and encodes; decrypting
 * undoes those steps, and either one ends in nullopt at the first step that fails. The
 * initialisation vector comes from the environment, the config asset or a built-in constant, and
 * is kept in one record behind a mutex. The password comes from the settings, or from the device
 * identifier when no usable one is stored.
 */
#include "game/data/des_code.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"

namespace game {
namespace {

constexpr size_t kBlockSize = DES_BLOCK_SIZE;
constexpr const char* kKeysEnvironment = "MECHAKART_DES_KEYS";
constexpr std::string_view kKeysConfigEntry = "DesKeys";

// The value 0 to 15 of one hex digit in either case; -1 lets the caller tell a bad character from
// the digit zero.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<DesCode::Block> DesCode::ParseKeys(std::string_view text) {
  // The length test comes first, so the loop can read two characters per byte without running past
  // the end.
  if (text.size() != 2 * kBlockSize) return std::nullopt;
  DesCode::Block block{};
  for (size_t i = 0; i < kBlockSize; ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The first digit is the high half: "4d" gives 4 * 16 + 13 = 77.
    block[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return block;
}

namespace {

// Length of the UTF-8 sequence starting at text[pos], or 0 when it is not a
// well-formed one (overlong forms and surrogates included).
size_t Utf8SequenceLength(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // These bounds apply to the second byte only. They are narrowed for the leads where the full
  // range would let in overlong forms (0xe0, 0xf0), surrogates (0xed) or values above U+10FFFF
  // (0xf4).
  unsigned char low = 0x80, high = 0xbf;
  // 0xc0 and 0xc1 could only start overlong forms, so two-byte leads begin at 0xc2.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its later bytes are read.
  if (pos + length > text.size()) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(pos + i) < 0x80 || byte(pos + i) > 0xbf) return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// The key is the UTF-8 bytes of the password's first 8 characters; anything but
// exactly 8 bytes (a short or non-ASCII password) is no DES key.
std::optional<DesCode::Block> KeyOf(std::string_view password) {
  // This has to come before the loop: on malformed text Utf8SequenceLength returns 0, and end
  // would stop advancing.
  if (!IsValidUtf8(password)) return std::nullopt;
  size_t end = 0;
  for (int characters = 0; characters < 8 && end < password.size(); ++characters) {
    end += Utf8SequenceLength(password, end);
  }
  // "abcdefghij" stops at 8 and gives the key "abcdefgh". Seven one-byte characters stop at 7, and
  // eight with a two-byte one among them at 9, so both are refused.
  if (end != kBlockSize) return std::nullopt;
  DesCode::Block key{};
  std::copy(password.begin(), password.begin() + kBlockSize, key.begin());
  return key;
}

std::optional<des_ctx> Schedule(const DesCode::Block& key) {
  des_ctx ctx{};
  // Weak keys are refused, as the platform cipher refuses them.
  if (des_set_key(&ctx, key.data()) != 1) return std::nullopt;
  return ctx;
}

// Nettle's block functions behind the generic cipher signature that CBC calls.
void EncryptBlocks(const void* ctx, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  // The generic signature loses the type, so the context handed to CBC must be a des_ctx here and
  // in DecryptBlocks.
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

const std::uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}
std::uint8_t* Bytes(std::string& text) {
  return reinterpret_cast<std::uint8_t*>(text.data());
}

std::string EncodeBase64(std::string_view bytes) {
  // The raw encoder writes no terminating zero, so the string has exactly the encoded size: 8
  // bytes give 12 characters.
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(text.data(), bytes.size(), Bytes(bytes));
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  // This size is an upper bound; the string is cut to the decoded length at the end.
  std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
  base64_decode_ctx ctx{};
  base64_decode_init(&ctx);
  size_t length = bytes.size();
  if (base64_decode_update(&ctx, &length, Bytes(bytes), text.size(), text.data()) != 1) return std::nullopt;
  // Catches text that stops in the middle of a Base64 group, which the update call alone accepts.
  if (base64_decode_final(&ctx) != 1) return std::nullopt;
  bytes.resize(length);
  return bytes;
}

std::optional<DesCode::Block> KeysFromConfig() {
  const auto text = engine::LoadTextAsset("config");
  if (!text) return std::nullopt;
  // The false argument makes a syntax error come back as a discarded value instead of an
  // exception.
  const auto config = nlohmann::json::parse(*text, nullptr, false);
  if (config.is_discarded() || !config.is_object()) {
    engine::Log("DesCode: config.json is not a JSON object; using the built-in vector");
    return std::nullopt;
  }
  const auto entry = config.find(kKeysConfigEntry);
  // An absent entry is a normal set-up and passes silently; one of the wrong type or form reaches
  // the log line below.
  if (entry == config.end()) return std::nullopt;
  if (entry->is_string()) {
    if (auto block = DesCode::ParseKeys(entry->get<std::string>())) return block;
  }
  engine::Log("DesCode: config.json {} is not 16 hex digits; using the built-in vector", kKeysConfigEntry);
  return std::nullopt;
}

struct ResolvedKeys {
  DesCode::Block keys{};
  std::string origin;
};

ResolvedKeys ResolveKeys(const char* environment) {
  // An empty variable counts as unset. A malformed one is logged, and the next source is tried.
  if (environment && *environment) {
    if (auto block = DesCode::ParseKeys(environment)) return {*block, kKeysEnvironment};
    engine::Log("DesCode: {} is not 16 hex digits; ignored", kKeysEnvironment);
  }
  if (auto block = KeysFromConfig()) {
    return {*block,
            fmt::format("{} of {}", kKeysConfigEntry, (engine::AssetsRoot() / "config.json").string())};
  }
  return {DesCode::kDefaultKeys, "the built-in vector"};
}

// The vector last worked out, with what it was worked out from.
struct KeptKeys {
  // Guards the fields below; CurrentKeys and ReloadKeys both hold it while touching them.
  std::mutex mutex;
  bool valid = false;
  std::optional<std::string> environment;
  std::filesystem::path assetsRoot;
  ResolvedKeys resolved;
};

KeptKeys& Kept() {
  // Built on the first call, which the language makes thread-safe.
  static KeptKeys kept;
  return kept;
}

// The vector in force, worked out again when its sources changed.
ResolvedKeys CurrentKeys() {
  const char* env = std::getenv(kKeysEnvironment);
  // An optional copy, so that an unset variable compares as different from an empty one and the
  // value outlives later changes to the environment.
  std::optional<std::string> environment;
  if (env) environment = env;
  std::filesystem::path assetsRoot = engine::AssetsRoot();
  KeptKeys& kept = Kept();
  std::lock_guard lock(kept.mutex);
  if (!kept.valid || kept.environment != environment || kept.assetsRoot != assetsRoot) {
    // Resolved before the sources are recorded, so an exception here leaves the old vector still
    // paired with the sources it came from.
    kept.resolved = ResolveKeys(env);
    kept.environment = std::move(environment);
    kept.assetsRoot = std::move(assetsRoot);
    kept.valid = true;
  }
  // The copy is made while the lock is still held, so the vector and its origin belong together.
  return kept.resolved;
}

}  // namespace

DesCode::Block DesCode::Keys() {
  return CurrentKeys().keys;
}

std::string DesCode::KeysOrigin() {
  return CurrentKeys().origin;
}

void DesCode::ReloadKeys() {
  KeptKeys& kept = Kept();
  std::lock_guard lock(kept.mutex);
  // Nothing is read here; the next call of Keys or KeysOrigin works the vector out again.
  kept.valid = false;
}

std::optional<std::string> DesCode::EncryptBytes(const Block& key, const Block& iv, std::string_view plain) {
  const auto ctx = Schedule(key);
  if (!ctx) return std::nullopt;
  // Ranges from 1 to 8, so a full last block gains a whole block of padding: 13 bytes get three
  // bytes of value 3, and 16 bytes get eight of value 8.
  const size_t padding = kBlockSize - plain.size() % kBlockSize;
  std::string padded(plain);
  padded.append(padding, static_cast<char>(padding));
  std::string cipher(padded.size(), '\0');
  // CBC overwrites its vector as it goes, so it works on a copy of iv.
  Block chain = iv;
  cbc_encrypt(&*ctx, EncryptBlocks, kBlockSize, chain.data(), padded.size(), Bytes(cipher), Bytes(padded));
  return cipher;
}

std::optional<std::string> DesCode::DecryptBytes(const Block& key, const Block& iv, std::string_view cipher) {
  const auto ctx = Schedule(key);
  // Padding makes even an empty text one block long, so an empty cipher is invalid. Refusing it
  // also guarantees that plain.back() exists below.
  if (!ctx || cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
  std::string plain(cipher.size(), '\0');
  Block chain = iv;
  cbc_decrypt(&*ctx, DecryptBlocks, kBlockSize, chain.data(), cipher.size(), Bytes(plain), Bytes(cipher));
  const size_t padding = static_cast<std::uint8_t>(plain.back());
  // With padding at most 8 and plain at least 8 bytes long, the subtraction below cannot wrap
  // around.
  if (padding == 0 || padding > kBlockSize) return std::nullopt;
  for (size_t i = plain.size() - padding; i < plain.size(); ++i) {
    if (static_cast<std::uint8_t>(plain[i]) != padding) return std::nullopt;
  }
  plain.resize(plain.size() - padding);
  return plain;
}

std::optional<std::string> DesCode::EncryptDES(std::string_view encryptString, std::string_view password) {
  // Text that is not UTF-8 could never be decoded again, so it is refused here.
  if (!IsValidUtf8(encryptString)) return std::nullopt;
  const auto key = KeyOf(password);
  if (!key) return std::nullopt;
  const auto cipher = EncryptBytes(*key, Keys(), encryptString);
  if (!cipher) return std::nullopt;
  return EncodeBase64(*cipher);
}

std::optional<std::string> DesCode::DecryptDES(std::string_view decryptString, std::string_view password) {
  const auto key = KeyOf(password);
  if (!key) return std::nullopt;
  const auto cipher = DecodeBase64(decryptString);
  if (!cipher) return std::nullopt;
  auto text = DecryptBytes(*key, Keys(), *cipher);
  // A wrong key can by chance leave bytes that pass as padding, so the UTF-8 test is a second
  // check on the result.
  if (!text || !IsValidUtf8(*text)) return std::nullopt;
  return text;
}

std::string DesCode::PassWord() {
  auto& settings = engine::Settings::Instance();
  std::string password = settings.GetString("KeyString", "");
  if (!password.empty() && IsUsablePassword(password)) return password;
  // A stored value that is no key could never have encrypted a file, so
  // nothing is lost by replacing it; kept, it would make every save fail.
  if (password.empty()) {
    engine::Log("key in null.");
  } else {
    engine::Log(
        "DesCode: the stored KeyString ({} bytes) is no DES key, which needs 8 one-byte characters; a new "
        "one is made from the device identifier",
        password.size());
  }
  password = engine::DeviceUniqueIdentifier().substr(0, 8);
  // Stored so that later calls return the same password, provided it passes IsUsablePassword.
  settings.SetString("KeyString", password);
  return password;
}

bool DesCode::EncryptedUnderOtherKeys(std::string_view decryptString, std::string_view password) {
  const auto key = KeyOf(password);
  const auto cipher = DecodeBase64(decryptString);
  // With a single block the vector decides the padding too, so nothing can be told.
  if (!key || !cipher || cipher->size() < 2 * kBlockSize) return false;
  // With two or more blocks the padding does not depend on the vector, so a failure here points to
  // the key or the data instead.
  const auto plain = DecryptBytes(*key, Keys(), *cipher);
  if (!plain) return false;
  const std::string_view text(*plain);
  // The vector changes only the first block: under this key the rest reads as
  // the text was written, and a stored text ends its JSON object with "}".
  size_t rest = kBlockSize;
  while (rest < text.size() && (static_cast<unsigned char>(text[rest]) & 0xc0) == 0x80) ++rest;
  const std::string_view tail = text.substr(rest);
  // A text of exactly 8 bytes leaves the tail empty; the search then finds nothing and the answer
  // is false.
  const size_t last = tail.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos || tail[last] != '}' || !IsValidUtf8(tail)) return false;
  // ...while the first block is not text.
  const std::string_view head = text.substr(0, rest);
  // Tab, carriage return and line feed are legal JSON white space, while other bytes below 0x20
  // mean a garbled block. The head includes the continuation bytes skipped above, so a character
  // lying across the block edge does not count as broken.
  const bool headIsText = IsValidUtf8(head) && std::none_of(head.begin(), head.end(), [](char c) {
                            const auto byte = static_cast<unsigned char>(c);
                            return byte < 0x20 && c != '\t' && c != '\r' && c != '\n';
                          });
  // Another vector that happens to leave readable text in the first block is not reported.
  return !headIsText;
}

bool DesCode::IsUsablePassword(std::string_view password) {
  const auto key = KeyOf(password);
  // Eight bytes are not enough: Schedule also has to accept them, which rules out weak keys.
  return key && Schedule(*key);
}

}  // namespace game
