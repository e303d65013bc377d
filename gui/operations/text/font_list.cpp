/*
 * Filters a family list by first character, keeping its order and any empty names;
 * SystemFontEntries applies this to Qt's list.
 */
#include "gui/operations/text/font_list.h"

#include <QFontDatabase>

namespace zelu::gui {

QStringList FontEntries(const QStringList& families) {
  QStringList entries;
  for (const QString& family : families)
    if (!family.startsWith('@')) entries << family;
  return entries;
}

QStringList SystemFontEntries() { return FontEntries(QFontDatabase::families()); }

}  // namespace zelu::gui
