// Every message box and picker of the window goes through this seam, so that tests can
// record the texts and answer instead of running modal loops.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace zelu::gui {

// The program's name in the window's language.
QString ApplicationTitle();

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // An information box titled "Zelu 消息", with no owner.
  virtual void ShowInfo(const QString& text) = 0;
  // An information box titled with the application title.
  virtual void ShowTitleBox(const QString& text) = 0;
  // A question with Yes and No, titled with the application title.
  virtual bool AskYesNo(const QString& text) = 0;
  // A line of text; nothing when cancelled.
  virtual std::optional<QString> AskText(const QString& title, const QString& prompt,
                                         const QString& initial) = 0;
  // An existing folder chosen in the folder picker, starting at initial; nothing when
  // cancelled.
  virtual std::optional<QString> PickFolder(const QString& prompt, const QString& initial) = 0;
  // A colour chosen in the full colour dialog, which opens on initial; nothing when
  // cancelled.
  virtual std::optional<QColor> PickColour(const QColor& initial) = 0;
};

// The boxes in use: Qt's, unless a test has put others in their place.
MessageBoxes& Boxes();
// nullptr puts Qt's boxes back.
void SetBoxes(MessageBoxes* boxes);

}  // namespace zelu::gui
