// The watermark dialog: the command and settings it writes, the stamp list file, the size
// slider, the simple and advanced layouts, the transparent colour picked on the stamp, the
// shadow colour and the preview drawn as a run would draw it.
#include "gui/operations/watermark/watermark_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <cstring>
#include <functional>
#include <memory>

#include "dialog_testing.h"
#include "engine/core/line_list_file.h"
#include "engine/core/translate.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/quality_mapping.h"
#include "engine/imaging/resize_bilinear.h"
#include "engine/operations/watermark/draw_watermark.h"
#include "engine/operations/watermark/stamp_loader.h"
#include "gui/browse/file_pick.h"
#include "recording_boxes.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu::gui {
namespace {

using test::Child;

// A settings folder holding the settings file, the stamp list and the pictures.
class WatermarkDialogTest : public ::testing::Test {
 protected:
  // The path of ini_ comes from dir_, so dir_ must stay declared before ini_: members are
  // initialised in the order of their declaration.
  WatermarkDialogTest() : ini_(dir_.File("Zelu2.ini")) {
    // Pixel (x, y) of a test PNG is red 7x, green 5y, blue x + y (plus the seed).
    zelu::test::WriteTestPng(Sample(), 800, 600, 3);
    // The two stamps differ in size and in blue values, so a preview drawn with the wrong one does
    // not pass for the right one.
    zelu::test::WriteTestPng(Stamp("a.png"), 20, 10);
    zelu::test::WriteTestPng(Stamp("b.png"), 30, 16, 40);
  }
  // The file pick set by a test is kept outside the fixture and refers to that test's locals.
  // Resetting it here keeps a later test from calling into them.
  ~WatermarkDialogTest() override { SetFilePick(nullptr); }

  std::string Sample() const { return dir_.File("sample.png"); }
  std::string Stamp(const char* name) const { return dir_.File(name); }

  // WatermarkDialog::Run receives the settings file and the sample, but no stamp list. The list
  // has to lie beside the settings file under this very name for the dialog to find it.
  void WriteStampList(const std::vector<std::string>& stamps) {
    LineListFile list(dir_.File("brStamp.qpt"));
    list.lines() = stamps;
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with the failure recorded.
    ASSERT_TRUE(list.Save());
  }
  std::vector<std::string> StampList() const {
    LineListFile list(dir_.File("brStamp.qpt"));
    // EXPECT and not ASSERT, because ASSERT needs a function returning void.
    EXPECT_TRUE(list.Load());
    return list.lines();
  }

  // Run, with act on the shown dialog.
  QString Run(std::function<void(QWidget&)> act) {
    // Registered first, since Run comes back only when the dialog has closed. For the same reason
    // act has to end with a button that closes it.
    test::OnNextModal(std::move(act));
    return WatermarkDialog::Run(ini_, QString::fromStdString(Sample()), nullptr);
  }

  // The dialog on settings and stamps, built but not shown.
  std::unique_ptr<WatermarkDialog> Open(const WatermarkSettings& settings,
                                        std::vector<std::string> stamps) {
    Bitmap sample;
    EXPECT_TRUE(LoadPicture(sample, Sample(), 1));
    return std::make_unique<WatermarkDialog>(settings, std::move(stamps), sample);
  }

  zelu::test::ScratchFolder dir_;
  IniFile ini_;
  // It belongs to the fixture so that it exists before the test body builds a dialog. Notices
  // given during construction are then recorded too, which the test of the over-large stamp relies
  // on.
  test::RecordingBoxes boxes_;
};

// The position is in the widget's own coordinates. sendEvent delivers the press before it returns,
// so callers can check the result at once. No release follows: the dialog reacts to the press
// alone.
void Press(QWidget& widget, QPoint at) {
  QMouseEvent event(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// Goes through the button's own click(), which does nothing while the button is disabled.
void Click(QWidget& dialog, const char* name) { Child<QAbstractButton>(dialog, name).click(); }

QString Text(QWidget& dialog, const char* name) { return Child<QLabel>(dialog, name).text(); }

WatermarkSettings Designed() {
  WatermarkSettings settings;
  settings.advanced = true;
  // The second stamp, so dialogs opened with these settings need at least two stamps in their
  // list.
  settings.stamp_index = 1;
  // The percent must be one the slider can give back. 250 becomes position (250 - 100) div 2 + 100
  // = 175, and 2 x 175 - 100 is 250 again. An odd value above 100, such as 251, would come back as
  // 250 and break the round trip.
  settings.attributes = {.size_percent = 250, .position = 3, .offset_x = 12, .offset_y = 34};
  settings.effects = {.mode = 5,
                      .transparency_on = true,
                      .transparency = 40,
                      .rotate_on = true,
                      .rotation = -30,
                      .flip_on = true,
                      .flip_kind = 1,
                      .shadow_on = true,
                      .shadow_x = -7,
                      .shadow_y = 9,
                      .shadow_colour = 0x0000FF};
  return settings;
}

TEST_F(WatermarkDialogTest, DefaultOkGivesTheWritersCommandOfTheDefaultsWithTheFirstStamp) {
  WriteStampList({Stamp("a.png"), Stamp("b.png")});
  const QString command = Run([](QWidget& dialog) { Click(dialog, "BtnOK"); });
  const WatermarkSettings defaults;
  // The expected text comes from the engine's own writer, so this test checks the values handed
  // over and not the spelling of the command. 800 is the width of the sample picture.
  EXPECT_EQ(command.toStdString(),
            WriteWatermarkCommand({{Stamp("a.png"), 800, defaults.effects}, defaults.attributes}));
  // The first entry was selected, the rest is as the section had it.
  WatermarkSettings written = defaults;
  written.stamp_index = 0;
  EXPECT_EQ(WatermarkSettings::Read(ini_), written);
  EXPECT_EQ(StampList(), (std::vector<std::string>{Stamp("a.png"), Stamp("b.png")}));
}

TEST_F(WatermarkDialogTest, TheSectionComesBackUnchangedOnOkAndCancelWritesNothing) {
  WriteStampList({Stamp("a.png"), Stamp("b.png")});
  const WatermarkSettings designed = Designed();
  // Written before Run, which takes its starting values from the settings file.
  designed.Write(ini_);
  const QString command = Run([](QWidget& dialog) { Click(dialog, "BtnOK"); });
  EXPECT_EQ(WatermarkSettings::Read(ini_), designed);
  // b.png is the entry at stamp_index 1 of the list written above.
  EXPECT_EQ(command.toStdString(),
            WriteWatermarkCommand({{Stamp("b.png"), 800, designed.effects}, designed.attributes}));

  const QString cancelled = Run([](QWidget& dialog) {
    // Both values differ from the stored ones (position 175, offset 12), so a dialog that saved on
    // Cancel would fail the comparison below.
    Child<QSlider>(dialog, "TrackSize").setValue(20);
    Child<QSpinBox>(dialog, "SpinOffsetX").setValue(99);
    Click(dialog, "BtnCancel");
  });
  EXPECT_TRUE(cancelled.isEmpty());
  EXPECT_EQ(WatermarkSettings::Read(ini_), designed);
}

TEST_F(WatermarkDialogTest, SizeSliderShowsAndGivesThePercentOfItsPosition) {
  // Up to 100 the position is the percent; above, (percent - 100) div 2 + 100, held to
  // 10..450, and the percent shown is 2 x position - 100.
  const struct {
    // 151 gives 51 div 2 + 100 = 125, shown as 150%, so the odd percent is lost. 800 gives 350 +
    // 100 = 450, the top position. 1200 would give 650 and is held to 450, and 4 is raised to 10.
    int stored;
    int position;
    const char* shown;
  } cases[] = {{100, 100, "水印大小：100%"}, {10, 10, "水印大小：10%"},
               {4, 10, "水印大小：10%"},     {151, 125, "水印大小：150%"},
               {800, 450, "水印大小：800%"}, {1200, 450, "水印大小：800%"}};
  for (const auto& c : cases) {
    WatermarkSettings settings;
    settings.attributes.size_percent = c.stored;
    const auto dialog = Open(settings, {Stamp("a.png")});
    EXPECT_EQ(Child<QSlider>(*dialog, "TrackSize").value(), c.position) << c.stored;
    EXPECT_EQ(Text(*dialog, "lblSize"), QString::fromUtf8(c.shown)) << c.stored;
  }
  const auto dialog = Open({}, {Stamp("a.png")});
  // Position 300 stands for 2 x 300 - 100 = 500 percent. Label, settings and command must all
  // carry the percent and not the raw position.
  Child<QSlider>(*dialog, "TrackSize").setValue(300);
  EXPECT_EQ(Text(*dialog, "lblSize"), QString::fromUtf8("水印大小：500%"));
  EXPECT_EQ(dialog->Settings().attributes.size_percent, 500);
  EXPECT_EQ(dialog->Command().attributes.size_percent, 500);
}

TEST_F(WatermarkDialogTest, AdvanceButtonSwitchesTheLayoutWhileHiddenEffectsStillApply) {
  WatermarkSettings settings;
  settings.effects.rotate_on = true;
  settings.effects.rotation = 30;
  const auto dialog = Open(settings, {Stamp("a.png")});
  auto& advance = Child<QAbstractButton>(*dialog, "BtnAdvance");
  auto& panel = Child<QWidget>(*dialog, "PanelAdvance");
  const struct {
    bool advanced;
    const char* caption;
    const char* hint;
  } layouts[] = {{false, "更多效果", "切换到高级设置，获得更多效果"},
                 {true, "简易", "切换到简易设置"},
                 {false, "更多效果", "切换到高级设置，获得更多效果"}};
  // Each pass checks the current layout and then presses the button, so the third pass proves that
  // the second press leads back to the simple layout.
  for (const auto& layout : layouts) {
    EXPECT_EQ(advance.text(), QString::fromUtf8(layout.caption));
    EXPECT_EQ(advance.toolTip(), QString::fromUtf8(layout.hint));
    // The dialog is never shown here, so isVisible() would be false in each pass. isVisibleTo
    // tells whether the panel would appear once the dialog does.
    EXPECT_EQ(panel.isVisibleTo(dialog.get()), layout.advanced);
    EXPECT_EQ(dialog->Settings().advanced, layout.advanced);
    // Checked in the simple layout too, where the panel is hidden: hiding it must not drop the
    // rotation from the command.
    EXPECT_EQ(dialog->Command().design.effects.rotation, 30);
    EXPECT_TRUE(dialog->Command().design.effects.rotate_on);
    advance.click();
  }
}

TEST_F(WatermarkDialogTest, EffectSpinsAndTheShadowColourTakeInputOnlyWhileTicked) {
  const auto dialog = Open({}, {Stamp("a.png")});
  const struct {
    const char* box;
    std::vector<const char*> controls;
  } effects[] = {{"cbTransparency", {"SpinCalTransparency"}},
                 {"cbRotate", {"SpinRotateDegree"}},
                 {"cbTurnHV", {"rbMirror", "rbUpsideDown"}},
                 {"cbShadow", {"SpinShadowX", "SpinShadowY", "PanelShadowColor"}}};
  for (const auto& effect : effects) {
    // False comes first on purpose: the loop leaves each box ticked, and the click on the shadow
    // colour below has an effect only while cbShadow is ticked.
    for (bool ticked : {false, true}) {
      Child<QCheckBox>(*dialog, effect.box).setChecked(ticked);
      for (const char* control : effect.controls)
        EXPECT_EQ(Child<QWidget>(*dialog, control).isEnabled(), ticked) << control;
    }
  }
  boxes_.picked_colour = QColor(10, 20, 30);
  Click(*dialog, "PanelShadowColor");
  // The dialog opens on the shadow's colour, black by default.
  EXPECT_EQ(boxes_.questions, std::vector<QString>{"colour #000000"});
  EXPECT_EQ(dialog->Command().design.effects.shadow_colour, ColourFromRgb({10, 20, 30}));
  // A cancelled colour dialog keeps the colour.
  boxes_.picked_colour.reset();
  Click(*dialog, "PanelShadowColor");
  EXPECT_EQ(dialog->Command().design.effects.shadow_colour, ColourFromRgb({10, 20, 30}));
}

TEST_F(WatermarkDialogTest, ClickOnTheStampPicksTheTransparentColourUntilTheSliderMoves) {
  const auto dialog = Open({}, {Stamp("a.png")});
  auto& key_on = Child<QCheckBox>(*dialog, "cbKeyColor");
  EXPECT_TRUE(key_on.isEnabled());
  EXPECT_FALSE(key_on.isChecked());
  // White is the colour on offer before any pick, even though the box is still unticked.
  EXPECT_EQ(Text(*dialog, "lblKeyColor"), "255, 255, 255");

  // The 20 x 10 stamp is shown at its own size: the click lands on pixel (13, 4), whose
  // colour is red 7 x 13, green 5 x 4, blue 13 + 4.
  auto& stamp_view = Child<PreviewImage>(*dialog, "ImageStamp");
  // The pixel arithmetic holds only at this size, so there is no point in going on if the view was
  // scaled.
  ASSERT_EQ(stamp_view.size(), QSize(20, 10));
  Press(stamp_view, {13, 4});
  EXPECT_TRUE(key_on.isChecked());
  EXPECT_EQ(Text(*dialog, "lblKeyColor"), "91, 20, 17");
  // A copy of the moment. It does not follow the dialog, which is why it is fetched again after
  // the box has been ticked anew.
  StampEffects effects = dialog->Command().design.effects;
  EXPECT_TRUE(effects.key_on);
  EXPECT_EQ(effects.key_colour, ColourFromRgb({91, 20, 17}));
  // Rebuilt with it: that pixel is now see-through, its neighbour is not.
  EXPECT_EQ(stamp_view.picture().row(4)[4 * 13 + 3], 0);
  // Byte 3 of each 4-byte pixel is its alpha. The neighbour at (12, 4) has the colour 84, 20, 16,
  // close to the picked 91, 20, 17, so this also shows that the match does not spread to similar
  // colours.
  EXPECT_EQ(stamp_view.picture().row(4)[4 * 12 + 3], 255);

  // Moving the size slider unticks the box and so switches the key off, but the picked colour is
  // remembered.
  Child<QSlider>(*dialog, "TrackSize").setValue(90);
  EXPECT_FALSE(key_on.isChecked());
  EXPECT_EQ(Text(*dialog, "lblKeyColor"), "91, 20, 17");
  EXPECT_FALSE(dialog->Command().design.effects.key_on);
  // Ticking by hand brings the last picked colour back without another click on the stamp.
  key_on.setChecked(true);
  effects = dialog->Command().design.effects;
  EXPECT_TRUE(effects.key_on);
  EXPECT_EQ(effects.key_colour, ColourFromRgb({91, 20, 17}));
  // The settings keep no transparent colour.
  EXPECT_FALSE(dialog->Settings().effects.key_on);
}

TEST_F(WatermarkDialogTest, ClickOnAShrunkStampIsScaledToTheStampsPixel) {
  // 184 x 20 is shown at half size in the 92-pixel room of the stamp panel, so (10, 3)
  // lands on pixel (20, 6): red 7 x 20, green 5 x 6, blue 20 + 6.
  zelu::test::WriteTestPng(Stamp("wide.png"), 184, 20);
  const auto dialog = Open({}, {Stamp("wide.png")});
  auto& stamp_view = Child<PreviewImage>(*dialog, "ImageStamp");
  // The view must be at half size for the point to mean anything. Without scaling the click would
  // read pixel (10, 3), with the colour 70, 15, 13, and the label check below would tell the
  // difference.
  ASSERT_EQ(stamp_view.size(), QSize(92, 10));
  Press(stamp_view, {10, 3});
  EXPECT_EQ(Text(*dialog, "lblKeyColor"), "140, 30, 26");
  EXPECT_EQ(dialog->Command().design.effects.key_colour, ColourFromRgb({140, 30, 26}));
}

TEST_F(WatermarkDialogTest, StampsWithTheirOwnTransparencyOfferNoTransparentColour) {
  // Partial alpha over the whole stamp makes it one with its own transparency.
  Bitmap with_alpha(12, 6, 32);
  with_alpha.Fill(1, 2, 3, 128);
  zelu::test::WriteRgbaPng(Stamp("alpha.png"), with_alpha);
  // The picture itself has no transparency. What sets it apart from a.png is the file written at
  // its mask path below, which must exist before the dialog loads the stamp.
  zelu::test::WriteTestPng(Stamp("masked.png"), 12, 6);
  Bitmap mask(12, 6, 24);
  mask.Fill(0, 0, 0);
  ASSERT_TRUE(WritePicture(mask, StampMaskPath(Stamp("masked.png")),
                           LevelToParameter(StampMaskPath(Stamp("masked.png")), 4), "", {}));
  const struct {
    const char* stamp;
    bool offered;
  } cases[] = {{"a.png", true}, {"alpha.png", false}, {"masked.png", false}};
  for (const auto& c : cases) {
    const auto dialog = Open({}, {Stamp(c.stamp)});
    auto& key_on = Child<QCheckBox>(*dialog, "cbKeyColor");
    EXPECT_EQ(key_on.isEnabled(), c.offered) << c.stamp;
    // On a.png this pixel is 7, 5, 2, which is not white, so the label changes if the press is
    // accepted. On the other two the press must leave both the box and the label alone.
    Press(Child<PreviewImage>(*dialog, "ImageStamp"), {1, 1});
    EXPECT_EQ(key_on.isChecked(), c.offered) << c.stamp;
    EXPECT_EQ(Text(*dialog, "lblKeyColor") != "255, 255, 255", c.offered) << c.stamp;
  }
}

TEST_F(WatermarkDialogTest, ChosenStampGoesOnTopOfTheListUnlessItIsListed) {
  zelu::test::WriteTestPng(Stamp("c.png"), 8, 8);
  // Has the name of a PNG but no picture in it: choosing it must leave the list and the selection
  // as they were.
  zelu::test::WriteBytes(Stamp("broken.png"), "not a picture");
  const struct {
    const char* chosen;
    int selected;
    std::vector<std::string> list;
  } cases[] = {{"c.png", 0, {Stamp("c.png"), Stamp("a.png"), Stamp("b.png")}},
               {"b.png", 1, {Stamp("a.png"), Stamp("b.png")}},
               {"broken.png", 0, {Stamp("a.png"), Stamp("b.png")}}};
  for (const auto& c : cases) {
    // List and settings are written anew in each pass, because OK in the previous pass saved its
    // own list and selected index.
    WriteStampList({Stamp("a.png"), Stamp("b.png")});
    WatermarkSettings{}.Write(ini_);
    // Stands in for the file dialog that BtnSelectStamp would open. It refers to c, so it is
    // replaced in each pass and cleared when the fixture is destroyed.
    SetFilePick([&](QWidget*) { return QString::fromStdString(Stamp(c.chosen)); });
    // Filled while the dialog is open and compared after Run, when its list widget can no longer
    // be read.
    std::vector<std::string> shown;
    const QString command = Run([&](QWidget& dialog) {
      Click(dialog, "BtnSelectStamp");
      auto& list = Child<QListWidget>(dialog, "lbStamps");
      for (int row = 0; row < list.count(); ++row)
        shown.push_back(list.item(row)->text().toStdString());
      // A new stamp is put on top and selected at row 0. b.png is already listed, so it is
      // selected where it stands, at row 1, and is not added twice.
      EXPECT_EQ(list.currentRow(), c.selected) << c.chosen;
      Click(dialog, "BtnOK");
    });
    EXPECT_EQ(shown, c.list) << c.chosen;
    EXPECT_EQ(StampList(), c.list) << c.chosen;
    EXPECT_EQ(WatermarkSettings::Read(ini_).stamp_index, c.selected) << c.chosen;
    // The command must name the stamp of the selected row, which ties the index to the file that
    // will be drawn.
    EXPECT_TRUE(command.contains(QString::fromStdString("\"File=" + c.list[c.selected] + "\"")))
        << command.toStdString();
  }
}

TEST_F(WatermarkDialogTest, OkWithoutStampsKeepsTheDialogOpen) {
  bool stayed_open = false;
  const QString command = Run([&](QWidget& dialog) {
    Click(dialog, "BtnOK");
    // Noted here because it can only be seen while Run is still going on. Cancel is then needed to
    // let Run return.
    stayed_open = dialog.isVisible();
    Click(dialog, "BtnCancel");
  });
  EXPECT_TRUE(stayed_open);
  EXPECT_TRUE(command.isEmpty());
}

TEST_F(WatermarkDialogTest, AnOverLargeEnlargementIsToldOnce) {
  // 300 x 300 at 800 % would be 2 400 x 2 400, beyond 4 000 000 pixels.
  zelu::test::WriteTestPng(Stamp("big.png"), 300, 300);
  WatermarkSettings settings;
  settings.attributes.size_percent = 800;
  const auto dialog = Open(settings, {Stamp("big.png")});
  // The dialog was only built, never shown, so the notice comes from construction. 2 400 x 2 400
  // is 5 760 000 pixels. Comparing with a vector of one element also fails if the notice is
  // repeated.
  EXPECT_EQ(boxes_.title_boxes, std::vector<QString>{QString::fromUtf8(Tr(kStampTooLargeMessage))});
}

TEST_F(WatermarkDialogTest, PreviewIsTheEnginesDrawingOnTheCleanPreview) {
  const WatermarkSettings designed = Designed();
  const auto dialog = Open(designed, {Stamp("a.png"), Stamp("b.png")});
  // A reference to the picture held by the view. After each change below it is read again without
  // being fetched anew, so it has to keep naming the current preview.
  const Bitmap& shown = Child<PreviewImage>(*dialog, "ImagePreview").picture();
  // 800 x 600 fitted into the 400 x 300 panel less 4 pixels each way: 296 pixels high.
  ASSERT_EQ(shown.height(), 296);
  // 800 x 296 / 600 is 394.67, and the tolerance accepts it rounded either way.
  ASSERT_NEAR(shown.width(), 800 * 296 / 600.0, 1.0);

  Bitmap sample, clean;
  ASSERT_TRUE(LoadPicture(sample, Sample(), 1));
  // Scaled to the size the dialog really uses, so the byte comparison does not depend on how the
  // width was rounded.
  ScaleInto(sample, clean, shown.width(), shown.height());
  // Taken from the real width, for example 395 / 800 = 0.494, for use both in shrinking the stamp
  // and in placing it.
  const double scale = static_cast<double>(shown.width()) / 800;
  Bitmap stamp;
  ASSERT_TRUE(LoadStampPicture(Stamp("b.png"), stamp));
  // Repeats the steps of a run outside the dialog: build the stamp at its full size, shrink it by
  // the preview's scale, then draw it. The order matters, since a stamp built from an already
  // shrunk picture would give other pixels. A failed ASSERT leaves only this lambda.
  const auto expect_drawn = [&](const WatermarkCommand& command) {
    BuiltStamp built;
    BuiltStamp full;
    BuildStamp(
        stamp, StampMaskPath(Stamp("b.png")), command.design.effects,
        command.attributes.size_percent, [](const std::string&) {}, full);
    ScaleStampForPreview(full, command.design.effects, scale, built);
    // Drawing changes the bitmap, so it works on a clone. clean has to stay without a stamp for
    // the next comparison and for the last check.
    Bitmap expected = clean.Clone();
    DrawWatermark(expected, built, command.attributes, command.design.effects, scale);
    ASSERT_EQ(shown.width(), expected.width());
    ASSERT_EQ(shown.height(), expected.height());
    // Compared row by row over 3 bytes per pixel, which leaves out any padding at the end of a
    // row.
    for (int y = 0; y < shown.height(); ++y)
      ASSERT_EQ(0, std::memcmp(shown.row(y), expected.row(y), 3 * shown.width())) << "row " << y;
  };
  // The first command is put together by hand from the settings. This checks the opening preview
  // without relying on dialog->Command(), which the later comparisons use.
  expect_drawn({{Stamp("b.png"), 800, designed.effects}, designed.attributes});

  // Every kind of change: position, offset, mode, a rebuilt stamp.
  const std::function<void()> changes[] = {
      [&] {
        // Moves the stamp from position 3 to another cell; the number and the label it leads to
        // are checked after the loop.
        Press(Child<QWidget>(*dialog, "ImgPos"), {20, 40});
      },
      [&] { Child<QSpinBox>(*dialog, "SpinOffsetY").setValue(3); },
      [&] { Child<QComboBox>(*dialog, "cbMode").setCurrentIndex(0); },
      [&] { Child<QSpinBox>(*dialog, "SpinRotateDegree").setValue(45); },
      [&] { Child<QSpinBox>(*dialog, "SpinShadowX").setValue(20); },
      [&] { Child<QSlider>(*dialog, "TrackSize").setValue(60); }};
  // The changes add up. By the last one the preview has the new position, offset, mode, rotation
  // and shadow together with a size of 60 percent, so an effect lost on the way shows up as a
  // differing row.
  for (const auto& change : changes) {
    change();
    expect_drawn(dialog->Command());
  }
  // The picture's cell (20, 40) is the bottom middle.
  EXPECT_EQ(dialog->Command().attributes.position, 7);
  EXPECT_EQ(Text(*dialog, "lblPos"), QString::fromUtf8("中下"));
  // The stamp did land on the preview.
  EXPECT_NE(0, std::memcmp(shown.data(), clean.data(), shown.stride() * shown.height()));
}

}  // namespace
}  // namespace zelu::gui
