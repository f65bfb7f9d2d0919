// One value of the player profile: a 32-bit integer, a 32-bit float, a boolean,
// a string or a nested dictionary. The profile keeps integers and floats apart
// because its JSON file does (a literal with "." is a float, one without is not).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace game {

class ProfileValue;

// Keys stay sorted, so the saved text is the same for the same profile.
using ProfileDictionary = std::map<std::string, ProfileValue, std::less<>>;

class ProfileValue {
 public:
  enum class Kind { Int, Float, Bool, String, Dictionary };

  ProfileValue() : ProfileValue(std::int32_t{0}) {}
  ProfileValue(std::int32_t value) : value_(value) {}
  ProfileValue(float value) : value_(value) {}
  ProfileValue(bool value) : value_(value) {}
  ProfileValue(std::string value) : value_(std::move(value)) {}
  ProfileValue(std::string_view value) : value_(std::string(value)) {}
  ProfileValue(const char* value) : value_(std::string(value)) {}
  ProfileValue(ProfileDictionary value);

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsInt() const { return kind() == Kind::Int; }
  bool IsFloat() const { return kind() == Kind::Float; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsString() const { return kind() == Kind::String; }
  bool IsDictionary() const { return kind() == Kind::Dictionary; }

  // Direct reads: the value must be of exactly that kind, else engine::CastError.
  std::int32_t AsInt() const;
  float AsFloat() const;
  bool AsBool() const;
  const std::string& AsString() const;
  const ProfileDictionary& AsDictionary() const;
  ProfileDictionary& AsDictionary();

  // The value's text form, which the "parsed" reads go through: integers in
  // decimal, floats as their shortest round-trip text, booleans as "True" or
  // "False", strings as they are. A dictionary has none (engine::CastError).
  std::string ToText() const;

  friend bool operator==(const ProfileValue& a, const ProfileValue& b);

 private:
  // A dictionary holds ProfileValues, so it is kept behind a pointer that copies deeply.
  class DictionaryBox {
   public:
    explicit DictionaryBox(ProfileDictionary value);
    DictionaryBox(const DictionaryBox& other);
    DictionaryBox(DictionaryBox&&) noexcept = default;
    DictionaryBox& operator=(const DictionaryBox& other);
    DictionaryBox& operator=(DictionaryBox&&) noexcept = default;
    ~DictionaryBox();
    ProfileDictionary& get() const { return *dictionary_; }
    friend bool operator==(const DictionaryBox& a, const DictionaryBox& b) { return a.get() == b.get(); }

   private:
    std::unique_ptr<ProfileDictionary> dictionary_;
  };

  std::variant<std::int32_t, float, bool, std::string, DictionaryBox> value_;
};

// The name of a kind for messages ("integer", "float", ...).
std::string_view ProfileKindName(ProfileValue::Kind kind);

// The shortest text that reads back to the same float ("1" for 1.0f, "0.1" for
// 0.1f). Infinities and NaN, which JSON cannot hold, are written as "0".
std::string FloatToShortestText(float value);

}  // namespace game
