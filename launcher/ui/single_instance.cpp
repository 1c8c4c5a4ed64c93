/*
 * Lets the first start own a lock file and a local socket, and lets later starts send it their
 * paths. Claim takes the lock before it touches the socket; Accept gathers each sender's bytes
 * until it disconnects, then emits the decoded paths. HandOver is the sending side and needs no
 * object. Both sides build their paths from the same folder and name, so they must be given the
 * same folder to meet.
 */
#include "launcher/ui/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include "launcher/core/hand_over.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {

constexpr char kName[] = "CanvoraAtelier5";
// How long a second start may take to send its message.
constexpr int kReadTimeoutMs = 3000;

QString FolderOr(const QString& folder) {
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent), folder_(FolderOr(folder)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] { Guarded([&] { Accept(); }); });
}

SingleInstance::~SingleInstance() {
    // The socket closes while the lock is still held. Released first, the lock could go to a new
    // start whose fresh socket this close would then remove.
    server_.close();
    if (lock_) lock_->unlock();
}

QString SingleInstance::LockPath(const QString& folder) { return FolderOr(folder) + "/" + kName + ".lock"; }

QString SingleInstance::SocketPath(const QString& folder) { return FolderOr(folder) + "/" + kName + ".socket"; }

bool SingleInstance::Claim() {
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(LockPath(folder_));
    // Stale only when its process is gone, however long a start has run.
    lock_->setStaleLockTime(0);
    // Tries once without waiting. On failure the lock object is dropped, so the destructor has
    // nothing to unlock.
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // A socket left by a start that was killed.
    QLocalServer::removeServer(SocketPath(folder_));
    // Limits connections to the same user, and has to be set before listen creates the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(SocketPath(folder_));
    return true;
}

void SingleInstance::Accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Shared by both handlers below, so the bytes last as long as the socket's connections do.
        auto message = std::make_shared<QByteArray>();
        // The message is outside data: capped, and given up on when it is slow.
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        timeout->start(kReadTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, socket, [socket, message] {
            Guarded([&] {
                message->append(socket->readAll());
                if (static_cast<std::size_t>(message->size()) > kMaxHandOverBytes) socket->abort();
            });
        });
        // The sender's disconnecting marks the end of the message, as no length is sent. Bytes
        // still unread are collected first, and a message over the cap is dropped here. The socket
        // is deleted later because this runs inside its own signal.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
            Guarded([&] {
                message->append(socket->readAll());
                socket->deleteLater();
                if (static_cast<std::size_t>(message->size()) > kMaxHandOverBytes) return;
                const std::string text = message->toStdString();
                if (!text.empty()) emit HandedOver(DecodeHandOver(text));
            });
        });
    }
}

bool SingleInstance::HandOver(const QString& folder, const std::vector<std::string>& paths, int timeoutMs) {
    const QByteArray message = QByteArray::fromStdString(EncodeHandOver(paths));
    QDeadlineTimer deadline(timeoutMs);
    // The first start may hold the lock a moment before it listens.
    do {
        // Each try uses a fresh socket, and there is at least one try even with a timeout of 0.
        QLocalSocket socket;
        socket.connectToServer(SocketPath(folder));
        // The floor of 1 ms keeps the wait valid once the deadline is reached: 20 ms left waits
        // 20, none left waits 1.
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(message);
            if (!socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
            // Disconnecting tells the first start that the message is complete.
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
            return true;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

}  // namespace canvora::launcher::ui
