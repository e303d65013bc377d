// zelu_screenshots OUT SETTINGS PICTURE...: writes PNGs of the main window in each view
// mode, the progress panel as a run shows it, every dialog of the window (each page of the
// rotate form's too, and the combination dialog on each of its button pages, with its ratio
// menu), the add-text dialog and its token picker, the rename dialog on its simple and
// custom pages, the watermark dialog in its simple and advanced forms, the file-select
// dialog in both modes on the pictures' folder, the report after a run (a few failures, and
// 300) and the window with a page in its notices strip, so that a person can look at them
// (captions clipped, glyphs missing, controls overlapping).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>

#include "engine/core/ini_file.h"
#include "engine/core/message_language.h"
#include "engine/core/translate.h"
#include "engine/formats/picture_loader.h"
#include "gui/app/fonts.h"
#include "gui/app/window_language.h"
#include "gui/browse/file_select_dialog.h"
#include "gui/context/app_context.h"
#include "gui/controls/message_boxes.h"
#include "gui/operations/compress/compress_dialog.h"
#include "gui/operations/convert/convert_dialog.h"
#include "gui/operations/rotate/rotate_dialog.h"
#include "gui/operations/schemes/combine_dialog.h"
#include "gui/operations/schemes/extra_options_dialog.h"
#include "gui/operations/text/add_text_dialog.h"
#include "gui/operations/watermark/watermark_dialog.h"
#include "gui/operations/white_balance/rgb_adjust_dialog.h"
#include "gui/operations/white_balance/white_balance_dialog.h"
#include "gui/rename/rename_dialog.h"
#include "gui/rename/token_picker_dialog.h"
#include "gui/window/advanced_dialog.h"
#include "gui/window/main_window.h"
#include "gui/window/overwrite_prompt.h"
#include "gui/window/progress_panel.h"
#include "gui/window/run_report_dialog.h"
#include "loopback_http_server.h"

namespace {

using namespace zelu::gui;

// Lets the window paint and the thumbnails arrive.
// A page as a notice server might send it.
constexpr const char* kNoticePage =
    "<table width=\"100%\" cellpadding=\"6\" bgcolor=\"#fdf6e3\"><tr>"
    "<td><b>Zelu批量处理专家 0.2</b> 已发布：新增 WebP 与 AVIF 输出。</td>"
    "<td align=\"right\"><a href=\"zeluact:91\">立即更新</a> · "
    "<a href=\"https://www.zelu-batch.example/\">了解更多</a></td></tr></table>";

void Settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(QWidget& widget, const QString& folder, const char* name) {
  Settle(300);
  const QString path = folder + "/" + name;
  if (widget.grab().save(path)) {
    std::printf("%s\n", qPrintable(path));
    return true;
  }
  std::fprintf(stderr, "zelu_screenshots: cannot write %s\n", qPrintable(path));
  return false;
}

// A run's report as the window shows it: pictures saved (the first one with a note on the
// EXIF it left out), skipped by "全部略过" and one in every failure_every failed, damaged.
bool SaveReport(const QString& folder, const char* name, int pictures, int failure_every) {
  zelu::RunSummary summary;
  std::vector<std::string> files;
  for (int i = 0; i < pictures; ++i) {
    files.push_back(QStringLiteral("/home/user/图片/扫描/2024 春季/scan-%1.png")
                        .arg(i + 1, 4, 10, QChar('0'))
                        .toStdString());
    zelu::PictureResult result;
    if (i % failure_every == 0) {
      result.outcome = zelu::PictureOutcome::kLoadFailed;
      result.reason = zelu::Tr("damaged file, or a kind of this format that cannot be read");
      ++summary.load_failed;
    } else if (i % 3 == 1) {
      result.outcome = zelu::PictureOutcome::kSkipped;
      result.settled_by = zelu::kSkipAll;
      ++summary.skipped;
      ++summary.skipped_by_all;
    } else {
      result.outcome = zelu::PictureOutcome::kSaved;
      if (summary.saved == 0)
        result.note = zelu::Format(
            zelu::Tr("EXIF left out: its %zu bytes are more than a JPEG file can hold (%zu)"),
            std::size_t{70214}, std::size_t{65533});
      ++summary.saved;
    }
    summary.results.push_back(result);
  }
  summary.pictures = pictures;
  RunReportDialog dialog(summary, files, QStringLiteral("/home/user/图片/已处理"));
  dialog.show();
  return Save(dialog, folder, name);
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// The add-text dialog on picture with two lines of text, one of them tokens, drawn with a
// shadow, and the token picker it opens.
bool SaveAddText(const QString& folder, const QString& picture) {
  zelu::TextSettings text;
  text.template_text = "<原文件名>\n拍摄于 <EXIF:拍摄日期> 第<序号>张";
  text.font_colour = 0xFFFFFF;
  // Points on the sample's own size: large, so that it shows on a camera picture's preview.
  text.font_size = "120";
  text.bold = true;
  text.shadow = true;
  text.shadow_x = text.shadow_y = 2;
  text.offset_x = text.offset_y = 20;
  AddTextDialog dialog(text, picture);
  dialog.show();
  bool ok = Save(dialog, folder, "add-text.png");
  TokenPickerDialog picker(&dialog);
  picker.show();
  ok &= Save(picker, folder, "token-picker.png");
  return ok;
}

// The white-balance pick on picture with a pixel picked and the mouse over both views, and
// its fine adjustment on the default reference colour.
bool SaveWhiteBalance(const QString& folder, const QString& picture) {
  zelu::Bitmap loaded;
  if (!zelu::LoadPicture(loaded, picture.toStdString(), 1)) {
    std::fprintf(stderr, "zelu_screenshots: cannot read %s\n", qPrintable(picture));
    return false;
  }
  WhiteBalanceDialog dialog(std::move(loaded));
  dialog.show();
  QWidget* source = dialog.findChild<QWidget*>("ImageSrc");
  QWidget* result = dialog.findChild<QWidget*>("ImageDes");
  const QPoint middle(source->width() / 2, source->height() / 3);
  SendMouse(*source, QEvent::MouseButtonPress, middle);
  SendMouse(*source, QEvent::MouseMove, middle);
  SendMouse(*result, QEvent::MouseMove, middle);
  bool ok = Save(dialog, folder, "white-balance.png");
  RgbAdjustDialog adjust(zelu::Rgb{180, 140, 30}, &dialog);
  adjust.show();
  ok &= Save(adjust, folder, "rgb-adjust.png");
  return ok;
}

// The watermark dialog on picture with a logo drawn into folder: the simple form, and the
// advanced one with its effects in use.
bool SaveWatermark(const QString& out, const QString& folder, const QString& picture) {
  QImage logo(240, 90, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  {
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 30, 40, 220));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(logo.rect().adjusted(2, 2, -2, -2), 18, 18);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Zelu"));
  }
  const QString stamp = folder + "/logo.png";
  zelu::Bitmap sample;
  if (!logo.save(stamp) || !zelu::LoadPicture(sample, picture.toStdString(), 1)) {
    std::fprintf(stderr, "zelu_screenshots: cannot prepare the watermark on %s\n",
                 qPrintable(picture));
    return false;
  }
  zelu::WatermarkSettings settings;
  settings.attributes.offset_x = settings.attributes.offset_y = 40;
  bool ok = true;
  {
    WatermarkDialog dialog(settings, {stamp.toStdString()}, sample);
    dialog.show();
    ok &= Save(dialog, out, "watermark-simple.png");
  }
  settings.advanced = true;
  settings.effects.rotate_on = true;
  settings.effects.rotation = -15;
  settings.effects.shadow_on = true;
  settings.effects.transparency_on = true;
  settings.effects.transparency = 20;
  settings.attributes.size_percent = 300;
  WatermarkDialog dialog(settings, {stamp.toStdString()}, sample);
  dialog.show();
  ok &= Save(dialog, out, "watermark-advanced.png");
  return ok;
}

// The rename dialog on the pictures, its simple page with the date options, then its custom
// page with a template.
bool SaveRename(const QString& folder, const AppContext& context, zelu::IniFile& settings,
                const QStringList& pictures) {
  RenameDialog dialog(settings, *context.start.folder, pictures);
  dialog.findChild<QComboBox*>("cbMode")->setCurrentIndex(1);
  dialog.show();
  bool ok = Save(dialog, folder, "rename-simple.png");
  dialog.findChild<QRadioButton*>("rbCustom")->click();
  dialog.findChild<QComboBox*>("cbTemplate")->setEditText(QStringLiteral("<EXIF:拍摄日期>_#"));
  ok &= Save(dialog, folder, "rename-custom.png");
  return ok;
}

}  // namespace

// The window's start-up on the screenshots' settings folder and pictures.
AppContext StartContext(const QStringList& arguments) {
  return AppContext::Start(QStringList{arguments[0], "--settings", arguments[2]} +
                           arguments.mid(3));
}

// Opened and shown over the whole virtual screen.
void ShowWindow(MainWindow& window) {
  window.Open();
  window.resize(1280, 800);
  window.show();
  window.activateWindow();
}

// The main window of a notices server on this machine, its strip showing a page.
bool SaveNoticesPanel(const QStringList& arguments, const QString& out) {
  zelu::test::LoopbackHttpServer server([](const std::string& target) {
    if (target.starts_with("/new/cnfg.asp"))
      return zelu::test::LoopbackHttpServer::Reply{200, "600;64;600000;news.htm;6"};
    return zelu::test::LoopbackHttpServer::Reply{200, kNoticePage};
  });
  zelu::IniFile settings(arguments[2].toStdString() + "/Zelu2.ini");
  settings.Load();
  settings.WriteString("Notice", "ConfigUrl", server.Address("/new/cnfg.asp"));
  settings.Save();
  AppContext context = StartContext(arguments);
  MainWindow window(context);
  ShowWindow(window);
  QElapsedTimer clock;
  clock.start();
  auto* panel = window.findChild<QWidget*>("TFrameAd");
  while (!panel->isVisible() && clock.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  Settle(1000);
  return Save(window, out, "main-notices.png");
}

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: zelu_screenshots OUT SETTINGS [PICTURE...]\n");
    return 2;
  }
  zelu::BindMessages(zelu::ChineseMessages(), ZELU_LOCALE_DIR);
  LoadWindowLanguage();
  SetUpFonts();
  const QString out = arguments[1];
  AppContext context = StartContext(arguments);
  MainWindow window(context);
  ShowWindow(window);
  Settle(2000);

  bool ok = Save(window, out, "main-thumbnails.png");
  auto* view = window.findChild<QToolButton*>("tBtnView");
  view->click();
  ok &= Save(window, out, "main-details.png");
  // Sorted by name, as a click on its header does.
  auto* report = window.findChild<QTreeView*>("MyFileLBReport");
  report->sortByColumn(0, Qt::AscendingOrder);
  ok &= Save(window, out, "main-details-by-name.png");
  report->sortByColumn(-1, Qt::AscendingOrder);
  view->click();
  Settle(1000);
  ok &= Save(window, out, "main-simple-thumbnails.png");
  view->click();

  // The panel as the run host fills it a third of the way through a run, with the tool bar
  // and panels disabled as a run leaves them.
  const auto enable_panels = [&window](bool enabled) {
    for (const char* name : {"CoolBar1", "PanelLeft", "PanelRight"})
      window.findChild<QWidget*>(name)->setEnabled(enabled);
  };
  enable_panels(false);
  auto* panel = window.findChild<ProgressPanel*>("PanelProgress");
  const QStringList files = context.files;
  panel->Start(1, static_cast<int>(files.size()));
  panel->ShowFile(
      files.value(files.size() / 3, QStringLiteral("/home/user/图片/旅行/IMG_0001.JPG")));
  // The label as the run loop hands it over: from the message catalogue.
  panel->ShowAction(QString::fromUtf8(zelu::Tr("当前正在进行：自定义批量压缩")));
  panel->ShowProgress(38);
  panel->CentreOn(window.frameGeometry().size());
  panel->show();
  panel->raise();
  ok &= Save(window, out, "progress-panel.png");
  panel->hide();
  enable_panels(true);

  zelu::IniFile settings(context.SettingsFile());
  settings.Load();
  zelu::CompressSettings compress = zelu::CompressSettings::Read(settings);
  {
    CompressDialog dialog(compress);
    dialog.show();
    ok &= Save(dialog, out, "compress-full.png");
  }
  compress.resize_only = true;
  {
    CompressDialog dialog(compress);
    dialog.show();
    ok &= Save(dialog, out, "compress-resize-only.png");
  }
  {
    ConvertDialog dialog(zelu::ConvertSettings::Read(settings));
    dialog.show();
    ok &= Save(dialog, out, "convert.png");
  }
  zelu::RotateSettings rotate = zelu::RotateSettings::Read(settings);
  for (const bool reduced : {false, true}) {
    rotate.reduced_form = reduced;
    RotateDialog dialog(rotate);
    dialog.show();
    ok &= Save(dialog, out, reduced ? "rotate-reduced.png" : "rotate-full.png");
  }
  // The extra options pages under the titles the combination gives them; the white-balance
  // page with its colour panel taking part.
  zelu::ExtraOptionsSettings extra = zelu::ExtraOptionsSettings::Read(settings);
  extra.page = zelu::ExtraOptionsPage::kSizeLimit;
  {
    ExtraOptionsDialog dialog(
        extra, {}, QCoreApplication::translate("zelu::gui::WindowActionDialogs", "JPEG限制大小"), {});
    dialog.show();
    ok &= Save(dialog, out, "extra-options-size-limit.png");
  }
  extra.page = zelu::ExtraOptionsPage::kWhiteBalance;
  extra.white_balance.mode = 2;
  {
    ExtraOptionsDialog dialog(
        extra, {}, QCoreApplication::translate("zelu::gui::WindowActionDialogs", "白平衡"), {});
    dialog.show();
    ok &= Save(dialog, out, "extra-options-white-balance.png");
  }
  {
    // On the default scheme the settings folder starts with, one shot per button page.
    WindowActionDialogs action_dialogs(settings, {});
    CombineDialog dialog(context.start.folder->SchemeFolder(), action_dialogs);
    dialog.show();
    auto* pages = dialog.findChild<QTabWidget*>("PageButtons");
    for (const auto& [page, name] : {std::pair{0, "combine-common.png"},
                                     std::pair{1, "combine-digital.png"},
                                     std::pair{2, "combine-colour.png"}}) {
      pages->setCurrentIndex(page);
      ok &= Save(dialog, out, name);
    }
    pages->setCurrentIndex(0);
    dialog.findChild<QPushButton*>("BtnAct8")->click();
    ok &= Save(*dialog.findChild<QMenu*>("PopCrop"), out, "combine-crop-ratios.png");
  }
  {
    OverwritePrompt prompt(QStringLiteral(
        "/home/user/图片/2024 春季新品/主图/已处理/白色连衣裙-正面-模特实拍-高清大图-0001.jpg"));
    prompt.show();
    ok &= Save(prompt, out, "overwrite-prompt.png");
  }
  {
    AdvancedDialog dialog(zelu::BatchInfo{});
    dialog.show();
    ok &= Save(dialog, out, "advanced.png");
  }
  if (!files.isEmpty()) ok &= SaveWhiteBalance(out, files.front());
  ok &= SaveAddText(out, files.value(0));
  if (!files.isEmpty()) ok &= SaveWatermark(out, arguments[2], files.front());
  ok &= SaveRename(out, context, settings, files);
  ok &= SaveReport(out, "run-report.png", 40, 15);
  ok &= SaveReport(out, "run-report-300-failures.png", 300, 1);
  // The pictures' folder with a couple of files chosen, once the thumbnails are in.
  const QString samples =
      files.isEmpty() ? QDir::homePath() : QFileInfo(files.front()).absolutePath();
  const QSize thumbnail(context.registry.thumbnail_size.width,
                        context.registry.thumbnail_size.height);
  for (const bool multiple : {false, true}) {
    FileSelectDialog dialog(samples, multiple, thumbnail, multiple ? 2 : 1, context);
    dialog.show();
    Settle(2000);
    auto* list = dialog.findChild<QListView*>("FileList");
    for (const int row : multiple ? QList<int>{0, 2} : QList<int>{1})
      list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
    ok &= Save(dialog, out, multiple ? "file-select-multiple.png" : "file-select-single.png");
  }
  window.close();
  ok &= SaveNoticesPanel(arguments, out);
  return ok ? 0 : 1;
}
