// The convert dialog's list of output formats: each item a small picture of a page with the
// format's name on it and the list's text, in a fixed-pitch face, the chosen item in bold.
#pragma once

#include <QListWidget>

namespace zelu::gui {

// Row i is the format of Type i.
QListWidget* NewFormatList(QWidget* parent);

}  // namespace zelu::gui
