/*
 * Tests two checks that return nothing when all is well and otherwise a message with the reason.
 * The destination check runs against real scratch folders, and its expected messages are put
 * together by one helper. The command check gets raw lines, their parsed form and a registry that
 * handles code 1 alone.
 */
#include "engine/batch/run_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/batch/run_loop.h"
#include "test_operations.h"
#include "test_support.h"
#include "unprivileged.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

std::string Refusal(const std::string& folder, const std::string& reason) {
  return "the destination folder " + folder + " cannot be used: " + reason;
}

TEST(DestinationProblem, FoldersThatTakeOutputAndFoldersThatCannot) {
  test::ScratchFolder dir;
  fs::create_directory(dir.File("there"));
  test::WriteBytes(dir.File("file"), "x");
  const struct {
    std::string folder;
    std::optional<std::string> reason;  // nothing: usable
  } cases[] = {
      {dir.File("there"), std::nullopt},
      {dir.File("made/now"), std::nullopt},
      {dir.File("file"), "it is not a folder"},
      {dir.File("file/below"), "Not a directory"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> problem = DestinationProblem(c.folder);
    if (c.reason) {
      EXPECT_EQ(problem, Refusal(c.folder, *c.reason));
    } else {
      EXPECT_EQ(problem, std::nullopt) << c.folder;
      // "made/now" doesn't exist beforehand, so a usable answer also means that the check created
      // the folder, parent included.
      EXPECT_TRUE(fs::is_directory(c.folder)) << c.folder;
    }
  }
}

TEST(DestinationProblem, AFolderWithoutWriteAccessIsRefused) {
  test::ScratchFolder dir;
  // Lets the unprivileged user reach the folder inside, so that a refusal comes from "locked" and
  // not from its parent.
  fs::permissions(dir.path(), fs::perms::all);
  const std::string locked = dir.File("locked");
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // Root passes over permission bits, so the check has to run as another user; both answers come
  // back as one string, a line per folder.
  const std::optional<std::string> answer = test::RunUnprivileged([&] {
    std::string said;
    for (const std::string& folder : {locked, locked + "/new"})
      said += DestinationProblem(folder).value_or("usable") + "\n";
    return said;
  });
  // Comes before the skip, which leaves the test, so write access is restored on either path.
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
  if (!answer) GTEST_SKIP() << "cannot switch to an unprivileged user";
  EXPECT_EQ(*answer, Refusal(locked, "Permission denied") + "\n" +
                         Refusal(locked + "/new", "Permission denied") + "\n");
  EXPECT_FALSE(fs::exists(locked + "/new"));
}

TEST(UnknownCodeProblem, NamesTheFirstCommandNoOperationHandles) {
  OperationRegistry registry;
  test::AddTestOperation(registry, 1, [](ExecutorContext&, const OperationCommand&) {});
  const struct {
    std::vector<std::string> lines;
    std::optional<std::string> problem;
  } cases[] = {
      {{"t=1", "t=1,Size=2"}, std::nullopt},
      {{"t=1", "t=999", "t=77"}, "command line 2 \"t=999\" names no operation (code 999)"},
      {{"garbage"}, "command line 1 \"garbage\" names no operation (no number after t=)"},
      {{"t=1", "", "  ", "t=1"}, std::nullopt},  // blank lines do nothing
      {{"t=1", "x", ""}, "command line 2 \"x\" names no operation (no number after t=)"},
  };
  // Each case needs at least one line, since back() labels a failure.
  for (const auto& c : cases)
    EXPECT_EQ(UnknownCodeProblem(c.lines, ParseCommands(c.lines), registry), c.problem)
        << c.lines.back();
}

}  // namespace
}  // namespace zelu
