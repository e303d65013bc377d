// Starting the window again hands its files to the window already open on the same
// settings folder: a local socket in the user's runtime folder, one message of paths, one
// byte of answer.
//
// The message: the 4 bytes "ZLH1", the payload's length as 4 bytes big-endian, then the
// payload, the absolute paths in UTF-8, each ended by a NUL byte. The answer: the byte 1
// once the window has taken the paths.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "gui/context/app_context.h"

class QLocalServer;
class QLocalSocket;

namespace zelu::gui {

// Where the window of settings_folder listens: a socket in runtime_folder named for the
// folder's canonical path, so that each settings folder has a window of its own. Empty
// when there is no runtime folder.
QString HandoverAddress(const QString& runtime_folder, const QString& settings_folder);

// A start's first step: unless it asks for a new window, sends its files, made absolute
// against this process's working folder, to the window listening at address and waits at
// most timeout_ms for the answer. True when that window took them and this start is done;
// false when none answered, and this start opens the window itself.
bool HandOverToOpenWindow(const AppContext& context, const QString& address, int timeout_ms = 5000);

// The first window's end: takes messages at address and passes on the paths of every
// well-formed one; anything else is dropped unanswered.
class HandoverServer : public QObject {
  Q_OBJECT

 public:
  explicit HandoverServer(QObject* parent = nullptr);

  // Listens at address for the user alone. A socket left by a window that ended without
  // removing it is replaced; one a live window answers on is left to it (false).
  bool Listen(const QString& address);

 signals:
  void FilesHandedOver(const QStringList& files);

 private slots:
  void AcceptConnections();

 private:
  void ReadMessage(QLocalSocket* peer);

  QLocalServer* server_;
};

}  // namespace zelu::gui
