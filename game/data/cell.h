// Turning table cells into values: the one place every typed getter goes
// through, so all tables read numbers, booleans, enumerations and lists alike
// and a bad cell always names its file, column and row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/enum_names.h"
#include "game/data/table_place.h"

namespace game::cell {

// Leading and trailing white space removed (space, tab, CR, LF, VT, FF).
std::string_view Trim(std::string_view text);

// The pieces between separators; "" gives one empty piece, "a|" gives "a" and "".
std::vector<std::string_view> Split(std::string_view text, char separator);

// Plain parses: nullopt when the text is not a value of that kind.
// Integer: optional sign, surrounding blanks, decimal digits in 32-bit range.
std::optional<int> ParseInt(std::string_view text);
// Float: decimal with "." as the point and an optional exponent; finite only.
std::optional<float> ParseFloat(std::string_view text);
// Boolean: "True" or "False" in any letter case, surrounding blanks allowed.
std::optional<bool> ParseBool(std::string_view text);

// Enumeration: the member name exactly, or the decimal value of a member.
template <typename E, std::size_t N>
std::optional<E> ParseEnum(std::string_view text, const EnumNames<E, N>& names) {
  const std::string_view trimmed = Trim(text);
  if (auto member = names.Parse(trimmed)) return member;
  if (auto value = ParseInt(trimmed); value && names.IsMember(*value)) return static_cast<E>(*value);
  return std::nullopt;
}

// Lists: nullopt when a piece is not a value of that kind; "" is an empty list.
std::optional<std::vector<int>> ParseIntList(std::string_view text, char separator);
std::optional<std::vector<float>> ParseFloatList(std::string_view text, char separator);
std::vector<std::string> SplitToStrings(std::string_view text, char separator);

// Throws engine::ParseError: "<place>: "<text>" is not <expected>", the place
// as Describe names it.
[[noreturn]] void ThrowBadCell(const TablePlace& place, std::string_view text, std::string_view expected);

// The typed read of one cell of any table that answers GetProperty(column, id),
// GetFileName() and Text(): IData tables and the writable level table alike.
// The place is only put together when the cell turns out bad.
template <typename Table>
class Reader {
 public:
  Reader(const Table& table, std::string_view column, int id)
      : table_(table), column_(column), id_(id), text_(table.GetProperty(column, id)) {}

  const std::string& Text() const { return text_; }
  TablePlace Where() const {
    std::string id = fmt::format("{}", id_);
    const int line = table_.Text().LineOf(id);
    return {std::string(table_.GetFileName()), line, std::move(id), std::string(column_)};
  }
  [[noreturn]] void Fail(std::string_view expected) const { ThrowBadCell(Where(), text_, expected); }

  int Int() const {
    if (auto value = ParseInt(text_)) return *value;
    Fail("an integer");
  }
  float Float() const {
    if (auto value = ParseFloat(text_)) return *value;
    Fail("a number");
  }
  bool Bool() const {
    if (auto value = ParseBool(text_)) return *value;
    Fail("True or False");
  }
  template <typename E, std::size_t N>
  E Enum(const EnumNames<E, N>& names) const {
    if (auto value = ParseEnum(text_, names)) return *value;
    Fail("a member name");
  }
  std::vector<int> IntList(char separator = '|') const {
    if (auto values = ParseIntList(text_, separator)) return std::move(*values);
    Fail(fmt::format("a list of integers separated by \"{}\"", separator));
  }
  std::vector<float> FloatList(char separator = '|') const {
    if (auto values = ParseFloatList(text_, separator)) return std::move(*values);
    Fail(fmt::format("a list of numbers separated by \"{}\"", separator));
  }
  std::vector<std::string> StringList(char separator = '|') const { return SplitToStrings(text_, separator); }

 private:
  const Table& table_;
  std::string_view column_;
  int id_;
  std::string text_;
};

}  // namespace game::cell
