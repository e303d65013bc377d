// The click-to-pick white balance and its RGB fine adjustment: the colour text returned,
// what the labels and panels show under the mouse, the zoom of the source view and the
// corrected preview.
#include "gui/operations/white_balance/white_balance_dialog.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <functional>

#include "dialog_testing.h"
#include "recording_boxes.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu::gui {
namespace {

using test::Child;

// Red x, green y, blue 100; the usual 200 x 160 fits the result box unscaled.
std::string WriteFixture(const zelu::test::ScratchFolder& folder, QSize size) {
  // 32 bits per pixel, stored as blue, green, red, alpha.
  Bitmap bgra(size.width(), size.height(), 32);
  for (int y = 0; y < bgra.height(); ++y)
    for (int x = 0; x < bgra.width(); ++x) {
      std::uint8_t* pixel = bgra.row(y) + 4 * x;
      pixel[0] = 100;
      // The cast wraps at 256, so colour equals coordinate only for fixtures of at most 256 pixels
      // each way.
      pixel[1] = static_cast<std::uint8_t>(y);
      pixel[2] = static_cast<std::uint8_t>(x);
      pixel[3] = 255;
    }
  const std::string path = folder.File("gradient.png");
  zelu::test::WriteRgbaPng(path, bgra);
  return path;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at) {
  // Qt reports no button for a move. Since the same value is passed as the held buttons, the move
  // is plain hovering and not a drag.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

QString LabelText(QWidget& dialog, const char* name) { return Child<QLabel>(dialog, name).text(); }

// Reads the palette's window colour, so a panel coloured by other means, such as a style sheet,
// need not show its colour here.
QColor PanelColour(QWidget& dialog, const char* name) {
  return Child<QFrame>(dialog, name).palette().color(QPalette::Window);
}

// Runs the pick on the fixture with act on the dialog, then returns what it returned.
QString Pick(const std::function<void(QWidget&)>& act, QSize size = {200, 160}) {
  // Lives until the pick has returned, so the picture is there for as long as the dialog may read
  // it.
  const zelu::test::ScratchFolder folder;
  const std::string path = WriteFixture(folder, size);
  // act has to close the dialog in the end, or the pick below does not return.
  test::OnNextModal(act);
  return PickWhiteBalance(QString::fromStdString(path), nullptr);
}

TEST(WhiteBalancePick, TheClickedPixelIsReturnedAsColourText) {
  QColor picked;
  const QString text = Pick([&](QWidget& dialog) {
    SendMouse(Child<QWidget>(dialog, "ImageSrc"), QEvent::MouseButtonPress, {120, 60});
    // Read while the dialog is open; the panel cannot be asked after the pick has returned.
    picked = PanelColour(dialog, "PanelClick");
    Child<QAbstractButton>(dialog, "BtnOK").click();
  });
  // (120, 60, 100) as 00 BB GG RR.
  EXPECT_EQ(text, "$00643C78");
  EXPECT_EQ(picked, QColor(120, 60, 100));
}

TEST(WhiteBalancePick, NothingIsReturnedWithoutAPickOnCancelOrForAnUnreadableFile) {
  EXPECT_EQ(Pick([](QWidget& dialog) { Child<QAbstractButton>(dialog, "BtnOK").click(); }), "");
  EXPECT_EQ(Pick([](QWidget& dialog) {
              // A colour is picked first, so the empty result comes from Cancel and not from a
              // missing pick.
              SendMouse(Child<QWidget>(dialog, "ImageSrc"), QEvent::MouseButtonPress, {5, 5});
              Child<QAbstractButton>(dialog, "BtnCancel").click();
            }),
            "");
  const zelu::test::ScratchFolder folder;
  zelu::test::WriteBytes(folder.File("broken.png"), "not a picture");
  // No handler is registered for this call: the unreadable file has to be turned down without a
  // dialog that would wait for input.
  EXPECT_EQ(PickWhiteBalance(QString::fromStdString(folder.File("broken.png")), nullptr), "");
}

TEST(WhiteBalancePick, ZoomButtonsScaleTheSourceViewAndTheMouseMapsBack) {
  const struct {
    const char* what;
    std::vector<const char*> buttons;
    // SpeedButton1 multiplies the scale by 1.2 and SpeedButton2 divides it by 1.2. Twelve
    // enlargements would reach 8.9 times and stop at 5, giving 1000 x 800. Twenty reductions would
    // reach about 0.026 and stop at 0.05, giving 10 x 8.
    QSize view;
  } cases[] = {
      {"larger", {"SpeedButton1"}, {240, 192}},
      // 160 * 1.44 = 230.4
      {"larger twice", {"SpeedButton1", "SpeedButton1"}, {288, 230}},
      // 200 * 5 / 6 = 166.7, 160 * 5 / 6 = 133.3
      {"smaller", {"SpeedButton2"}, {167, 133}},
      {"fit to the result view", {"SpeedButton1", "SpeedButton3"}, {200, 160}},
      {"own size", {"SpeedButton2", "SpeedButton4"}, {200, 160}},
      {"at most five times", std::vector<const char*>(12, "SpeedButton1"), {1000, 800}},
      {"at least a twentieth", std::vector<const char*>(20, "SpeedButton2"), {10, 8}},
  };
  for (const auto& c : cases) {
    Pick([&](QWidget& dialog) {
      auto& source = Child<QWidget>(dialog, "ImageSrc");
      // Each case opens a new dialog, so the scale does not carry over from the case before.
      EXPECT_EQ(source.size(), QSize(200, 160)) << "starts at the preview size";
      for (const char* button : c.buttons) Child<QToolButton>(dialog, button).click();
      EXPECT_EQ(source.size(), c.view) << c.what;
      dialog.close();
    });
  }

  // At 240 x 192: 200 / 240 * 100 = 83.3 and 160 / 192 * 50 = 41.7; a point beyond the
  // view is kept on the picture's edge.
  QStringList shown;
  QColor under_mouse;
  Pick([&](QWidget& dialog) {
    Child<QToolButton>(dialog, "SpeedButton1").click();
    auto& source = Child<QWidget>(dialog, "ImageSrc");
    SendMouse(source, QEvent::MouseMove, {100, 50});
    shown << LabelText(dialog, "Label1");
    under_mouse = PanelColour(dialog, "PanelMove");
    // Lies outside the 240 x 192 view on both axes. x is held to the last column, 199, and y to
    // the first row, 0.
    SendMouse(source, QEvent::MouseMove, {300, -5});
    shown << LabelText(dialog, "Label1");
    test::ExpectNoClippedCaption(dialog);
    dialog.close();
  });
  // The results are rounded, 83.3 to 83 and 41.7 to 42. Red and green repeat X and Y because of
  // how the fixture is coloured. The gaps are partly full-width spaces, which have to match the
  // label exactly.
  EXPECT_EQ(shown, QStringList({QStringLiteral("X：83　Y：42　 红：83　绿：42　蓝：100"),
                                QStringLiteral("X：199　Y：0　 红：199　绿：0　蓝：100")}));
  EXPECT_EQ(under_mouse, QColor(83, 42, 100));

  // 10 x 2: the scale follows the view's width, which stops at 2 columns (2 * 5 / 6 rounds
  // back to 2); 2 rows at that scale, 1/6, round to none, and the view keeps one.
  Pick(
      [](QWidget& dialog) {
        for (int i = 0; i < 20; ++i) Child<QToolButton>(dialog, "SpeedButton2").click();
        auto& source = Child<QWidget>(dialog, "ImageSrc");
        EXPECT_EQ(source.size(), QSize(2, 1));
        SendMouse(source, QEvent::MouseMove, {0, 0});
        EXPECT_EQ(LabelText(dialog, "Label1"), "X：0　Y：0　 红：0　绿：0　蓝：100");
        dialog.close();
      },
      {10, 2});
}

// Reference (120, 60, 100): grey level 280 div 3 = 93, target 128. The fixture pixel
// (150, 100, 100) becomes red 255 - ((105 * 61652) >> 16) = 157, green
// 255 - ((155 * 42682) >> 16) = 155 and blue (100 * 83886) >> 16 = 127.
constexpr const char* kCorrectedPoint = "X：150　Y：100　 红：157　绿：155　蓝：127";
// The same point before correction: column 150 gives red 150, row 100 gives green 100, and blue is
// 100 throughout.
constexpr const char* kUncorrectedPoint = "X：150　Y：100　 红：150　绿：100　蓝：100";

// The 200 x 160 fixture is shown unscaled in the result view, so this position is the pixel
// itself. A new move is sent on each call so that Label2 reports the preview as it now stands.
QString ResultPoint(QWidget& dialog) {
  SendMouse(Child<QWidget>(dialog, "ImageDes"), QEvent::MouseMove, {150, 100});
  return LabelText(dialog, "Label2");
}

TEST(WhiteBalancePick, TheResultViewShowsThePreviewCorrectedWithThePick) {
  QStringList shown;
  Pick([&](QWidget& dialog) {
    // Before a pick the result view shows the picture unchanged, which gives the second reading
    // something to differ from.
    shown << ResultPoint(dialog);
    SendMouse(Child<QWidget>(dialog, "ImageSrc"), QEvent::MouseButtonPress, {120, 60});
    shown << ResultPoint(dialog);
    dialog.close();
  });
  EXPECT_EQ(shown, QStringList({kUncorrectedPoint, kCorrectedPoint}));
}

TEST(WhiteBalancePick, HelpExplainsWhereToClick) {
  test::RecordingBoxes boxes;
  Pick([](QWidget& dialog) {
    Child<QAbstractButton>(dialog, "BtnHelp").click();
    dialog.close();
  });
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(boxes.infos.size(), 1u);
  EXPECT_TRUE(boxes.infos[0].startsWith("在原图上移动鼠标")) << boxes.infos[0].toStdString();
}

TEST(RgbAdjust, BarsStandAtTheReferenceComplementAndRecorrectThePreview) {
  const struct {
    const char* what;
    const char* close_with;
    const char* returned;
    QStringList shown;
  } cases[] = {
      // Bars at 127 make the middle grey, which leaves the preview as it was.
      {"taken", "BtnOK", "", {kUncorrectedPoint, kUncorrectedPoint}},
      {"dropped", "BtnCancel", "$00643C78", {kUncorrectedPoint, kCorrectedPoint}},
  };
  for (const auto& c : cases) {
    QStringList opened;
    QStringList shown;
    const QString text = Pick([&](QWidget& dialog) {
      SendMouse(Child<QWidget>(dialog, "ImageSrc"), QEvent::MouseButtonPress, {120, 60});
      // Registered inside the outer handler, just before the button that opens the second dialog.
      // That click returns only when the adjustment has been closed.
      test::OnNextModal([&](QWidget& adjust) {
        for (const char* label : {"lblR", "lblG", "lblB"}) opened << LabelText(adjust, label);
        for (const char* bar : {"TrackR", "TrackG", "TrackB"}) {
          auto& slider = Child<QSlider>(adjust, bar);
          EXPECT_EQ(slider.pageStep(), 5);
          // The bars hold complements: 255 - 127 = 128 in all three channels. The grey level is
          // then 128, equal to the target, so no channel is changed.
          slider.setValue(127);
        }
        EXPECT_EQ(LabelText(adjust, "lblG"), "绿：127");
        // Taken while the adjustment is still open, so the preview has to follow the bars at once
        // and not wait for OK.
        shown << ResultPoint(dialog);
        Child<QAbstractButton>(adjust, c.close_with).click();
      });
      Child<QAbstractButton>(dialog, "BtnRGBAdj").click();
      // After OK the neutral reference stays in force. After Cancel the preview must return to the
      // correction by the picked colour, although the bars had changed it meanwhile.
      shown << ResultPoint(dialog);
      Child<QAbstractButton>(dialog, "BtnOK").click();
    });
    // The bars open at 255 - 120 = 135, 255 - 60 = 195 and 255 - 100 = 155.
    EXPECT_EQ(opened, QStringList({"红：135", "绿：195", "蓝：155"})) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    // Taking the neutral grey gives an empty text and not $00808080, the same answer as no pick at
    // all. Dropping it returns the colour picked before.
    EXPECT_EQ(text, c.returned) << c.what;
  }
}

}  // namespace
}  // namespace zelu::gui
