// A regular file mapped read-only: reading a picture takes memory for the parts its reader
// looks at, not for the whole file. A file cut short while it is mapped reads as zeros
// past its new end, where the system would end the process (SIGBUS), and says so.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zelu {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the file; false (errno set) when it cannot be opened or mapped, or is not a
  // regular file (EINVAL). An empty file maps to no bytes.
  bool Open(const std::string& path);
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
  // Whether the file was cut short while mapped, so that some of bytes() read as zeros.
  bool CutShort() const;

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  int slot_ = -1;
};

}  // namespace zelu
