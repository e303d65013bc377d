// An inclusive range of whole numbers: what a dialog's box offers or a value may hold.
#pragma once

namespace zelu {

struct NumberRange {
  int low;
  int high;
  bool Contains(long long value) const { return value >= low && value <= high; }
};

}  // namespace zelu
