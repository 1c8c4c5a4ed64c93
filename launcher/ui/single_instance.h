// One KaLaunch per user and session. The first start holds a lock file and
// listens on a local socket, both in the user's runtime folder; a second
// start finds the lock held, hands its pictures to the first through the
// socket and ends. A lock left by a start that was killed is taken over.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace canvora::launcher::ui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live (the runtime folder,
    // $XDG_RUNTIME_DIR, when empty).
    explicit SingleInstance(const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first start: the lock is now held and the socket
    // listens (when it cannot listen, the start still goes on, alone).
    bool Claim();
    // Gives the paths (absolute) to the first start; true once it took them.
    // Waits up to timeoutMs for a first start that is still starting.
    static bool HandOver(const QString& folder, const std::vector<std::string>& paths, int timeoutMs);

    static QString LockPath(const QString& folder);
    static QString SocketPath(const QString& folder);

signals:
    // A second start asked: raise the window and open these (maybe none).
    void HandedOver(const std::vector<std::string>& paths);

private:
    void Accept();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

}  // namespace canvora::launcher::ui
