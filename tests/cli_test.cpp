/*
 * Runs the built command-line program through a shell and checks what a user would see: the exit
 * status and the merged text of both output streams. Tests that need files fill a ScratchFolder
 * with small pictures, scheme files or odd entries such as a FIFO, and pass a settings path from
 * that folder, so no run depends on another test. Across the cases, 0 means the run ended well, 1
 * that some picture was not saved, and 2 that the request was refused. Where the text is not proof
 * enough, the tests look at the saved files themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "camera_exif_fixture.h"
#include "engine/core/bitmap.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/webp_writer.h"
#include "engine/operations/catalogue.h"
#include "operation_fixtures.h"
#include "test_pictures.h"
#include "test_support.h"

namespace {

using Result = zelu::test::ShellResult;

// The arguments reach the shell as they stand, so callers quote spaces, newlines and double quotes
// themselves. At the time limit timeout exits with 124, a status no test here expects. The
// redirection puts error messages and normal output into one string.
Result RunCli(const std::string& arguments) {
  // A hang fails the test instead of stopping the suite.
  return zelu::test::RunShell("timeout 120 " + std::string(ZELU_CLI_PATH) + " " + arguments + " 2>&1");
}

TEST(Cli, HelpVersionAndBadUsage) {
  const Result version = RunCli("--version");
  EXPECT_EQ(version.status, 0);
  // The whole output is compared, so one extra line, even on the error stream, fails this.
  EXPECT_EQ(version.output, std::string("zelu-batch ") + ZELU_VERSION + "\n");

  const Result help = RunCli("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("zelu-batch run"), std::string::npos);

  // No subcommand and an unknown one are both usage errors, not requests for help.
  EXPECT_EQ(RunCli("").status, 2);
  EXPECT_EQ(RunCli("frobnicate").status, 2);

  // Each subcommand prints its own usage; after "--" a "--help" is a path.
  const struct {
    const char* arguments;
    // A piece of text the help must contain, not the whole of it.
    const char* usage;
  } subcommands[] = {{"run --help", "zelu-batch run"},
                     {"rename -h", "zelu-batch rename"},
                     {"schemes --help", "zelu-batch schemes"},
                     {"tokens --help", "zelu-batch tokens"}};
  for (const auto& c : subcommands) {
    const Result result = RunCli(c.arguments);
    EXPECT_EQ(result.status, 0) << c.arguments;
    EXPECT_NE(result.output.find(c.usage), std::string::npos) << c.arguments;
  }
  EXPECT_NE(RunCli("run --help").output.find("-r, --recursive"), std::string::npos);
  // The command text is complete, so the path is the one thing left to refuse. Were --help still
  // read as an option here, the status would be 0.
  const Result path = RunCli("run -q -c t=1,Size=1,px=50 -- --help");
  EXPECT_EQ(path.status, 2);
  EXPECT_NE(path.output.find("no such file or folder: --help"), std::string::npos) << path.output;
}

// The help of run, and the whole help, list every catalogue code with its keys.
TEST(Cli, HelpListsTheOperationCodesWithTheirKeys) {
  for (const char* arguments : {"--help", "run --help"}) {
    const std::string help = RunCli(arguments).output;
    // The expected codes come from the catalogue itself, so a new row is checked without a change
    // here.
    for (const zelu::CatalogueRow& row : zelu::Catalogue()) {
      // The space after the number ends the match: without it, t=1 would also be found in the line
      // of a code such as t=10.
      EXPECT_NE(help.find("  t=" + std::to_string(row.code()) + " "), std::string::npos)
          << arguments << " " << row.code();
      // The fixed indent and the colon tie the match to a key's own line, so a key name that
      // merely occurs in some description does not count.
      for (const zelu::Argument& argument : row.arguments)
        EXPECT_NE(help.find("            " + std::string(argument.name) + ": "), std::string::npos)
            << arguments << " " << argument.name;
    }
    // The loops above look for codes and key names only. This pins one entry in full: the order of
    // its lines, the ranges, and the wording for a needed key and for a default.
    EXPECT_NE(help.find("  t=3     turn or flip\n"
                        "            Type: integer 0-4, needed: 0 left, 1 180 degrees, 2 right, "
                        "3 mirror, 4 flip\n"
                        "            UnLoss: integer 0-1, default 0: 1 turns a JPEG without "
                        "recompressing when the turn is the only command\n"),
              std::string::npos)
        << help;
  }
  // rename takes no operation commands, so its help must not carry the code list.
  EXPECT_EQ(RunCli("rename --help").output.find("t=3"), std::string::npos);
}

TEST(CliRun, UsageErrorsExitWithTwo) {
  zelu::test::ScratchFolder dir;
  // The empty scratch folder serves as the settings folder, which keeps the settings of whoever
  // runs the tests out of the result.
  const std::string settings = " --settings " + dir.path().string();
  // /tmp is a folder that exists, so in the rows that use it the path is not what gets refused.
  // The settings option is appended to each row, the bare "run" included.
  const char* cases[] = {
      "run",                // nothing at all
      "run /tmp",           // no commands
      "run -c t=1",         // no pictures
      "run -c '   ' /tmp",  // a command text with no command
      "run -c t=1 --quality 7 /tmp",
      "run -c t=1 --overwrite maybe /tmp",
      "run -c t=1 --frobnicate /tmp",
      "run -c t=1 --max-memory 0 /tmp",
      "run -c t=1 --max-memory 4194305 /tmp",
      "run -c t=1 --max-memory lots /tmp",
      "run -c t=1 /no/such/folder",
      "run -s /no/such/scheme.qpbat /tmp",
      "run -c t=0 /tmp",                       // no operation has the code: nothing would be saved
      "run -c garbage /tmp",
  };
  for (const char* arguments : cases)
    EXPECT_EQ(RunCli(std::string(arguments) + settings).status, 2) << arguments;
}

// Two runs over one folder: the first with good pictures only, the second after a damaged one has
// been added.
TEST(CliRun, CountsPicturesAndLoadFailures) {
  zelu::test::ScratchFolder dir;
  zelu::test::WriteTestPng(dir.File("a.png"), 4, 4);
  zelu::test::WriteTestPng(dir.File("b.png"), 4, 4);
  // The totals below show that this file is passed over: the first run counts 2 pictures, not 3,
  // and reports no failure for it.
  zelu::test::WriteBytes(dir.File("notes.txt"), "not listed: not a picture");
  const std::string settings = " --settings " + dir.File("settings");
  // The output folder lies inside the folder being read. Without -r the second run must not pick
  // up the copies the first one left there, and the overwrite setting lets it save a.png and b.png
  // again.
  const std::string half = " -c t=1,Size=1,px=50 -o " + dir.File("out") + " --overwrite overwrite ";
  const Result fine = RunCli("run -q" + half + dir.path().string() + settings);
  EXPECT_EQ(fine.status, 0) << fine.output;
  EXPECT_NE(fine.output.find("pictures: 2, saved: 2, skipped: 0, failed: 0"), std::string::npos)
      << fine.output;

  // The extension gets the file listed, and its content then fails to load. One bad picture must
  // not stop the others: 2 saved and 1 failed make 3, and the status becomes 1.
  zelu::test::WriteBytes(dir.File("broken.jpg"), "garbage");
  const Result broken = RunCli("run -q -j 2" + half + dir.path().string() + settings);
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.output.find("failed: " + dir.File("broken.jpg") + ": damaged file"),
            std::string::npos)
      << broken.output;
  EXPECT_NE(broken.output.find("pictures: 3, saved: 2, skipped: 0, failed: 1"), std::string::npos);
}

// a.png and a.jpg saved as JPEG come to one name: the second takes the serial name, with
// nothing asked and nothing overwritten, whatever --overwrite says.
TEST(CliRun, TwoPicturesOfOneNameAreBothKept) {
  for (const char* overwrite : {"overwrite", "ask"}) {
    SCOPED_TRACE(overwrite);
    zelu::test::ScratchFolder dir;
    // The shapes differ on purpose: 80x40 is landscape and 40x80 is portrait, so the saved files
    // show which source each came from even though both are named after "a".
    zelu::test::WriteTestPng(dir.File("a.png"), 80, 40);
    ASSERT_TRUE(zelu::WritePicture(zelu::Bitmap(40, 80), dir.File("a.jpg"), 90, "", {}));
    const std::string out = dir.File("out");
    // Standard input is /dev/null, so with "ask" a question would meet the end of input instead of
    // waiting for an answer.
    const Result result =
        RunCli("run -q --jpeg --overwrite " + std::string(overwrite) + " -c t=1,Size=1,px=50 -o " +
               out + " " + dir.File("a.png") + " " + dir.File("a.jpg") + " --settings " +
               dir.File("settings") + " </dev/null");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("pictures: 2, saved: 2, skipped: 0, failed: 0"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("exists"), std::string::npos) << result.output;
    // In list order: the landscape PNG first, the portrait JPEG second.
    const zelu::test::JpegFileInfo first = zelu::test::ReadJpegFileInfo(out + "/a.jpg");
    // The second output takes the suffix _1. Its portrait shape proves it is the JPEG source and
    // not a second copy of the PNG.
    const zelu::test::JpegFileInfo second = zelu::test::ReadJpegFileInfo(out + "/a_1.jpg");
    EXPECT_GT(first.width, first.height);
    EXPECT_LT(second.width, second.height);
  }
}

// Runs that save nothing say so: a code no operation handles, a missing key and a key
// whose value its operation cannot use are refused before the run; every other picture
// that ends unsaved is named with the reason.
TEST(CliRun, CommandsThatSaveNothingAreReported) {
  zelu::test::ScratchFolder dir;
  const std::string picture = dir.File("a.png");
  zelu::test::WriteTestPng(picture, 40, 30);
  const std::string tail = " -o " + dir.File("out") + " " + picture + " --settings " +
                           dir.File("settings");
  // The items are in double quotes inside the command text because the font name contains a space.
  const std::string style = "\"Font=DejaVu Sans/24/clRed\",\"FontStyle=0/0/0/0/0/0/0/0/0/0\"";
  struct Case {
    std::string command;
    // 2 is a refusal before the run, 1 a run that left the picture unsaved, and 0 a saved picture
    // with a message. Size=7 is outside its range and gives 2, while Size=0 with px=0/0 passes
    // that check and fails only on the picture, giving 1. A missing watermark picture is reported,
    // yet the run still ends with 0.
    int status;
    // Text the output must contain; it names the command line or the picture as well as the
    // reason.
    std::string said;
  } const cases[] = {
      {"t=999", 2, "command line 1 \"t=999\" names no operation (code 999)"},
      {"garbage", 2, "command line 1 \"garbage\" names no operation"},
      {"t=2,Type=99", 2, "command line 1 \"t=2,Type=99\": Type=99 is outside 0-14"},
      {"t=2,Type=png", 2, "command line 1 \"t=2,Type=png\": Type=png is not an integer"},
      {"t=1,Size=7,px=800/0", 2, "command line 1 \"t=1,Size=7,px=800/0\": Size=7 is outside 0-2"},
      {"t=8,w=16", 2, "command line 1 \"t=8,w=16\": the key h is needed"},
      {"t=1,Size=0,px=0/0", 1, "not saved: " + picture + ": the resize settings are not usable"},
      {"t=4,\"Word=Zelu\",Pos=x/10/20,SrcW=200," + style, 1,
       picture + ": the text could not be added: "},
      {"t=5,\"File=" + dir.File("missing.png") +
           "\",SrcW=20,Attr=100/0/0/0,Eff=0/0/0/0-0/0-5-5-clBlack/0-clWhite",
       0, picture + ": the watermark picture \"" + dir.File("missing.png") + "\" cannot be read"},
  };
  for (const Case& c : cases) {
    // Single quotes keep the double quotes and spaces of a command intact in the shell, so no
    // command in the table may contain a single quote.
    const Result result = RunCli("run -q -c '" + c.command + "'" + tail);
    EXPECT_EQ(result.status, c.status) << c.command << ": " << result.output;
    EXPECT_NE(result.output.find(c.said), std::string::npos) << c.command << ": " << result.output;
  }
}

// A blank line in a command text is a command that does nothing: the others run.
TEST(CliRun, ABlankLineBetweenCommandsDoesNothing) {
  zelu::test::ScratchFolder dir;
  const std::string picture = dir.File("a.png");
  zelu::test::WriteTestPng(picture, 40, 30);
  // The newlines are real ones inside the shell's single quotes, so the program receives three
  // lines: t=38, an empty line and the resize.
  const Result result = RunCli("run -q -c 't=38\n\nt=1,Size=1,px=50' -o " + dir.File("out") +
                               " " + picture + " --settings " + dir.File("settings"));
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(std::filesystem::exists(dir.File("out/a.png"))) << result.output;
}

// Links that lead back up the tree, a file reached by two paths and a FIFO named like a
// picture: the walk ends, each file is listed once and the FIFO fails with its reason.
TEST(CliRun, WalksEachFolderOnceAndReadsOnlyRegularFiles) {
  zelu::test::ScratchFolder dir;
  const std::filesystem::path pictures = dir.path() / "pictures";
  std::filesystem::create_directory(pictures);
  zelu::test::WriteTestPng((pictures / "a.png").string(), 8, 6);
  // A link to "." resolves to the folder that holds it, so x and y are both the pictures folder
  // again. A walk that did not remember visited folders would meet 2, 4, 8 and more paths to the
  // same place at each deeper level.
  std::filesystem::create_directory_symlink(".", pictures / "x");
  std::filesystem::create_directory_symlink(".", pictures / "y");
  const std::string fifo = (pictures / "f.jpg").string();
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  // The program has to look at the file type first, or the run would last until the time limit.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The folder walk already reaches both files; a.png is named again through the link x and the
  // FIFO by its own path. The total of 2 below holds only if such repeats are dropped.
  const Result result = RunCli("run -q -r -c t=1,Size=1,px=50 -o " + dir.File("out") + " " +
                               pictures.string() + " " + (pictures / "x/a.png").string() + " " +
                               fifo + " --settings " + dir.File("settings"));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("failed: " + fifo + ": not a regular file"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("pictures: 2, saved: 1, skipped: 0, failed: 1"), std::string::npos)
      << result.output;
}

// A destination no output can go to is refused before any picture is read: the folder and
// the reason are named and nothing is written.
TEST(CliRun, AnUnusableDestinationEndsWithTwoBeforeAnyWork) {
  zelu::test::ScratchFolder dir;
  const std::string pictures = dir.File("pictures");
  std::filesystem::create_directories(pictures);
  zelu::test::WriteTestPng(pictures + "/a.png", 8, 6);
  // An ordinary file that the first case uses as the destination itself and the second as a parent
  // of it.
  zelu::test::WriteBytes(dir.File("file"), "a file, not a folder");
  const struct {
    std::string folder;
    // The second reason is the system's own error text for a path that runs through a file.
    std::string reason;
  } cases[] = {
      {dir.File("file"), "it is not a folder"},
      {dir.File("file/out"), "Not a directory"},
  };
  for (const auto& c : cases) {
    const Result result = RunCli("run -q -c t=1,Size=1,px=50 -o " + c.folder + " " + pictures +
                                 " --settings " + dir.File("settings"));
    EXPECT_EQ(result.status, 2) << c.folder << ": " << result.output;
    EXPECT_NE(result.output.find("zelu-batch run: the destination folder " + c.folder +
                                 " cannot be used: " + c.reason),
              std::string::npos)
        << result.output;
  }
  // A refused run must leave no trace: the source folder still holds a.png alone, and the file in
  // the way keeps its content.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(pictures))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"a.png"});
  EXPECT_EQ(zelu::test::ReadBytes(dir.File("file")), "a file, not a folder");
}

// Every picture that fails is named with its reason: each of these fails differently.
TEST(CliRun, EveryFailedPictureHasItsReason) {
  zelu::test::ScratchFolder dir;
  const std::string pictures = dir.File("pictures"), out = dir.File("out");
  std::filesystem::create_directories(pictures);
  // Even with --overwrite overwrite, a folder must not be replaced by a picture.
  std::filesystem::create_directories(out + "/taken.png");  // a folder where the output goes
  zelu::test::WriteTestPng(pictures + "/taken.png", 8, 6);
  zelu::test::WriteBytes(pictures + "/damaged.png", "not a picture");
  // Unlike a .txt file, a .pcd file is listed as a picture, so it counts towards the 4 and fails
  // with a reason of its own.
  zelu::test::WriteBytes(pictures + "/photo.pcd", "no reader for this format");
  ASSERT_EQ(::mkfifo((pictures + "/pipe.jpg").c_str(), 0600), 0);
  const Result result = RunCli("run -q --overwrite overwrite -c t=1,Size=1,px=50 -o " + out +
                               " " + pictures + " --settings " + dir.File("settings"));
  EXPECT_EQ(result.status, 1);
  for (const std::string& line : {
           "failed: " + pictures + "/damaged.png: damaged file",
           "failed: " + pictures + "/photo.pcd: unsupported format",
           "failed: " + pictures + "/pipe.jpg: not a regular file",
           "failed: " + pictures + "/taken.png: a folder of that name is in the way",
       })
    EXPECT_NE(result.output.find(line), std::string::npos) << line << "\n" << result.output;
  EXPECT_NE(result.output.find("pictures: 4, saved: 0, skipped: 0, failed: 4"), std::string::npos)
      << result.output;
}

// libjxl traces a damaged file's failure on stderr itself; the runner gives the reason only.
TEST(CliRun, ADamagedJpegXlGivesItsReasonAndNoLibraryTrace) {
  zelu::test::ScratchFolder dir;
  std::string bytes = zelu::test::ReadBytes(ZELU_SOURCE_DIR "/fuzz/corpus/jxl/camera.jxl");
  // The first 40 bytes stay as they were, which keeps the JPEG XL signature. From there every
  // seventh byte is changed, and an XOR with a value other than zero always alters the byte.
  for (std::size_t i = 40; i < bytes.size(); i += 7) bytes[i] ^= 0x5A;
  const std::string damaged = dir.File("damaged.jxl");
  zelu::test::WriteBytes(damaged, bytes);
  const Result result = RunCli("run -q -c t=1,Size=1,px=50 -o " + dir.File("out") + " " + damaged +
                               " --settings " + dir.File("settings"));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("failed: " + damaged + ": damaged file"), std::string::npos)
      << result.output;
  // Neither piece can come from the expected message: the file name damaged.jxl is followed by a
  // colon there, not a slash.
  EXPECT_EQ(result.output.find("jxl/"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("JXL_"), std::string::npos) << result.output;
}

// A WebP source's EXIF block too large for a JPEG: the picture is saved, and both reports
// say the block was left out.
TEST(CliRun, ASavedJpegThatLeftItsExifOutSaysSo) {
  zelu::test::ScratchFolder dir;
  const std::string source = dir.File("camera.webp");
  std::vector<std::uint8_t> webp;
  // A JPEG segment stores its length in 16 bits, so it ends at 65535 bytes. The description alone
  // takes 65479 characters, which leaves 56 for everything else in the segment. A WebP chunk has a
  // 32-bit size and can hold the block.
  ASSERT_TRUE(
      zelu::EncodeWebp(zelu::Bitmap(32, 24), 90,
                       zelu::test::ExifBlockBuilder()
                           .Ascii(EXIF_IFD_0, EXIF_TAG_IMAGE_DESCRIPTION, std::string(65479, 'd'))
                           .Save(),
                       webp));
  zelu::test::WriteBytes(source, std::string(webp.begin(), webp.end()));
  const std::string common = "run -q --jpeg --exif --overwrite overwrite -c t=1,Size=1,px=20 -o " +
                             dir.File("out") + " " + source + " --settings " + dir.File("settings");
  // Only the start of the note is compared, so the wording after it may change freely.
  const std::string note = "EXIF left out: its ";
  const Result plain = RunCli(common);
  EXPECT_EQ(plain.status, 0);
  EXPECT_NE(plain.output.find("note: " + source + ": " + note), std::string::npos) << plain.output;
  const Result json = RunCli(common + " --json");
  EXPECT_EQ(json.status, 0);
  // The outcome stays "saved" with a null reason: a dropped EXIF block is a note, not a failure.
  EXPECT_NE(json.output.find("\"outcome\": \"saved\", \"reason\": null, \"note\": \"" + note),
            std::string::npos)
      << json.output;
  EXPECT_TRUE(std::filesystem::exists(dir.File("out/camera.jpg")));
}

TEST(CliSchemes, ListsTheMenuOfTheInstalledSchemes) {
  zelu::test::ScratchFolder dir;
  const std::string settings = " --settings " + dir.File("settings");
  std::filesystem::create_directories(dir.File("settings/Batch"));
  // The file name without its extension becomes the scheme's name in the menu, so this one is
  // listed as mine/用户.
  zelu::test::WriteBytes(dir.File("settings/Batch/mine.qpbatu"), "1/x/31/t=31\r\n");
  const Result listed = RunCli("schemes" + settings);
  EXPECT_EQ(listed.status, 0) << listed.output;
  // The test wrote only mine.qpbatu, so this entry shows that listing also installs the default
  // scheme.
  EXPECT_NE(listed.output.find("缺省方案/系统\n"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("-\nmine/用户\n"), std::string::npos) << listed.output;
  // Fixes the separator at exactly ten dashes on a line of their own, directly above the user's
  // scheme.
  EXPECT_NE(listed.output.find("\n----------\nmine/用户\n"), std::string::npos) << listed.output;
  EXPECT_EQ(RunCli("schemes --frobnicate").status, 2);
}

TEST(Cli, AnUnusableSettingsFolderIsNamed) {
  zelu::test::ScratchFolder dir;
  zelu::test::WriteTestPng(dir.File("a.png"), 4, 4);
  const std::string folder = dir.File("settings");
  // A file sits where the settings folder should be, so the folder can be neither opened nor
  // created.
  zelu::test::WriteBytes(folder, "a file, not a folder");
  const std::string tail = " --settings " + folder + " " + dir.File("a.png");
  const std::string problem = "the settings folder " + folder + " cannot be used: Not a directory";
  // Listing schemes or running one by name needs the folder and ends with 2. A command text or a
  // rename dry run can do without it and ends with 0, but the problem must be named in all four
  // cases.
  struct Case {
    std::string arguments;
    int status;
  } const cases[] = {
      {"schemes --settings " + folder, 2},
      {"run -q -s 缺省方案" + tail, 2},
      {"run -q -c t=1,Size=1,px=50 -o " + dir.File("out") + tail, 0},  // with the defaults
      {"rename --dry-run" + tail, 0},
  };
  for (const Case& c : cases) {
    const Result result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments << ": " << result.output;
    EXPECT_NE(result.output.find(problem), std::string::npos)
        << c.arguments << ": " << result.output;
  }
}

TEST(CliRun, SchemeByFileMenuEntryOrName) {
  zelu::test::ScratchFolder dir;
  zelu::test::WriteTestPng(dir.File("a.png"), 30, 20);
  const std::string settings = " --settings " + dir.File("settings");
  std::filesystem::create_directories(dir.File("settings/Batch"));
  // The second line starts with 0 and carries t=99; the runs below must still end with 0 and save
  // the resized picture.
  zelu::test::WriteBytes(dir.File("settings/Batch/half.qpbatu"),
                         "1/缩放 (50%)/1/t=1,Size=1,px=50\r\n0/x/99/t=99\r\n");
  // This scheme lies outside the settings folder and is reached by its path. Its t=2,Type=0
  // converts to BMP, hence the a.bmp expected below.
  zelu::test::WriteBytes(dir.File("file.qpbat"), "1/转换格式 (BMP)/2/t=2,Type=0\r\n");
  struct Case {
    const char* scheme;
    const char* output;
  } cases[] = {
      {"half", "a.png"},
      {"half/用户", "a.png"},
      {"缺省方案", "a.jpg"},  // installed on first use; ends in a JPEG size limit
      {"缺省方案/系统", "a.jpg"},
  };
  for (const Case& c : cases) {
    // Each scheme gets a destination of its own, so no run finds an earlier output in its way. For
    // half/用户 the slash makes it a nested folder, out-half/用户, which the program has to create.
    const std::string out = dir.File(std::string("out-") + c.scheme);
    const Result result = RunCli("run -q -s '" + std::string(c.scheme) + "' -o '" + out + "' " +
                                 dir.File("a.png") + settings);
    EXPECT_EQ(result.status, 0) << c.scheme << ": " << result.output;
    EXPECT_TRUE(std::filesystem::exists(out + "/" + c.output)) << c.scheme;
  }
  const std::string out = dir.File("out-file");
  EXPECT_EQ(RunCli("run -q -s " + dir.File("file.qpbat") + " -o " + out + " " + dir.File("a.png") +
                   settings)
                .status,
            0);
  EXPECT_TRUE(std::filesystem::exists(out + "/a.bmp"));
  EXPECT_EQ(RunCli("run -q -s nothing-like-it " + dir.File("a.png") + settings).status, 2);
  // The part after the slash must match too: half exists as a user scheme only, so asking for it
  // as a system one is refused.
  EXPECT_EQ(RunCli("run -q -s half/系统 " + dir.File("a.png") + settings).status, 2);
}

}  // namespace
