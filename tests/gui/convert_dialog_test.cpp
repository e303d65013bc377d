// The convert dialog: the format list, the group caption that names the chosen format, the
// scheme texts it returns and what it writes to section BatConvert.
#include "gui/operations/convert/convert_dialog.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "dialog_testing.h"

namespace zelu::gui {
namespace {

using test::Child;

// Exercises ConvertDialog both through the static Run, which blocks in a modal loop, and as a
// directly built dialog whose controls are read in place. For Run the answer has to be queued with
// OnNextModal first, since the call returns only after the queued lambda has closed the dialog.
// Directly built dialogs get their starting format from StoredType, and ClickRow picks formats
// with mouse events. One number ties everything together: the list row, the stored Type key and
// the Type in the scheme text are equal, so row 3 gives Type=3.
ConvertSettings StoredType(int type) {
  ConvertSettings settings;
  settings.command.type = type;
  return settings;
}

// visualItemRect answers in viewport coordinates, so the click goes to the viewport; sent to the
// list itself, the point would be off by the frame.
void ClickRow(QWidget& dialog, int row) {
  auto& list = Child<QListWidget>(dialog, "lbFormats");
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                    list.visualItemRect(list.item(row)).center());
}

TEST(ConvertDialog, RunReturnsTheChosenFormatsSchemeTextAndWritesItsIndex) {
  const struct {
    const char* what;
    std::function<void(QWidget&)> edit;
    const char* expected;
    const char* written;
  } cases[] = {
      {"the default", [](QWidget&) {}, "JPEG$#,t=2,Type=1", "1"},
      {"PNG", [](QWidget& d) { ClickRow(d, 3); }, "PNG$#,t=2,Type=3", "3"},
      {"EMF, the last described", [](QWidget& d) { ClickRow(d, 12); }, "EMF$#,t=2,Type=12", "12"},
      {"WebP", [](QWidget& d) { ClickRow(d, 13); }, "WEBP$#,t=2,Type=13", "13"},
      {"AVIF", [](QWidget& d) { ClickRow(d, 14); }, "AVIF$#,t=2,Type=14", "14"},
      {"nothing selected",
       [](QWidget& d) { Child<QListWidget>(d, "lbFormats").clearSelection(); }, "", "-1"},
  };
  // Each case needs its own empty IniFile: the dialog reads the Type that an earlier OK wrote, so
  // a shared one would break the default case's expectation of 1 if the cases were reordered.
  for (const auto& c : cases) {
    IniFile ini;
    test::OnNextModal([&c](QWidget& dialog) {
      c.edit(dialog);
      Child<QPushButton>(dialog, "BtnOK").click();
    });
    EXPECT_EQ(ConvertDialog::Run(ini, nullptr).toStdString(), c.expected) << c.what;
    // A missing key reads as "?", so this also fails when OK writes nothing. With the selection
    // cleared, OK still writes -1 although the returned text is empty.
    EXPECT_EQ(ini.ReadString(kConvertSection, "Type", "?"), c.written) << c.what;
  }
}

TEST(ConvertDialog, CancelAndEscapeReturnNothingAndLeaveTheSection) {
  for (const bool escape : {false, true}) {
    IniFile ini;
    // 5 is neither the default 1 nor the clicked row 3, so both a reset and a leaked selection
    // would show up below.
    ini.WriteInteger(kConvertSection, "Type", 5);
    test::OnNextModal([escape](QWidget& dialog) {
      ClickRow(dialog, 3);
      if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
      else
        Child<QPushButton>(dialog, "BtnCancel").click();
    });
    EXPECT_TRUE(ConvertDialog::Run(ini, nullptr).isEmpty()) << escape;
    EXPECT_EQ(ini.ReadString(kConvertSection, "Type", "?"), "5") << escape;
  }
}

TEST(ConvertDialog, ListsTheFifteenFormatsWithIconsInAFixedPitchFace) {
  ConvertDialog dialog(StoredType(1));
  dialog.show();
  EXPECT_EQ(dialog.caption()->text(), " 批量处理 - 转换格式 ");
  EXPECT_EQ(dialog.windowTitle(), "批量转换格式");
  const auto& list = Child<QListWidget>(dialog, "lbFormats");
  // The order matters as much as the texts: a format inserted in the middle would shift the Type
  // numbers already stored for the rows after it.
  const QStringList expected = {"BMP Windows 位图",
                                "JPG JPEG",
                                "GIF CompuServe GIF",
                                "PNG Protable Network Graphics",
                                "TIF Tag Image File Format",
                                "TGA Targa TGA",
                                "PCX ZSoft Publisher’s Paintbrush",
                                "PBM Portable 位图",
                                "PGM Portable GrayMap",
                                "PPM Portable PixMap",
                                "ICO Windows icon",
                                "WMF Windows Metafile Format",
                                "EMF Enhanced Metafile Format",
                                "WEBP WebP 图片",
                                "AVIF AVIF 图片"};
  QStringList items;
  for (int row = 0; row < list.count(); ++row) {
    items << list.item(row)->text();
    EXPECT_FALSE(list.item(row)->icon().isNull()) << row;
  }
  EXPECT_EQ(items, expected);
  // QFontInfo describes the font the platform really matched, not the one requested, so the result
  // depends on the installed fonts.
  EXPECT_TRUE(QFontInfo(list.font()).fixedPitch()) << QFontInfo(list.font()).family().toStdString();
  // Every item in sight at once.
  EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(list.count() - 1))));
  test::ExpectNoClippedCaption(dialog);
}

TEST(ConvertDialog, TheChosenItemIsDrawnBold) {
  ConvertDialog dialog(StoredType(1));
  const auto& list = Child<QListWidget>(dialog, "lbFormats");
  const QModelIndex index = list.model()->index(4, 0);
  QStyleOptionViewItem option;
  option.initFrom(&list);
  // Only the Selected bit differs between the two measurements. Row 4 is not the dialog's chosen
  // row 1, so the delegate has to go by the option's state rather than the list's selection.
  option.state &= ~QStyle::State_Selected;
  const int plain = list.itemDelegate()->sizeHint(option, index).width();
  option.state |= QStyle::State_Selected;
  const int chosen = list.itemDelegate()->sizeHint(option, index).width();
  // A bold face takes more room for the same text.
  EXPECT_GT(chosen, plain);
}

TEST(ConvertDialog, TheGroupCaptionNamesTheChosenFormat) {
  // 15 is one past the last row and -1 lies before the first; both open with nothing selected, a
  // caption that ends after the colon and a type of -1.
  const struct {
    int stored;
    const char* opened;
    int selected;
  } cases[] = {{1, "输出格式：JPEG 图片", 1},
               {4, "输出格式：Tag Image 图片", 4},
               {14, "输出格式：AVIF 图片", 14},
               {15, "输出格式：", -1},
               {-1, "输出格式：", -1}};
  for (const auto& c : cases) {
    ConvertDialog dialog(StoredType(c.stored));
    dialog.show();
    auto& group = Child<QGroupBox>(dialog, "GroupFormat");
    EXPECT_EQ(group.title(), QString::fromUtf8(c.opened)) << c.stored;
    EXPECT_EQ(dialog.Settings().command.type, c.selected) << c.stored;
    ClickRow(dialog, 0);
    EXPECT_EQ(group.title(), "输出格式：Windows 位图") << c.stored;
    ClickRow(dialog, 11);
    EXPECT_EQ(group.title(), "输出格式：Windows Metafile图片") << c.stored;
    EXPECT_EQ(dialog.Settings().command.type, 11) << c.stored;
  }
}

}  // namespace
}  // namespace zelu::gui
