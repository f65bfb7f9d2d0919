// One value of the player profile: a 32-bit integer, a 32-bit float, a boolean,
// a string, a nested dictionary, a list or null. The profile keeps integers and
// floats apart because its JSON file does (a literal with "." is a float, one
// without is not). The game itself stores only the first five kinds; lists and
// nulls are what other writers may have put into a file, kept so that a save
// gives them back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

class ProfileValue;

// Keys stay sorted, so the saved text is the same for the same profile.
using ProfileDictionary = std::map<std::string, ProfileValue, std::less<>>;
using ProfileList = std::vector<ProfileValue>;

class ProfileValue {
 public:
  enum class Kind { Int, Float, Bool, String, Dictionary, List, Null };

  ProfileValue() : ProfileValue(std::int32_t{0}) {}
  ProfileValue(std::int32_t value) : value_(value) {}
  ProfileValue(float value) : value_(value) {}
  ProfileValue(bool value) : value_(value) {}
  ProfileValue(std::string value) : value_(std::move(value)) {}
  ProfileValue(std::string_view value) : value_(std::string(value)) {}
  ProfileValue(const char* value) : value_(std::string(value)) {}
  ProfileValue(ProfileDictionary value);
  ProfileValue(ProfileList value);
  static ProfileValue Null();

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsInt() const { return kind() == Kind::Int; }
  bool IsFloat() const { return kind() == Kind::Float; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsString() const { return kind() == Kind::String; }
  bool IsDictionary() const { return kind() == Kind::Dictionary; }
  bool IsList() const { return kind() == Kind::List; }
  bool IsNull() const { return kind() == Kind::Null; }

  // Direct reads: the value must be of exactly that kind, else engine::CastError.
  std::int32_t AsInt() const;
  float AsFloat() const;
  bool AsBool() const;
  const std::string& AsString() const;
  const ProfileDictionary& AsDictionary() const;
  ProfileDictionary& AsDictionary();
  const ProfileList& AsList() const;

  // The value's text form, which the "parsed" reads go through: integers in
  // decimal, floats as their shortest round-trip text, booleans as "True" or
  // "False", strings as they are. A dictionary, a list and null have none
  // (engine::CastError).
  std::string ToText() const;

  friend bool operator==(const ProfileValue& a, const ProfileValue& b);

 private:
  // Dictionaries and lists hold ProfileValues, so they are kept behind a
  // pointer that copies deeply.
  template <typename T>
  class Boxed {
   public:
    explicit Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Boxed(const Boxed& other) : value_(std::make_unique<T>(*other.value_)) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
      if (this != &other) value_ = std::make_unique<T>(*other.value_);
      return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    ~Boxed() = default;
    T& get() const { return *value_; }
    friend bool operator==(const Boxed& a, const Boxed& b) { return a.get() == b.get(); }

   private:
    std::unique_ptr<T> value_;
  };

  std::variant<std::int32_t, float, bool, std::string, Boxed<ProfileDictionary>, Boxed<ProfileList>,
               std::monostate>
      value_;
};

// The name of a kind for messages ("integer", "float", ...).
std::string_view ProfileKindName(ProfileValue::Kind kind);

// The shortest text that reads back to the same float ("1" for 1.0f, "0.1" for
// 0.1f). Infinities and NaN, which JSON cannot hold, are written as "0".
std::string FloatToShortestText(float value);

// The "long (parsed)" reading of a value's text: a decimal 64-bit integer with
// an optional sign and surrounding blanks; nullopt for anything else.
std::optional<std::int64_t> ParseProfileLong(std::string_view text);

}  // namespace game
