// zelu-batch run in a pipeline: paths read from a list (--files-from, -0) and the report
// as JSON lines (--json), each line read back by Python's json module.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// Prints each report line in short: source, outcome, output ("-": null), whether a reason
// is given, whether a whole number of milliseconds is; the summary as its pairs. A line
// that is not JSON fails.
const char kChecker[] = R"(import json, os, sys
def short(path):
    return os.path.relpath(path) if path is not None else "-"
for line in sys.stdin:
    item = json.loads(line)
    if "summary" in item:
        print("summary", " ".join(f"{k}={v}" for k, v in item["summary"].items()))
    else:
        print(short(item["source"]), item["outcome"], short(item["output"]),
              "reason" if item["reason"] else "-",
              "ms" if type(item.get("milliseconds")) is int and item["milliseconds"] >= 0 else "-")
)";

const std::string kQuoted = "src/q\"u\\o 中.png";

void WriteSources(const test::ScratchFolder& dir) {
  fs::create_directories(dir.File("src/sub"));
  fs::create_directories(dir.File("bad"));
  test::WriteTestPng(dir.File("src/a.png"), 20, 10, 1);
  test::WriteTestPng(dir.File("src/b.png"), 20, 10, 2);
  test::WriteTestPng(dir.File(kQuoted), 20, 10, 3);
  test::WriteTestPng(dir.File("src/sub/c.png"), 20, 10, 4);
  test::WriteBytes(dir.File("bad/broken.png"), "not a picture");
  test::WriteBytes(dir.File("check.py"), kChecker);
}

std::string SavedLine(const std::string& source, const std::string& output) {
  return source + " saved " + output + " - ms\n";
}

std::string SummaryLine(int pictures, int saved, int failed, int exit) {
  return "summary pictures=" + std::to_string(pictures) + " saved=" + std::to_string(saved) +
         " skipped=0 failed=" + std::to_string(failed) +
         " not_saved=0 interrupted=0 not_reached=0 exit=" + std::to_string(exit) + "\n";
}

TEST(CliPipeline, ListedPathsAndJsonReport) {
  const struct {
    const char* name;
    std::string list;   // written to the file "list"
    std::string input;  // the shell text before the runner
    std::string arguments;
    int status;
    std::string report;
  } rows[] = {
      {"found pictures, NUL-separated, on standard input",
       "",
       "find src bad -name '*.png' -print0 | LC_ALL=C sort -z | ",
       "-0 --files-from - -o out",
       1,
       "bad/broken.png failed - reason ms\n" + SavedLine("src/a.png", "out/a.png") +
           SavedLine("src/b.png", "out/b.png") + SavedLine(kQuoted, "out/q\"u\\o 中.png") +
           SavedLine("src/sub/c.png", "out/c.png") + SummaryLine(5, 4, 1, 1)},
      // After the paths given; "\r\n" lines, an empty line, a folder, a path given twice.
      {"lines of a file",
       "src/a.png\r\n\nsrc/sub\r\nsrc/b.png\n",
       "</dev/null ",
       "--files-from list -o out src/b.png",
       0,
       SavedLine("src/b.png", "out/b.png") + SavedLine("src/a.png", "out/a.png") +
           SavedLine("src/sub/c.png", "out/c.png") + SummaryLine(3, 3, 0, 0)},
      // A path the list names but the disk does not fails alone.
      {"a listed path that is missing",
       "src/a.png\nsrc/gone.png\nsrc/b.png\n",
       "",
       "--files-from list -o out",
       1,
       SavedLine("src/a.png", "out/a.png") + "src/gone.png failed - reason ms\n" +
           SavedLine("src/b.png", "out/b.png") + SummaryLine(3, 2, 1, 1)},
      {"-r applies to a listed folder",
       std::string("src\0src/a.png\0", 14),
       "",
       "-r --null --files-from - -o out < list",
       0,
       SavedLine("src/a.png", "out/a.png") + SavedLine("src/b.png", "out/b.png") +
           SavedLine(kQuoted, "out/q\"u\\o 中.png") + SavedLine("src/sub/c.png", "out/sub/c.png") +
           SummaryLine(4, 4, 0, 0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const test::ScratchFolder dir;
    WriteSources(dir);
    test::WriteBytes(dir.File("list"), row.list);
    const test::ShellResult result = test::RunShell(
        "cd '" + dir.path().string() + "' && " + row.input + "timeout 120 " + ZELU_CLI_PATH +
        " run -q --settings settings --json -c 't=1,Size=1,px=50' " + row.arguments +
        " >report 2>errors; echo exit $?; python3 check.py <report 2>&1");
    EXPECT_EQ(result.output, "exit " + std::to_string(row.status) + "\n" + row.report);
  }
}

// A skipped picture says why, as the terminal does ("… exists").
TEST(CliPipeline, ASkippedPictureGivesItsReason) {
  const test::ScratchFolder dir;
  WriteSources(dir);
  fs::create_directories(dir.File("out"));
  test::WriteTestPng(dir.File("out/a.png"), 4, 4);
  const test::ShellResult result = test::RunShell(
      "cd '" + dir.path().string() + "' && " + ZELU_CLI_PATH +
      " run -q --settings settings --json --overwrite skip -c 't=1,Size=1,px=50' -o out "
      "src/a.png > report; echo exit $?; python3 check.py <report; grep -o '\"reason\": [^,]*' report");
  EXPECT_EQ(result.output,
            "exit 0\nsrc/a.png skipped - reason ms\n"
            "summary pictures=1 saved=0 skipped=1 failed=0 not_saved=0 interrupted=0 "
            "not_reached=0 exit=0\n"
            "\"reason\": \"" + dir.File("out/a.png") + " exists\"\n");
}

// Two runs into one folder at once: a name one run found free or numbered is never
// replaced by the other. Each output is claimed by one run only, and every claimed output
// is on disk.
TEST(CliPipeline, TwoRunsIntoOneFolderNeverReplaceEachOther) {
  const char kTally[] = R"(import json, os, sys
saved, skipped = [], 0
for report in sys.argv[2:]:
    for line in open(report):
        item = json.loads(line)
        if item.get("outcome") == "saved":
            saved.append(item["output"])
        skipped += item.get("outcome") == "skipped"
on_disk = sorted(os.listdir("out"))
print(len(saved), "saved", len(set(saved)), "distinct", skipped, "skipped",
      len(on_disk), "on disk", sorted(os.path.basename(p) for p in saved) == on_disk)
)";
  constexpr int kPictures = 120;
  const struct {
    const char* policy;
    std::string tally;
  } rows[] = {
      {"skip", "120 saved 120 distinct 120 skipped 120 on disk True\n"},
      {"serial", "240 saved 240 distinct 0 skipped 240 on disk True\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.policy);
    const test::ScratchFolder dir;
    fs::create_directories(dir.File("src"));
    for (int i = 0; i < kPictures; ++i)
      test::WriteTestPng(dir.File("src/p" + std::to_string(i) + ".png"), 8, 8, i);
    test::WriteBytes(dir.File("tally.py"), kTally);
    const auto run = [&](const char* name) {
      return std::string("timeout 300 ") + ZELU_CLI_PATH + " run -q -j 2 --settings settings-" +
             name + " --json --overwrite " + row.policy + " -c t=1,Size=1,px=50 -o out src >" +
             name;
    };
    const test::ShellResult result =
        test::RunShell("cd '" + dir.path().string() + "' && mkdir out && (" + run("a") + " & " +
                       run("b") + "; wait) && python3 tally.py out a b");
    EXPECT_EQ(result.output, row.tally);
  }
}

// A file name in another encoding (Latin-1 "café") keeps every line valid UTF-8 JSON, and
// its bytes come back through Python's surrogateescape (os functions take such strings).
TEST(CliPipeline, ANameThatIsNotUtf8StaysValidJson) {
  const test::ScratchFolder dir;
  fs::create_directories(dir.File("src"));
  test::WriteTestPng(dir.File("src/caf\xe9.png"), 20, 10, 1);
  test::WriteBytes(dir.File("check.py"), R"(import json, os, sys
data = sys.stdin.buffer.read()
data.decode("utf-8")
item = json.loads(data.splitlines()[0])
print(os.path.basename(os.fsencode(item["source"])), os.path.exists(item["output"]))
)");
  const test::ShellResult result = test::RunShell(
      "cd '" + dir.path().string() + "' && " + ZELU_CLI_PATH +
      " run -q --settings settings --json -c t=1,Size=1,px=50 -o out src | python3 check.py");
  EXPECT_EQ(result.output, "b'caf\\xe9.png' True\n");
}

TEST(CliPipeline, AListThatCannotBeReadIsNamed) {
  const test::ScratchFolder dir;
  WriteSources(dir);
  for (const char* list : {"missing.txt", "src"}) {
    const test::ShellResult result =
        test::RunShell("cd '" + dir.path().string() + "' && " + ZELU_CLI_PATH +
                       " run --settings settings -c t=1,Size=1,px=50 --files-from " + list + " 2>&1");
    EXPECT_EQ(result.status, 2) << list;
    EXPECT_NE(result.output.find(std::string("cannot read the list of paths ") + list + ": "),
              std::string::npos)
        << result.output;
  }
}

}  // namespace
}  // namespace zelu
