/*
 * Keeps two states that may differ for a while: a tick for each shown picture and the ordered list
 * of paths. Synchronise makes the list follow the ticks, whereas Add, Clear and ShowFolder set
 * ticks to suit the list.
 */
#include "gui/browse/to_process_rules.h"

#include <algorithm>
#include <unordered_set>

namespace zelu::gui {

namespace {

using PathSet = std::unordered_set<std::string>;

}  // namespace

std::string FolderOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

void ToProcessRules::ShowFolder(std::string folder, std::vector<std::string> pictures) {
  folder_ = std::move(folder);
  // Emptied first, so that UpdatePictures has no old ticks to carry over and goes by the list
  // alone.
  pictures_.clear();
  ticked_.clear();
  UpdatePictures(std::move(pictures));
}

void ToProcessRules::UpdatePictures(std::vector<std::string> pictures) {
  // Current ticks override the list: with a listed but unticked and b ticked but unlisted, only b
  // comes out ticked. The list itself is left alone.
  PathSet ticked(to_process_.begin(), to_process_.end());
  for (std::size_t i = 0; i < pictures_.size(); ++i)
    if (ticked_[i])
      ticked.insert(pictures_[i]);
    else
      ticked.erase(pictures_[i]);
  pictures_ = std::move(pictures);
  ticked_.assign(pictures_.size(), false);
  for (std::size_t i = 0; i < pictures_.size(); ++i) ticked_[i] = ticked.contains(pictures_[i]);
}

void ToProcessRules::Synchronise() {
  PathSet listed(to_process_.begin(), to_process_.end());
  PathSet ticked;
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (!ticked_[i]) continue;
    ticked.insert(pictures_[i]);
    if (listed.insert(pictures_[i]).second) to_process_.push_back(pictures_[i]);
  }
  // Folders are compared as text, so folder_ must have no trailing slash. With /p shown, only /p/b
  // ticked and /q/x, /p/a listed, the result is /q/x, /p/b.
  std::erase_if(to_process_, [&](const std::string& path) {
    return FolderOfPath(path) == folder_ && !ticked.contains(path);
  });
}

void ToProcessRules::ApplySelectionButton(int tag) {
  for (std::size_t i = 0; i < ticked_.size(); ++i)
    ticked_[i] = tag == kTickAll ? true : tag == kTickNone ? false : !ticked_[i];
  Synchronise();
}

void ToProcessRules::RemoveSelected(const std::vector<std::string>& selected) {
  const PathSet chosen(selected.begin(), selected.end());
  // Paths of the shown folder are left to Synchronise, which would list them again if their ticks
  // stayed.
  std::erase_if(to_process_, [&](const std::string& path) {
    return chosen.contains(path) && FolderOfPath(path) != folder_;
  });
  for (std::size_t i = 0; i < pictures_.size(); ++i)
    if (chosen.contains(pictures_[i])) ticked_[i] = false;
  Synchronise();
}

void ToProcessRules::Clear() {
  to_process_.clear();
  std::fill(ticked_.begin(), ticked_.end(), false);
}

void ToProcessRules::Add(const std::vector<std::string>& pictures) {
  PathSet listed(to_process_.begin(), to_process_.end());
  for (const std::string& path : pictures)
    if (listed.insert(path).second) to_process_.push_back(path);
  // Without these ticks the next Synchronise would drop the shown folder's new entries.
  const PathSet added(pictures.begin(), pictures.end());
  for (std::size_t i = 0; i < pictures_.size(); ++i)
    if (added.contains(pictures_[i])) ticked_[i] = true;
}

}  // namespace zelu::gui
