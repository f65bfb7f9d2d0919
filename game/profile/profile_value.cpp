/*
 * Implements the checked reads, comparison and text forms of a profile value. A direct read tests
 * the stored kind first and throws through WrongKind on a mismatch, so integers and floats are not
 * converted into each other. ToText and ParseProfileLong form the looser route by way of text. The
 * kind is the variant's index, so the order of Kind and of the variant's alternatives must stay
 * the same.
 */
#include "game/profile/profile_value.h"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/cell.h"

namespace game {
namespace {

[[noreturn]] void WrongKind(ProfileValue::Kind wanted, ProfileValue::Kind actual) {
  throw engine::CastError(
      fmt::format("profile value is a {}, not a {}", ProfileKindName(actual), ProfileKindName(wanted)));
}

}  // namespace

ProfileValue::ProfileValue(ProfileDictionary value) : value_(Boxed<ProfileDictionary>(std::move(value))) {}

ProfileValue::ProfileValue(ProfileList value) : value_(Boxed<ProfileList>(std::move(value))) {}

ProfileValue ProfileValue::Null() {
  // A default value is integer 0, so null has to be stored explicitly.
  ProfileValue value;
  value.value_ = std::monostate{};
  return value;
}

std::int32_t ProfileValue::AsInt() const {
  if (!IsInt()) WrongKind(Kind::Int, kind());
  return std::get<std::int32_t>(value_);
}

float ProfileValue::AsFloat() const {
  if (!IsFloat()) WrongKind(Kind::Float, kind());
  return std::get<float>(value_);
}

bool ProfileValue::AsBool() const {
  if (!IsBool()) WrongKind(Kind::Bool, kind());
  return std::get<bool>(value_);
}

const std::string& ProfileValue::AsString() const {
  if (!IsString()) WrongKind(Kind::String, kind());
  return std::get<std::string>(value_);
}

const ProfileDictionary& ProfileValue::AsDictionary() const {
  if (!IsDictionary()) WrongKind(Kind::Dictionary, kind());
  return std::get<Boxed<ProfileDictionary>>(value_).get();
}

// Gives access to the stored dictionary itself, so edits through the reference change this value.
ProfileDictionary& ProfileValue::AsDictionary() {
  if (!IsDictionary()) WrongKind(Kind::Dictionary, kind());
  return std::get<Boxed<ProfileDictionary>>(value_).get();
}

const ProfileList& ProfileValue::AsList() const {
  if (!IsList()) WrongKind(Kind::List, kind());
  return std::get<Boxed<ProfileList>>(value_).get();
}

std::string ProfileValue::ToText() const {
  switch (kind()) {
    case Kind::Int:
      return std::to_string(std::get<std::int32_t>(value_));
    case Kind::Float:
      return FloatToShortestText(std::get<float>(value_));
    case Kind::Bool:
      return std::get<bool>(value_) ? "True" : "False";
    case Kind::String:
      return std::get<std::string>(value_);
    case Kind::Dictionary:
    case Kind::List:
    case Kind::Null:
      break;
  }
  throw engine::CastError(fmt::format("a profile {} has no text form", ProfileKindName(kind())));
}

// Kinds must match before contents count: integer 1 and float 1.0 differ. Dictionaries and lists
// compare by content, not by pointer.
bool operator==(const ProfileValue& a, const ProfileValue& b) {
  return a.value_ == b.value_;
}

std::string_view ProfileKindName(ProfileValue::Kind kind) {
  switch (kind) {
    case ProfileValue::Kind::Int:
      return "integer";
    case ProfileValue::Kind::Float:
      return "float";
    case ProfileValue::Kind::Bool:
      return "boolean";
    case ProfileValue::Kind::String:
      return "string";
    case ProfileValue::Kind::Dictionary:
      return "dictionary";
    case ProfileValue::Kind::List:
      return "list";
    case ProfileValue::Kind::Null:
      return "null";
  }
  return "value";
}

std::optional<std::int64_t> ParseProfileLong(std::string_view text) {
  text = cell::Trim(text);
  // from_chars accepts a minus sign but not a plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12x" and "1.5" stop early and are refused, as is a number
  // beyond 64 bits.
  if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::string FloatToShortestText(float value) {
  if (!std::isfinite(value)) return "0";
  std::array<char, 32> buffer{};
  // Without a precision, to_chars gives the shortest round-trip form, far below 32 characters. It
  // writes no terminator, so the returned pointer marks the end.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace game
