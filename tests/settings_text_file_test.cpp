#include "engine/core/settings_text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/ini_file.h"
#include "engine/operations/watermark/stamp_list.h"
#include "engine/rename/template_history.h"
#include "engine/schemes/scheme_file.h"
#include "test_support.h"
#include "unprivileged.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// Reads the file as its kind, changes it and saves it: "REASON, saved" or "REASON, kept".
using ReadAndSave = std::function<std::string(const std::string& path)>;

std::string Outcome(const std::string& reason, bool saved) {
  return reason + (saved ? ", saved" : ", kept");
}

const ReadAndSave kIni = [](const std::string& path) {
  IniFile ini(path);
  ini.Load();
  const std::string reason = ini.error();
  ini.WriteString("BatRename", "Mode", "2");
  return Outcome(reason, ini.Save());
};

const ReadAndSave kTemplateHistory = [](const std::string& path) {
  TemplateHistory history(path);
  history.Load();
  const std::string reason = history.error();
  RememberTemplate(history.lines(), "*_#");
  return Outcome(reason, history.Save());
};

const ReadAndSave kStampList = [](const std::string& path) {
  LineListFile list(path);
  LoadStampList(list);
  const std::string reason = list.error();
  RememberStamp(list.lines(), path);
  return Outcome(reason, list.Save());
};

const ReadAndSave kScheme = [](const std::string& path) {
  std::string reason;
  ReadSchemeCommands(path, &reason);
  return Outcome(reason, SaveSchemeFile(path, {{true, "自动锐化", "31", "t=31"}}));
};

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(SettingsFiles, OneThatCannotBeReadIsReportedAndNeverWrittenOver) {
  struct Case {
    const char* name;
    std::string bytes;
    unsigned mode;
    const ReadAndSave& read_and_save;
    const char* reason;
  };
  // Files the user may not read (write-only, so also when the tests do not run as root),
  // one too large, and bytes that are neither UTF-8 nor GB18030 (no GB18030 character
  // starts with 0x80 or 0xFF).
  const Case cases[] = {
      {"Zelu2.ini", "[Batch]\nSaveTo=/x\n", 0200, kIni, "Permission denied"},
      {"Korsoft.ini", "[Zelu]\nk=\x80\xFF\n", 0644, kIni, "neither UTF-8 nor GB18030 text"},
      {"brTemplate.qpt", "*#\n", 0200, kTemplateHistory, "Permission denied"},
      {"large.qpt", std::string((1 << 20) + 1, '#'), 0644, kTemplateHistory,
       "larger than 1048576 bytes"},
      {"brStamp.qpt", "/logo\x80.png\n", 0644, kStampList, "neither UTF-8 nor GB18030 text"},
      {"mine.qpbatu", "1/x/31/t=31\r\n", 0200, kScheme, "Permission denied"},
      {"old.qpbatu", "1/\x80/31/t=31\r\n", 0644, kScheme, "neither UTF-8 nor GB18030 text"},
  };
  test::ScratchFolder dir;
  // Open to everyone: a file the user may not read could still be renamed over here.
  fs::permissions(dir.path(), fs::perms::all);
  std::string expected;
  for (const Case& c : cases) {
    test::WriteBytes(dir.File(c.name), c.bytes);
    fs::permissions(dir.File(c.name), static_cast<fs::perms>(c.mode));
    expected += std::string(c.name) + ": " + Outcome(c.reason, false) + "\n";
  }
  const std::optional<std::string> answer = test::RunUnprivileged([&] {
    std::string outcomes;
    for (const Case& c : cases)
      outcomes += std::string(c.name) + ": " + c.read_and_save(dir.File(c.name)) + "\n";
    return outcomes;
  });
  if (!answer) GTEST_SKIP() << "cannot switch to an unprivileged user";
  EXPECT_EQ(*answer, expected);
  for (const Case& c : cases) {
    EXPECT_EQ(ModeOf(dir.File(c.name)), c.mode) << c.name;
    fs::permissions(dir.File(c.name), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(test::ReadBytes(dir.File(c.name)), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace zelu
