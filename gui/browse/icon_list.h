// The common set-up of the two icon lists: thumbnails over their text in a fixed grid,
// nothing moved, edited or opened, several items selected with Shift and Ctrl.
#pragma once

#include <QIcon>
#include <QImage>
#include <QListView>
#include <QSize>

namespace zelu::gui {

// check_boxes: the items have a check box beside the thumbnail.
void SetUpIconList(QListView* list, QSize thumbnail, bool check_boxes);
// A grid cell holding the thumbnail (and its check box) and text_lines lines of text under
// it.
void SetIconGrid(QListView* list, int text_lines, bool check_boxes);
// The device pixel ratio thumbnails are read and drawn at: the screens' highest, so that
// they stay sharp on a scaled screen.
qreal ThumbnailRatio();
// The thumbnail, in pixels of ratio, centred in a cell of cell_size logical pixels (scaled
// down when larger), so that the names line up under pictures of every shape.
QIcon CentredIcon(const QImage& thumbnail, QSize cell_size, qreal ratio);
// The mark of a picture that cannot be read, centred in a cell of cell_size at ratio; a
// picture still loading shows none.
QIcon BrokenIcon(QSize cell_size, qreal ratio);

}  // namespace zelu::gui
