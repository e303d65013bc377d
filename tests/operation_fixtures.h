// Helpers for the operation tests: runs through the real registry, JPEG files read back
// with libjpeg, and libjpeg's quantisation table for a quality worked out independently.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/batch/run_loop.h"
#include "engine/operations/standard_operations.h"
#include "fixtures/image_writers.h"
#include "recording_host.h"
#include "test_support.h"

namespace zelu::test {

inline RunSummary RunStandard(const std::vector<std::string>& files,
                              const std::vector<std::string>& commands, const BatchInfo& info,
                              RecordingHost& host, const RunOptions& options = {}) {
  OperationRegistry registry;
  AddStandardOperations(registry);
  return RunBatch(files, commands, info, host, registry, options);
}

inline BatchInfo SaveInto(const std::string& folder) {
  BatchInfo info;
  info.save_to_type = SaveTo::kDestinationFolder;
  info.save_to = folder;
  return info;
}

struct JpegFileInfo {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::array<int, 64> luminance_table{};  // natural order
  std::vector<std::vector<std::uint8_t>> app1_markers;
};

inline JpegFileInfo ReadJpegFileInfo(const std::string& path) {
  JpegFileInfo info;
  const std::string bytes = ReadBytes(path);
  if (bytes.size() < 4) return info;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && cinfo.quant_tbl_ptrs[0]) {
    info.ok = true;
    info.width = static_cast<int>(cinfo.image_width);
    info.height = static_cast<int>(cinfo.image_height);
    for (int i = 0; i < 64; ++i) info.luminance_table[i] = cinfo.quant_tbl_ptrs[0]->quantval[i];
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
      info.app1_markers.emplace_back(m->data, m->data + m->data_length);
  }
  jpeg_destroy_decompress(&cinfo);
  return info;
}

// The luminance table a baseline libjpeg encoder writes for quality q: the table of the
// JPEG standard's annex K scaled by 5000 / q below 50, else by 200 - 2q, in percent,
// rounded, kept within 1 to 255.
inline std::array<int, 64> LuminanceTableForQuality(int quality) {
  static constexpr int kAnnexK[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                      58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                      22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                      77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                      103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  std::array<int, 64> table{};
  for (int i = 0; i < 64; ++i) {
    const int value = (kAnnexK[i] * scale + 50) / 100;
    table[i] = value < 1 ? 1 : value > 255 ? 255 : value;
  }
  return table;
}

// RGB samples in square cells of cell x cell pixels, each cell of a repeatable random
// colour: detail that survives a shrink by about that factor.
inline fixtures::Bytes CellNoiseSamples(int width, int height, int cell, std::uint32_t seed) {
  const int columns = (width + cell - 1) / cell;
  const int rows = (height + cell - 1) / cell;
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(columns) * rows * 3);
  std::uint32_t state = seed * 2654435761u + 1u;
  for (std::uint8_t& value : colours) {
    state = state * 1664525u + 1013904223u;
    value = static_cast<std::uint8_t>(state >> 24);
  }
  fixtures::Bytes samples(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        samples[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
            colours[(static_cast<std::size_t>(y / cell) * columns + x / cell) * 3 + c];
  return samples;
}

inline void WriteFile(const std::string& path, const fixtures::Bytes& bytes) {
  WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace zelu::test
