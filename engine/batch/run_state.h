// State an operation keeps for the length of one run (the watermark's set-up), one per
// worker; dropped when the run ends.
#pragma once

#include <map>
#include <memory>
#include <utility>

namespace zelu {

class RunState {
 public:
  template <class T>
  T* Find(int key) {
    const auto found = slots_.find(key);
    return found == slots_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

  template <class T, class... Args>
  T& Emplace(int key, Args&&... args) {
    auto value = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *value;
    slots_[key] = std::move(value);
    return ref;
  }

  void Clear() { slots_.clear(); }

 private:
  std::map<int, std::shared_ptr<void>> slots_;
};

}  // namespace zelu
