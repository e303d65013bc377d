/*
 * Keeps one line of stderr for the progress bar and redraws it whole, from the stored percent,
 * action and file, whenever one of them changes. Questions, skip notices and messages clear that
 * line first so they start on an empty one. AskOverwrite counts the skips made without a terminal,
 * and RunCommand reads that count for its exit status.
 */
#include "terminal_host.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/translate.h"
#include "interrupt.h"

namespace zelu::cli {

namespace {

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TerminalHost::TerminalHost(bool show_progress, bool interactive)
    : show_progress_(show_progress), interactive_(interactive) {}

void TerminalHost::RunStarted(int command_count, int picture_count) {
  if (show_progress_)
    std::fprintf(stderr, Tr("批量处理操作：%d 个   处理图片数：%d 个\n"), command_count,
                 picture_count);
}

void TerminalHost::RunFinished() {
  if (show_progress_) ClearLine();
}

void TerminalHost::SetProgress(int percent) {
  percent_ = percent;
  Draw();
}

void TerminalHost::SetCurrentFile(const std::string& path) {
  file_ = path;
  Draw();
}

void TerminalHost::SetCurrentAction(const std::string& label) {
  action_ = label;
  Draw();
}

// The flag keeps the escape codes out of a stderr on which no bar was drawn.
void TerminalHost::ClearLine() {
  if (line_drawn_) std::fputs("\r\033[K", stderr);
  line_drawn_ = false;
}

void TerminalHost::Draw() {
  if (!show_progress_) return;
  constexpr int kWidth = 24;
  // Rounds down: 50 gives 12 of 24 marks, 99 gives 23. percent_ must lie from 0 to 100, or one of
  // the two lengths below turns negative before its cast.
  const int filled = percent_ * kWidth / 100;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kWidth - filled), '.');
  std::fprintf(stderr, "\r\033[K[%s] %3d%%  %s  %s", bar.c_str(), percent_, action_.c_str(),
               BaseName(file_).c_str());
  std::fflush(stderr);
  line_drawn_ = true;
}

OverwriteAnswer TerminalHost::AskOverwrite(const std::string& output_path) {
  ClearLine();
  const std::string shown = std::filesystem::path(output_path).lexically_normal().string();
  if (!interactive_) {
    // The advice is given once a run, while each skipped file still gets its own line.
    if (!told_no_terminal_) {
      std::fprintf(stderr, "zelu-batch run: %s\n",
                   Tr("files that exist already are skipped: there is no terminal to ask on "
                      "(--overwrite overwrite, serial or skip decides without asking)"));
      told_no_terminal_ = true;
    }
    std::fprintf(stderr, Tr("skipped: %s exists\n"), shown.c_str());
    ++skipped_unasked_;
    return kSkip;
  }
  std::fprintf(stderr, Tr("覆盖文件：%s\n"), shown.c_str());
  std::fprintf(stderr, "  %s\n",
               Tr("0 覆盖  1 全部覆盖  2 略过  3 全部略过  4 备份  5 全部备份  6 取消"));
  while (true) {
    std::fputs(Tr("选择 [0-6]: "), stderr);
    std::fflush(stderr);
    std::string line;
    // End of input stops the run; asking again would loop forever.
    if (!std::getline(std::cin, line)) return kStopRun;
    // The digit is cast straight to the answer, so the values of OverwriteAnswer must follow the
    // menu's order.
    if (line.size() == 1 && line[0] >= '0' && line[0] <= '6')
      return static_cast<OverwriteAnswer>(line[0] - '0');
  }
}

void TerminalHost::ShowMessage(const std::string& text) {
  ClearLine();
  std::fprintf(stderr, "%s\n", text.c_str());
}

bool TerminalHost::StopRequested() { return StopSignal() != 0; }

}  // namespace zelu::cli
