// The rules that keep the ticks of the explorer list and the to-process list in step,
// without widgets: the explorer list shows the pictures of one folder, each ticked or
// not; the to-process list holds full paths from any folder, each once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelu::gui {

// The text before the last "/" of path ("/" for a file in the root, empty without one).
std::string FolderOfPath(std::string_view path);

class ToProcessRules {
 public:
  // The selection buttons' tags.
  static constexpr int kTickAll = 0;
  static constexpr int kTickNone = 1;
  static constexpr int kInvert = 2;

  // The explorer list now shows pictures of folder, ticked where they are listed.
  void ShowFolder(std::string folder, std::vector<std::string> pictures);
  // The shown folder's pictures have changed on disk: those still there keep their ticks,
  // new ones are ticked where they are listed.
  void UpdatePictures(std::vector<std::string> pictures);
  const std::string& folder() const { return folder_; }
  const std::vector<std::string>& pictures() const { return pictures_; }
  bool ticked(std::size_t index) const { return ticked_[index]; }
  void SetTicked(std::size_t index, bool on) { ticked_[index] = on; }

  // Lists every ticked picture not listed yet, then drops the listed pictures of the shown
  // folder that are not ticked.
  void Synchronise();
  // kTickAll, kTickNone or kInvert on every picture, then Synchronise.
  void ApplySelectionButton(int tag);
  // Drops the given listed paths of other folders and unticks those of the shown folder,
  // then Synchronise.
  void RemoveSelected(const std::vector<std::string>& selected);
  // Empties the list and unticks every picture.
  void Clear();
  // Lists the pictures not listed yet and ticks those the explorer list shows.
  void Add(const std::vector<std::string>& pictures);

  const std::vector<std::string>& to_process() const { return to_process_; }

 private:
  std::string folder_;
  std::vector<std::string> pictures_;
  std::vector<bool> ticked_;
  std::vector<std::string> to_process_;
};

}  // namespace zelu::gui
