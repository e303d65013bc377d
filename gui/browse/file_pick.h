// The file picks: one picture or movie, or any number of pictures, chosen in the
// file-select dialog from no particular folder. The window puts the dialog in place over
// its settings; tests put their own.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace zelu::gui {

struct AppContext;

using FilePick = std::function<std::optional<QString>(QWidget* parent)>;

// The chosen file; nothing when cancelled or while no pick is in place.
std::optional<QString> PickFile(QWidget* parent);
// An empty pick removes the one in place.
void SetFilePick(FilePick pick);
// The file-select dialog in single mode with the thumbnail size of context, which must
// outlive the pick.
FilePick FileSelectPick(const AppContext& context);

using PicturesPick = std::function<std::optional<QStringList>(QWidget* parent)>;

// The chosen pictures in their order; nothing when cancelled or while no pick is in place.
std::optional<QStringList> PickPictures(QWidget* parent);
// An empty pick removes the one in place.
void SetPicturesPick(PicturesPick pick);
// The file-select dialog in multiple mode, listing pictures only, with the thumbnail size
// of context, which must outlive the pick.
PicturesPick FileSelectPicturesPick(const AppContext& context);

}  // namespace zelu::gui
