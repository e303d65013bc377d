// The common set-up of the two icon lists: thumbnails over their text in a fixed grid,
// nothing moved, edited or opened, several items selected with Shift and Ctrl.
#pragma once

#include <QListView>
#include <QSize>

namespace zelu::gui {

void SetUpIconList(QListView* list, QSize thumbnail);
// A grid cell holding the thumbnail and text_lines lines of text under it.
void SetIconGrid(QListView* list, int text_lines);

}  // namespace zelu::gui
