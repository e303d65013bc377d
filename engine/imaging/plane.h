// A plain two-dimensional array of one value per pixel, for the stages of the sharpener
// that work on grey values, flags or floating-point images.
#pragma once

#include <cstddef>
#include <vector>

namespace zelu {

template <typename T>
class Plane {
 public:
  Plane() = default;
  Plane(int width, int height, T value = T{})
      : width_(width),
        height_(height),
        values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), value) {}

  int width() const { return width_; }
  int height() const { return height_; }
  T* row(int y) { return values_.data() + static_cast<std::size_t>(y) * width_; }
  const T* row(int y) const { return values_.data() + static_cast<std::size_t>(y) * width_; }
  T& at(int x, int y) { return row(y)[x]; }
  const T& at(int x, int y) const { return row(y)[x]; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<T> values_;
};

}  // namespace zelu
