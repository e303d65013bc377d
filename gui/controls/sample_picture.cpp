/*
 * Supplies a preview bitmap that is there even without a readable file, and scales it to a panel.
 */
#include "gui/controls/sample_picture.h"

#include <QGuiApplication>
#include <QScreen>

#include "engine/formats/picture_loader.h"
#include "engine/imaging/resize_bilinear.h"
#include "engine/operations/compress/size_fits.h"

namespace zelu::gui {

Bitmap LoadSample(const QString& path) {
  Bitmap sample;
  if (!path.isEmpty() && LoadPicture(sample, path.toStdString(), 1)) return sample;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize(1024, 768);
  sample.Reset(size.width(), size.height());
  sample.Fill(255, 255, 255);
  return sample;
}

Bitmap FittedSample(const Bitmap& sample, QSize panel, int margin) {
  // The margin is taken off once per direction, not once per edge: a panel of 400 x 300 with
  // margin 20 leaves 380 x 280.
  const TargetSize fit = LongSideFit(sample.width(), sample.height(), panel.width() - margin,
                                     panel.height() - margin)
                             .value();
  Bitmap fitted;
  ScaleInto(sample, fitted, fit.width, fit.height);
  return fitted;
}

}  // namespace zelu::gui
