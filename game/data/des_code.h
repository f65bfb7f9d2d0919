// The cipher of the stored files (the profile, the exchange-activity store):
// DES-CBC with PKCS #7 padding, Base64 text, and the per-install password.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DesCode {
 public:
  using Block = std::array<std::uint8_t, 8>;

  // The initialisation vector files were written with by every build so far.
  // Changing it makes existing profiles unreadable, so it is only overridden on
  // purpose: "DesKeys" in the assets' config.json, or MECHAKART_DES_KEYS.
  static constexpr Block kDefaultKeys = {0x4d, 0x4b, 0x61, 0x72, 0x74, 0x21, 0x07, 0x19};

  // Base64 of the DES-CBC encryption of the UTF-8 bytes; nullopt on any failure.
  static std::optional<std::string> EncryptDES(std::string_view encryptString, std::string_view password);
  // The inverse; nullopt on bad Base64, a wrong key or bad padding.
  static std::optional<std::string> DecryptDES(std::string_view decryptString, std::string_view password);
  // The per-install password: the settings entry "KeyString", made from the
  // device identifier on first use, and again when the stored entry is not a
  // usable password.
  static std::string PassWord();
  // Whether the cipher can take the password: its first 8 characters are 8
  // bytes and no weak DES key.
  static bool IsUsablePassword(std::string_view password);

  // The cipher itself on raw bytes: DES-CBC with PKCS #7 padding. nullopt for a
  // weak key, and on decryption for a length that is not whole blocks or bad
  // padding.
  static std::optional<std::string> EncryptBytes(const Block& key, const Block& iv, std::string_view plain);
  static std::optional<std::string> DecryptBytes(const Block& key, const Block& iv, std::string_view cipher);

  // The initialisation vector in force: MECHAKART_DES_KEYS, else "DesKeys" of the
  // assets' config.json, else kDefaultKeys. Each is 16 hex digits; a malformed
  // value is logged and skipped. Every encryption and decryption asks, so the
  // answer is kept: it is worked out again only when MECHAKART_DES_KEYS or the
  // assets folder is another one than last time, or after ReloadKeys.
  static Block Keys();
  // Where Keys() comes from, for messages: "MECHAKART_DES_KEYS", "DesKeys of
  // <assets>/config.json" or "the built-in vector".
  static std::string KeysOrigin();
  // Whether the Base64 text is a DES encryption under this password but with
  // another initialisation vector than Keys(), as a file written under other
  // DesKeys is: only its first block then decrypts to something else.
  static bool EncryptedUnderOtherKeys(std::string_view decryptString, std::string_view password);
  // Forgets the kept vector; for when config.json was rewritten in place.
  static void ReloadKeys();
  // 16 hex digits as the 8 bytes of a vector; nullopt for anything else.
  static std::optional<Block> ParseKeys(std::string_view hex);
};

}  // namespace game
