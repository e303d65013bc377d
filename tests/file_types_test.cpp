/*
 * Pins the numeric type codes that file names map to, and the predicates that sort those codes
 * into pictures, writable types and camera raw types. The code comes from the name alone, since
 * these paths need not exist. The predicates come in two forms, one taking a code and one taking a
 * path.
 */
#include "engine/formats/file_types.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(FileTypes, CodesByExtension) {
  const struct {
    const char* path;
    int code;
  } cases[] = {
      {"/p/PHOTO.JPG", 2},   {"/p/photo.jpeg", 2}, {"/p/photo.jpg.bak", 28},
      {"/p/raw", 28},        {"/p/a.BMP", 0},      {"/p/a.rle", 0},
      {"/p/a.gif", 1},       {"/p/a.thm", 2},      {"/p/a.png", 3},
      {"/p/a.targa", 4},     {"/p/a.pcx", 5},      {"/p/a.g3n", 6},
      {"/p/a.cur", 7},       {"/p/a.pgm", 8},      {"/p/a.wbm", 9},
      {"/p/a.j2c", 10},      {"/p/a.dcx", 11},     {"/p/a.NEF", 12},
      {"/p/a.cs1", 12},      {"/p/a.crw", 13},     {"/p/a.cr2", 14},
      {"/p/a.arw", 15},      {"/p/a.rgba", 16},    {"/p/a.pcd", 17},
      {"/p/a.cut", 18},      {"/p/a.rpf", 19},     {"/p/a.pdd", 20},
      {"/p/a.psp", 21},      {"/p/a.pic", 22},     {"/p/a.wmf", 23},
      {"/p/a.emf", 24},      {"/p/a.ico", 25},     {"/p/a.swf", 27},
      {"/p.jpg/readme", 28}, {"/p/a.", 28},        {"/p/.png", 3},
  };
  // Case is ignored and the text after the last dot of the last path part decides: photo.jpg.bak
  // gives 28, and so does readme inside p.jpg.
  for (const auto& c : cases) EXPECT_EQ(FileTypeOf(c.path), c.code) << c.path;
}

TEST(FileTypes, Predicates) {
  for (int code = 0; code <= 28; ++code) {
    EXPECT_EQ(IsPictureCode(code), code <= 25 && code != 26) << code;
    EXPECT_EQ(IsWritableCode(code),
              code <= 6 || code == 8 || code == 23 || code == 24 || code == 25)
        << code;
    EXPECT_EQ(IsRawCode(code), code >= 12 && code <= 15) << code;
  }
  // Code 27 lies just past the picture range of 0 to 25, so .swf passes the wider test and fails
  // the narrower one.
  EXPECT_TRUE(IsPictureOrMovie("a.swf"));
  EXPECT_FALSE(IsPicture("a.swf"));
  EXPECT_TRUE(IsWritable("a.emf"));
  EXPECT_TRUE(IsWritable("a.gif"));
  EXPECT_FALSE(IsWritable("a.wbmp"));
  EXPECT_TRUE(IsRaw("a.dng"));
}

}  // namespace
}  // namespace zelu
