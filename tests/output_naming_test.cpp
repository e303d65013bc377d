/*
 * Checks how an output path is chosen: first the path planned from the source name, the save
 * folder and the JPEG flag, then the settling of a name clash by serial number, by a question to
 * the host or by an answer kept from an earlier question. The clash tests put real files into a
 * scratch folder. OverwriteState carries an answer from one NameOutput call to the next, so each
 * case starts with a fresh one, and RecordingHost lists the paths it was asked about.
 */
#include "engine/batch/output_naming.h"

#include <gtest/gtest.h>

#include "recording_host.h"
#include "test_support.h"

namespace zelu {
namespace {

TEST(OutputNaming, PlannedPaths) {
  BatchInfo beside;
  BatchInfo into;
  into.save_to_type = SaveTo::kDestinationFolder;
  const struct {
    const BatchInfo& info;
    const char* source;
    bool jpeg;
    const char* path;
  } cases[] = {
      {beside, "/p/a.jpg", false, "/p/a.jpg"},
      {beside, "/p/a.psd", false, "/p/a.jpg"},  // PSD cannot be written
      {beside, "/p/a.png", true, "/p/a.jpg"},   // save as JPEG
      {beside, "/p/a.PNG", false, "/p/a.PNG"},
      {beside, "/p/a.b.nef", false, "/p/a.b.jpg"},
      {beside, "/p.d/raw", false, "/p.d/raw.jpg"},  // no extension: appended
      {beside, "/p/a.wbmp", false, "/p/a.jpg"},     // readable, not writable
      {into, "/p/a.tif", false, "/out/a.tif"},
      {into, "/p/a.cr2", false, "/out/a.jpg"},
  };
  // "/out/" is passed in the rows beside the source too, which shows that the folder counts for
  // kDestinationFolder and is ignored otherwise.
  for (const auto& c : cases)
    EXPECT_EQ(PlannedOutputPath(c.source, c.info, "/out/", c.jpeg), c.path) << c.source;
}

TEST(OutputNaming, SerialNamesSkipTakenOnes) {
  test::ScratchFolder dir;
  test::WriteBytes(dir.File("a.jpg"), "x");
  test::WriteBytes(dir.File("a_1.jpg"), "x");
  EXPECT_EQ(SerialOutputPath(dir.File("a.jpg")), dir.File("a_2.jpg"));
  // b.jpg does not exist and still becomes b_1.jpg: the function numbers from 1 without testing
  // the plain name.
  EXPECT_EQ(SerialOutputPath(dir.File("b.jpg")), dir.File("b_1.jpg"));

  BatchInfo info;
  info.over_save_type = NameClash::kSerialNumber;
  test::RecordingHost host;
  OverwriteState overwrite;
  const OutputName name = NameOutput(dir.File("a.jpg"), info, "", false, true, overwrite, host);
  EXPECT_EQ(name.kind, OutputName::kPath);
  EXPECT_EQ(name.file.path, dir.File("a_2.jpg"));
  EXPECT_TRUE(host.asked.empty());
}

TEST(OutputNaming, OverwriteAnswers) {
  test::ScratchFolder dir;
  const std::string taken = dir.File("a.jpg");
  test::WriteBytes(taken, "x");
  const BatchInfo info;  // beside the source, ask
  const struct {
    OverwriteAnswer answer;
    OutputName::Kind kind;
    const char* path;
    bool asked_again;
  } cases[] = {
      {kOverwrite, OutputName::kPath, "a.jpg", true},
      {kOverwriteAll, OutputName::kPath, "a.jpg", false},
      {kSkip, OutputName::kSkip, "", true},
      {kSkipAll, OutputName::kSkip, "", false},
      {kSerial, OutputName::kPath, "a_1.jpg", true},
      {kSerialAll, OutputName::kPath, "a_1.jpg", false},
      {kStopRun, OutputName::kStop, "", false},
  };
  for (const auto& c : cases) {
    test::RecordingHost host;
    // The second answer is a probe: it is used up when the next conflict asks again. For kSkip and
    // kSkipAll both results are kSkip, so the length of host.asked alone tells them apart.
    host.answers = {c.answer, kSkip};
    OverwriteState overwrite;
    const OutputName first = NameOutput(taken, info, "", false, true, overwrite, host);
    EXPECT_EQ(first.kind, c.kind) << c.answer;
    EXPECT_EQ(first.file.path, *c.path ? dir.File(c.path) : "") << c.answer;
    // The next conflict asks again (and gets "skip"), or the remembered answer settles it.
    const OutputName second = NameOutput(taken, info, "", false, true, overwrite, host);
    EXPECT_EQ(second.kind, c.asked_again ? OutputName::kSkip : c.kind) << c.answer;
    EXPECT_EQ(host.asked, std::vector<std::string>(c.asked_again ? 2 : 1, taken)) << c.answer;
  }
}

TEST(OutputNaming, NoQuestionWithoutCheckOrConflict) {
  test::ScratchFolder dir;
  test::WriteBytes(dir.File("a.jpg"), "x");
  test::RecordingHost host;
  OverwriteState overwrite;
  const BatchInfo info;
  // The file exists, but the flag before the state is false, so its path comes back with no
  // question.
  EXPECT_EQ(NameOutput(dir.File("a.jpg"), info, "", false, false, overwrite, host).file.path,
            dir.File("a.jpg"));
  EXPECT_EQ(NameOutput(dir.File("b.png"), info, "", false, true, overwrite, host).file.path,
            dir.File("b.png"));
  EXPECT_TRUE(host.asked.empty());
}

}  // namespace
}  // namespace zelu
