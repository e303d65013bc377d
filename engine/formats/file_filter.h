// The file-type filter of the file-select dialog: descriptions with their patterns, in the
// order of the type box, and the test that decides which files its list shows.
#pragma once

#include <string_view>
#include <vector>

namespace zelu {

struct FilterEntry {
  std::string_view description;
  std::string_view patterns;  // "*.ext" items joined by ";", lower case
  bool operator==(const FilterEntry&) const = default;
};

// What the list may show: kListPicturesAndMovies pictures and Flash movies, kListPictures
// pictures only (and no Flash entry in the type box); any other kind every file.
inline constexpr int kListPicturesAndMovies = 1;
inline constexpr int kListPictures = 2;

class ListingFilter {
 public:
  explicit ListingFilter(int listing_kind);

  // The type box's entries; the first stands for all pictures.
  const std::vector<FilterEntry>& entries() const { return entries_; }
  // Whether the list shows path while entry (an index into entries()) is chosen in the type
  // box. Folders never; with
  // an entry other than the first, the extension with its dot must occur in the entry's
  // pattern text (so ".jp" goes with the JPEG entry, a file without one with none).
  bool Lists(std::string_view path, bool is_folder, std::size_t entry) const;

 private:
  int kind_;
  std::vector<FilterEntry> entries_;
};

}  // namespace zelu
