#include "gui/app/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace zelu::gui {

void SetUpFonts() {
  // 宋体 and its relatives name Windows faces. All of them map to one installed CJK
  // family that has Latin letters too, so that a line of mixed text has one look: with a
  // serif CJK face Qt left the Latin letters to another fallback.
  QString family;
  for (const char* candidate : {"Noto Sans CJK SC", "WenQuanYi Zen Hei", "Droid Sans Fallback"}) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(candidate))) {
      family = QString::fromLatin1(candidate);
      break;
    }
  }
  if (family.isEmpty()) return;  // Qt's own choice, falling back per character
  for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun", "黑体", "SimHei", "微软雅黑",
                           "Microsoft YaHei"})
    QFont::insertSubstitution(QString::fromUtf8(name), family);
  QFont font(family);
  font.setPixelSize(12);
  QApplication::setFont(font);
}

}  // namespace zelu::gui
