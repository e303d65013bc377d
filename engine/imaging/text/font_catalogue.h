// Finding font files for a face name through fontconfig: the best face for the name and
// style first, then the faces that cover further characters, for per-character fallback.
// Safe to use from several threads: fontconfig is only called under one lock, and the
// lists it yields are immutable and shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zelu {

struct FaceSource {
  std::string file;
  int index = 0;          // face within a collection file
  bool embolden = false;  // bold was asked for and the face has no bold of its own
  bool slant = false;     // italic was asked for and the face has no italic of its own
  // The slant fontconfig asks for, as a 2 x 2 matrix (x' = xx x + xy y, y' = yx x + yy y).
  double xx = 1, xy = 0, yx = 0, yy = 1;
};

class FaceList {
 public:
  FaceList(std::vector<FaceSource> faces, std::vector<std::shared_ptr<const void>> coverage);

  int size() const { return static_cast<int>(faces_.size()); }
  const FaceSource& face(int i) const { return faces_[i]; }
  // Whether face i has a glyph for the character.
  bool Covers(int i, char32_t character) const;

 private:
  std::vector<FaceSource> faces_;
  std::vector<std::shared_ptr<const void>> coverage_;  // one character set per face
};

// The faces for a name and style, best first; the same list is handed out for the same
// request. A name fontconfig does not know gets its usual substitute; a Chinese name
// (such as 宋体 or SimSun) prefers faces that cover Chinese. Empty when no scalable font
// is installed.
std::shared_ptr<const FaceList> ResolveFaces(const std::string& name, bool bold, bool italic);

// The family of the face fontconfig picks for name (a family or an alias such as
// "sans-serif"); empty when no font is installed.
std::string MatchedFamily(const std::string& name);

}  // namespace zelu
