#include "gui/app/fonts.h"

#include <QApplication>
#include <QFont>

namespace zelu::gui {

void SetUpFonts() {
  // 宋体 and its relatives name Windows faces; the first of these faces the machine has
  // stands in (Qt still falls back per character).
  const QStringList chinese = {"Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Zen Hei",
                               "AR PL UMing CN", "Droid Sans Fallback"};
  for (const char* name :
       {"宋体", "SimSun", "新宋体", "NSimSun", "黑体", "SimHei", "微软雅黑", "Microsoft YaHei"})
    QFont::insertSubstitutions(QString::fromUtf8(name), chinese);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(12);
  QApplication::setFont(font);
}

}  // namespace zelu::gui
