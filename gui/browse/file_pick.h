// The file pick: one picture or movie chosen in the file-select dialog, from no particular
// folder. The window puts the dialog in place over its settings; tests put their own.
#pragma once

#include <QString>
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

}  // namespace zelu::gui
