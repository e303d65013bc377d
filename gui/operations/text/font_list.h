// The font entries the add-text dialog offers: the system's families, without the ones
// whose name starts with "@" (the vertical forms of East Asian faces on some systems).
#pragma once

#include <QStringList>

namespace zelu::gui {

QStringList FontEntries(const QStringList& families);

// FontEntries of the families fontconfig knows, as Qt lists them.
QStringList SystemFontEntries();

}  // namespace zelu::gui
