// Time to add text to a 12-megapixel picture as the add-text executor does: a renderer
// per picture, the masks built at the sample's size and scaled to the picture's width.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/bitmap.h"
#include "engine/imaging/text/image_font.h"
#include "engine/operations/text/text_block.h"
#include "engine/operations/text/text_command.h"

namespace zelu {
namespace {

Bitmap Picture(int width, int height) {
  Bitmap picture(width, height, 24);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = picture.row(y);
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = static_cast<std::uint8_t>(x / 16);
      p[1] = static_cast<std::uint8_t>(y / 12);
      p[2] = static_cast<std::uint8_t>((x + y) / 28);
    }
  }
  return picture;
}

// Two lines, 24 points, smooth, with a shadow, designed on an 800-pixel sample: drawn 5
// times larger on a 4000 x 3000 picture.
TextCommand TwoLineCommand(int rotation, bool hollow) {
  TextCommand command;
  command.text = "批量处理 Zelu 2026\n2026-05-01 12:34:56";
  command.position = 8;
  command.offset_x = 20;
  command.offset_y = 20;
  command.source_width = 800;
  command.font_name = "Microsoft Sans Serif";
  command.point_size = 24;
  command.smooth = true;
  command.align = 1;
  command.rotation = rotation;
  command.hollow = hollow;
  command.shadow = true;
  command.shadow_dx = 2;
  command.shadow_dy = 2;
  return command;
}

void AddText(benchmark::State& state, const TextCommand& command) {
  Bitmap picture = Picture(4000, 3000);
  for (auto _ : state) {
    if (!DrawTextBlock(picture, command, command.text)) state.SkipWithError("no text drawn");
    benchmark::DoNotOptimize(picture.data());
  }
}

void BM_AddTextTwoLinesSmoothShadow(benchmark::State& state) {
  AddText(state, TwoLineCommand(0, false));
}
BENCHMARK(BM_AddTextTwoLinesSmoothShadow)->Unit(benchmark::kMillisecond);

void BM_AddTextTwoLinesHollowShadowTurned30(benchmark::State& state) {
  AddText(state, TwoLineCommand(30, true));
}
BENCHMARK(BM_AddTextTwoLinesHollowShadowTurned30)->Unit(benchmark::kMillisecond);

// The mask building alone (fonts, shaping, drawing at three times the size, reduction,
// softening), without the scaling and blending into the picture.
void BM_RenderTwoLinesSmoothShadow(benchmark::State& state) {
  const TextCommand command = TwoLineCommand(0, false);
  for (auto _ : state) {
    TKorImageFont renderer;
    ConfigureRenderer(command, renderer);
    renderer.Render(command.text);
    benchmark::DoNotOptimize(renderer.text_mask().data());
  }
}
BENCHMARK(BM_RenderTwoLinesSmoothShadow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelu

BENCHMARK_MAIN();
