/*
 * Builds the items of one explorer row from a file's details. The visible text is rounded or
 * formatted, while the sort role beside it keeps the exact value, so the report orders by bytes
 * and milliseconds and not by text.
 */
#include "gui/browse/explorer_rows.h"

#include <QCoreApplication>
#include <QDateTime>

namespace zelu::gui {

namespace {

QStandardItem* TextItem(const QString& text, const QVariant& sort_by) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  item->setData(sort_by, kSortRole);
  return item;
}

// Sizes as the explorer shows them: whole kilobytes, rounded up.
QString SizeText(qint64 bytes) { return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024); }

}  // namespace

QString FileStamp(const QFileInfo& picture) {
  // The space keeps the two numbers apart: without it, 12 and 345 would give the same stamp as 123
  // and 45.
  return QStringLiteral("%1 %2")
      .arg(picture.size())
      .arg(picture.lastModified().toMSecsSinceEpoch());
}

QStringList ExplorerColumns() {
  return {QCoreApplication::translate("zelu::gui::ExplorerRows", "名称"),
          QCoreApplication::translate("zelu::gui::ExplorerRows", "大小"),
          QCoreApplication::translate("zelu::gui::ExplorerRows", "类型"),
          QCoreApplication::translate("zelu::gui::ExplorerRows", "修改日期")};
}

QList<QStandardItem*> ExplorerRow(const QFileInfo& picture, std::optional<bool> tick) {
  // 1 byte shows as 1 KB and 1025 bytes as 2 KB; an empty file shows 0 KB.
  const QString size = SizeText(picture.size());
  const QString date = picture.lastModified().toString(QStringLiteral("yyyy-MM-dd"));
  QStandardItem* name = TextItem(picture.fileName(), picture.fileName());
  name->setData(picture.absoluteFilePath(), kPathRole);
  name->setData(picture.fileName() + '\n' + size + '\n' + date, kDetailsRole);
  name->setData(FileStamp(picture), kStampRole);
  name->setToolTip(picture.absoluteFilePath());
  // No value and false differ: false gives an empty box, no value gives none.
  if (tick) {
    name->setCheckable(true);
    name->setCheckState(*tick ? Qt::Checked : Qt::Unchecked);
  }
  const QString type = QCoreApplication::translate("zelu::gui::ExplorerRows", "%1 文件")
                           .arg(picture.suffix().toUpper());
  return {name, TextItem(size, picture.size()), TextItem(type, type),
          TextItem(date, picture.lastModified().toMSecsSinceEpoch())};
}

}  // namespace zelu::gui
