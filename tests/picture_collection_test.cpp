/*
 * Checks that a collection lists each picture file once, ordered by the bytes of the names when it
 * scans a folder and in the order given when files are added singly. The fixture builds the same
 * folder for each test, and whole lists are compared, so order, filtering and duplicates are
 * checked together.
 */
#include "engine/batch/picture_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// A folder whose names sort differently by bytes, by letter case and by number, with a
// hidden picture, a file that is no picture, a second name of a picture and a subfolder.
class PictureCollectionTest : public ::testing::Test {
 protected:
  PictureCollectionTest() {
    for (const char* name :
         {"b.png", "B.png", "a.png", "\xC3\xA9.png", "10.png", "9.png", ".hidden.png", "notes.txt"})
      test::WriteBytes(File(name), name);
    // A hard link is the same file under another name. The scan keeps a.png, which sorts first,
    // and drops z.png.
    fs::create_hard_link(File("a.png"), File("z.png"));
    fs::create_directory(File("sub"));
    test::WriteBytes(File("sub/c.png"), "c");
  }

  std::string File(const std::string& name) const { return dir_.File(name); }
  std::vector<std::string> Files(std::initializer_list<const char*> names) const {
    std::vector<std::string> files;
    for (const char* name : names) files.push_back(File(name));
    return files;
  }

  test::ScratchFolder dir_;
};

TEST_F(PictureCollectionTest, FoldersByTheBytesOfTheNamesEachFileOnce) {
  // subfolders runs parallel to files: entry i names the subfolder of file i and is empty for the
  // top folder.
  const struct {
    PictureCollection::Rules rules;
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
  } cases[] = {
      {{.recursive = false, .hidden = true},
       Files({".hidden.png", "10.png", "9.png", "B.png", "a.png", "b.png", "\xC3\xA9.png"}),
       std::vector<std::string>(7)},
      {{.recursive = false, .hidden = false},
       Files({"10.png", "9.png", "B.png", "a.png", "b.png", "\xC3\xA9.png"}),
       std::vector<std::string>(6)},
      {{.recursive = true, .hidden = false},
       Files({"10.png", "9.png", "B.png", "a.png", "b.png", "sub/c.png", "\xC3\xA9.png"}),
       {"", "", "", "", "", "sub", ""}},
  };
  for (const auto& c : cases) {
    PictureCollection collection(c.rules);
    collection.AddFolder(dir_.path());
    collection.AddFolder(dir_.path() / "." / "");  // the same folder again
    EXPECT_EQ(collection.files(), c.files);
    EXPECT_EQ(collection.subfolders(), c.subfolders);
  }
}

TEST_F(PictureCollectionTest, FilesAsGivenInTheirOrderOnceWhateverThePath) {
  PictureCollection collection({});
  for (const char* name : {"b.png", "a.png", "./b.png", "z.png", "notes.txt", "missing.png"})
    collection.AddFile(File(name));
  // AddFile tests neither type nor existence, so notes.txt and missing.png stay; "./b.png" and
  // z.png go because they reach files already listed.
  EXPECT_EQ(collection.files(), Files({"b.png", "a.png", "notes.txt", "missing.png"}));
}

}  // namespace
}  // namespace zelu
