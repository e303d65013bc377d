// A settings record's keys in one section of an INI file, each declared once: the key, the
// member that keeps the value, how it is stored and, for numbers, the range the dialog's
// box offers and what reading does with a stored number outside it. The member's initial
// value in the record is the default: a missing key, or text that is no value, leaves it.
//
//   const FieldTable<RotateSettings> table{"BatRotate", {
//       IntegerField<&RotateSettings::command, &RotateCommand::type>("Type"),
//       BoolField<&RotateSettings::command, &RotateCommand::lossless>("LossLess")}};
#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/colour_text.h"
#include "engine/core/ini_file.h"
#include "engine/core/number_range.h"

namespace zelu {

// What reading does with a stored number outside the field's range.
enum class OutOfRange {
  kKeep,        // nothing: the range is only what the dialog offers
  kClamp,       // the nearer end of the range
  kUseDefault,  // the default
  kUseHighest,  // the range's highest value
};

template <typename Record>
struct SettingsField {
  std::string_view key;
  // Sets the member from the stored value; leaves it when there is none.
  void (*read)(const SettingsField& field, const IniFile& ini, std::string_view section,
               Record& record);
  // The text the member is stored as.
  std::string (*stored_text)(const Record& record);
  std::optional<NumberRange> range = std::nullopt;
  OutOfRange out_of_range = OutOfRange::kKeep;

  // value as reading keeps it, default_value being the member's value before.
  int Held(int value, int default_value) const {
    if (!range || range->Contains(value)) return value;
    switch (out_of_range) {
      case OutOfRange::kKeep:
        return value;
      case OutOfRange::kClamp:
        return std::clamp(value, range->low, range->high);
      case OutOfRange::kUseDefault:
        return default_value;
      case OutOfRange::kUseHighest:
        return range->high;
    }
    return value;
  }
};

template <typename Record>
struct FieldTable {
  std::string_view section;
  std::vector<SettingsField<Record>> fields;

  // A record with its defaults and the stored values over them.
  Record Read(const IniFile& ini) const {
    Record record{};
    ReadInto(ini, record);
    return record;
  }
  void ReadInto(const IniFile& ini, Record& record) const {
    for (const SettingsField<Record>& field : fields) field.read(field, ini, section, record);
  }
  // Every key in the table's order; keys new to the section go after those it has.
  void Write(const Record& record, IniFile& ini) const {
    for (const SettingsField<Record>& field : fields)
      ini.WriteString(section, field.key, field.stored_text(record));
  }
  // The range of the field with key; a table without one is a programming error.
  NumberRange Range(std::string_view key) const {
    for (const SettingsField<Record>& field : fields)
      if (field.key == key && field.range) return *field.range;
    throw std::logic_error("no range for the settings key " + std::string(key));
  }
};

namespace settings_fields_detail {

template <typename>
struct OwnerOf;
template <typename Owner, typename Member>
struct OwnerOf<Member Owner::*> {
  using type = Owner;
};

template <auto first, auto... rest>
struct PathStart : OwnerOf<decltype(first)> {};

// The record a member path starts from.
template <auto... path>
using Owner = typename PathStart<path...>::type;

// record.*first.*second... : a member, or a member of a member.
template <auto... path>
constexpr auto& MemberAt(auto& record) {
  return (record.*....*path);
}

}  // namespace settings_fields_detail

// A number, or an enumeration stored as its number.
template <auto... path>
SettingsField<settings_fields_detail::Owner<path...>> IntegerField(
    std::string_view key, std::optional<NumberRange> range = std::nullopt,
    OutOfRange out_of_range = OutOfRange::kKeep) {
  using Record = settings_fields_detail::Owner<path...>;
  using settings_fields_detail::MemberAt;
  return {key,
          [](const SettingsField<Record>& field, const IniFile& ini, std::string_view section,
             Record& record) {
            auto& member = MemberAt<path...>(record);
            const int before = static_cast<int>(member);
            member = static_cast<std::remove_reference_t<decltype(member)>>(
                field.Held(ini.ReadInteger(section, field.key, before), before));
          },
          [](const Record& record) {
            return std::to_string(static_cast<int>(MemberAt<path...>(record)));
          },
          range, out_of_range};
}

// A number that get makes from the record (packing members, or mapping a choice) and
// set reads back into it.
template <typename Record, auto get, auto set>
SettingsField<Record> PackedIntegerField(std::string_view key) {
  return {key,
          [](const SettingsField<Record>& field, const IniFile& ini, std::string_view section,
             Record& record) { set(record, ini.ReadInteger(section, field.key, get(record))); },
          [](const Record& record) { return std::to_string(get(record)); }};
}

// Stored 1 or 0; any number but 0 reads as true.
template <auto... path>
SettingsField<settings_fields_detail::Owner<path...>> BoolField(std::string_view key) {
  using Record = settings_fields_detail::Owner<path...>;
  using settings_fields_detail::MemberAt;
  return {key,
          [](const SettingsField<Record>& field, const IniFile& ini, std::string_view section,
             Record& record) {
            bool& member = MemberAt<path...>(record);
            member = ini.ReadBool(section, field.key, member);
          },
          [](const Record& record) { return std::string(MemberAt<path...>(record) ? "1" : "0"); }};
}

// Stored 1 or 0; only 1 reads as true.
template <auto... path>
SettingsField<settings_fields_detail::Owner<path...>> OneIsTrueField(std::string_view key) {
  using Record = settings_fields_detail::Owner<path...>;
  using settings_fields_detail::MemberAt;
  return {key,
          [](const SettingsField<Record>& field, const IniFile& ini, std::string_view section,
             Record& record) {
            bool& member = MemberAt<path...>(record);
            member = ini.ReadInteger(section, field.key, member ? 1 : 0) == 1;
          },
          [](const Record& record) { return std::string(MemberAt<path...>(record) ? "1" : "0"); }};
}

// Text kept as stored.
template <auto... path>
SettingsField<settings_fields_detail::Owner<path...>> TextField(std::string_view key) {
  using Record = settings_fields_detail::Owner<path...>;
  using settings_fields_detail::MemberAt;
  return {key,
          [](const SettingsField<Record>& field, const IniFile& ini, std::string_view section,
             Record& record) {
            std::string& member = MemberAt<path...>(record);
            member = ini.ReadString(section, field.key, member);
          },
          [](const Record& record) { return MemberAt<path...>(record); }};
}

// Text stored as to_stored makes it and read back through from_stored.
template <auto to_stored, auto from_stored, auto... path>
SettingsField<settings_fields_detail::Owner<path...>> ConvertedTextField(std::string_view key) {
  using Record = settings_fields_detail::Owner<path...>;
  using settings_fields_detail::MemberAt;
  return {key,
          [](const SettingsField<Record>& field, const IniFile& ini, std::string_view section,
             Record& record) {
            std::string& member = MemberAt<path...>(record);
            member = from_stored(ini.ReadString(section, field.key, to_stored(member)));
          },
          [](const Record& record) { return to_stored(MemberAt<path...>(record)); }};
}

// Colour text; text that is no colour reads as the default.
template <auto... path>
SettingsField<settings_fields_detail::Owner<path...>> ColourField(std::string_view key) {
  using Record = settings_fields_detail::Owner<path...>;
  using settings_fields_detail::MemberAt;
  return {key,
          [](const SettingsField<Record>& field, const IniFile& ini, std::string_view section,
             Record& record) {
            ColourValue& member = MemberAt<path...>(record);
            member = ParseColourText(ini.ReadString(section, field.key, "")).value_or(member);
          },
          [](const Record& record) { return FormatColourText(MemberAt<path...>(record)); }};
}

}  // namespace zelu
