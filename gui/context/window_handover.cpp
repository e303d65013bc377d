#include "gui/context/window_handover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>
#include <optional>

namespace zelu::gui {

namespace {

constexpr char kMagic[] = "ZLH1";
constexpr qsizetype kMagicSize = 4;
constexpr qsizetype kHeaderSize = kMagicSize + 4;
// Thousands of long paths; more is no file manager's hand-over.
constexpr quint32 kMaxPayload = 8 * 1024 * 1024;
constexpr char kTaken = 1;
// A peer that has not sent its whole message by then is dropped.
constexpr int kPeerTimeoutMs = 10000;
// Connecting to a listening socket needs no answer from the window's thread.
constexpr int kProbeTimeoutMs = 1000;

QByteArray Message(const QStringList& files) {
  QByteArray payload;
  for (const QString& file : files) {
    payload += QFileInfo(file).absoluteFilePath().toUtf8();
    payload += '\0';
  }
  QByteArray message(kMagic, kMagicSize);
  char length[4];
  qToBigEndian(static_cast<quint32>(payload.size()), length);
  message.append(length, sizeof length);
  return message + payload;
}

// The paths of a payload, or nothing when one is not an absolute path in valid UTF-8.
std::optional<QStringList> PathsOf(QByteArray payload) {
  QStringList paths;
  if (payload.isEmpty()) return paths;
  if (!payload.endsWith('\0')) return std::nullopt;
  payload.chop(1);
  for (const QByteArray& bytes : payload.split('\0')) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8.decode(bytes);
    if (utf8.hasError() || !QDir::isAbsolutePath(path)) return std::nullopt;
    paths << path;
  }
  return paths;
}

// Whether a window listens at address.
bool Answers(const QString& address) {
  QLocalSocket probe;
  probe.connectToServer(address);
  return probe.waitForConnected(kProbeTimeoutMs);
}

void Drop(QLocalSocket* peer) {
  peer->abort();
  peer->deleteLater();
}

}  // namespace

QString HandoverAddress(const QString& runtime_folder, const QString& settings_folder) {
  if (runtime_folder.isEmpty()) return {};
  QString folder = QFileInfo(settings_folder).canonicalFilePath();
  if (folder.isEmpty() && !settings_folder.isEmpty())
    folder = QDir::cleanPath(QFileInfo(settings_folder).absoluteFilePath());
  const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
  return runtime_folder + "/zelu-batch-gui-" + QString::fromLatin1(hash.toHex().left(16));
}

bool HandOverToOpenWindow(const AppContext& context, const QString& address, int timeout_ms) {
  if (context.new_window || address.isEmpty()) return false;
  const QByteArray message = Message(context.files);
  // Too many to hand over: this start opens a window of its own with them.
  if (message.size() - kHeaderSize > kMaxPayload) return false;

  // An event loop of its own rather than blocking waits, so that a window of this same
  // thread can answer too.
  QEventLoop loop;
  QTimer timeout;
  QLocalSocket socket;  // gone first, so that nothing it sends at its end meets the loop gone
  bool done = false;
  bool taken = false;
  const auto finish = [&] {
    if (socket.bytesAvailable() > 0) taken = socket.read(1) == QByteArray(1, kTaken);
    done = true;
    loop.quit();
  };
  QObject::connect(&socket, &QLocalSocket::connected, [&] { socket.write(message); });
  QObject::connect(&socket, &QLocalSocket::readyRead, finish);
  QObject::connect(&socket, &QLocalSocket::errorOccurred, finish);
  QObject::connect(&timeout, &QTimer::timeout, finish);
  timeout.setSingleShot(true);
  timeout.start(timeout_ms);
  socket.connectToServer(address);
  if (!done) loop.exec();
  return taken;
}

HandoverServer::HandoverServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &HandoverServer::AcceptConnections);
}

bool HandoverServer::Listen(const QString& address) {
  // Qt puts its socket in place by renaming, over whatever is there: a live window's
  // socket must be asked first.
  if (address.isEmpty() || Answers(address)) return false;
  QLocalServer::removeServer(address);
  return server_->listen(address);
}

void HandoverServer::AcceptConnections() {
  while (QLocalSocket* peer = server_->nextPendingConnection()) {
    peer->setReadBufferSize(kHeaderSize + kMaxPayload);
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { ReadMessage(peer); });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { Drop(peer); });
    ReadMessage(peer);
  }
}

void HandoverServer::ReadMessage(QLocalSocket* peer) {
  if (peer->bytesAvailable() < kHeaderSize) return;
  const QByteArray header = peer->peek(kHeaderSize);
  const quint32 length = qFromBigEndian<quint32>(header.constData() + kMagicSize);
  if (!header.startsWith(QByteArray(kMagic, kMagicSize)) || length > kMaxPayload) {
    Drop(peer);
    return;
  }
  if (peer->bytesAvailable() < kHeaderSize + length) return;
  peer->skip(kHeaderSize);
  const std::optional<QStringList> paths = PathsOf(peer->read(length));
  if (!paths) {
    Drop(peer);
    return;
  }
  // Once answered, nothing more is read from this peer.
  disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
  emit FilesHandedOver(*paths);
  peer->write(QByteArray(1, kTaken));
  peer->disconnectFromServer();
}

}  // namespace zelu::gui
