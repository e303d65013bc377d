// The scheme folder (Batch/ of the settings folder): system schemes ".qpbat", user
// schemes ".qpbatu", the last confirmed list and the default scheme, and the lists of
// schemes the window offers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schemes/scheme_file.h"

namespace zelu {

inline constexpr std::string_view kSystemSchemeExtension = ".qpbat";
inline constexpr std::string_view kUserSchemeExtension = ".qpbatu";
inline constexpr std::string_view kLastSchemeName = "上次处理方案";
inline constexpr std::string_view kLastSchemeFile = "上次处理方案.qpbath";
inline constexpr std::string_view kDefaultSchemeFile = "缺省方案.qpbat";
inline constexpr std::string_view kSystemKind = "系统";
inline constexpr std::string_view kUserKind = "用户";
inline constexpr std::string_view kMenuSeparator = "-";
inline constexpr std::size_t kSchemeMenuLimit = 15;

// The combination dialog's scheme list: "name/系统" for each system scheme, then
// "name/用户" for each user scheme, each group in name order; "上次处理方案" and folders
// are left out.
std::vector<std::string> SchemeListEntries(const std::string& scheme_folder);

// The window's scheme menu: the same entries with "-" between the groups, at most the
// first 15 of them (the "-" counts).
std::vector<std::string> SchemeMenuEntries(const std::string& scheme_folder);

// The file of a list or menu entry: the part before the first "/" with ".qpbatu" when
// the part after it is "用户", else with ".qpbat".
std::string SchemeEntryPath(const std::string& scheme_folder, std::string_view entry);

// The existing file of a menu entry ("name/系统", "name/用户") or of a bare name (the
// system scheme first, as the menu lists it); nothing when there is none.
std::optional<std::string> FindSchemeFile(const std::string& scheme_folder, std::string_view name);

// The file "保存方案" writes for a name (trimmed); nothing for a name that is empty after
// trimming or holds a "/".
std::optional<std::string> UserSchemePath(const std::string& scheme_folder, std::string_view name);

// The list the combination dialog opens with: the last confirmed list, or the default
// scheme when there is none.
std::vector<SchemeAction> LoadStartingActions(const std::string& scheme_folder);

// Keeps the confirmed list as the last one.
bool SaveLastActions(const std::string& scheme_folder, const std::vector<SchemeAction>& actions);

}  // namespace zelu
