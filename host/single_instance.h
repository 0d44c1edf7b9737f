#pragma once

// One running window per user. The first program to start takes a lock in the per-user data folder
// and listens on a local socket; a later start hands the file it was given (if any) to that one
// and leaves, so that two windows never write the same temporary save.

#include <memory>
#include <optional>

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace velor::host {

// The lock's file name inside the per-user data folder.
inline constexpr const char* kInstanceLockName = "velor-pro.lock";

// The socket the running window listens on, per data folder: inside the user's own runtime folder
// (a folder no other user can enter), its name derived from the application id and the data
// folder, so that nobody else can take the name first and be handed the user's files.
QString instanceSocketName(const QString& dataFolder);

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Takes the lock (taking over one left by a program that no longer runs) and listens. Nothing
    // when another live program holds the lock.
    static std::unique_ptr<SingleInstance> claim(const QString& dataFolder);

    ~SingleInstance() override;

    // Hands an absolute file path (or empty: just show yourself) to the program holding the lock,
    // retrying while that program may still be starting. The error text when it could not be
    // reached.
    static std::optional<QString> handOver(const QString& dataFolder, const QString& path,
                                           int waitMs = 10000);

signals:
    // Another start asked for the window; `path` is the file it was given, or empty.
    void activationRequested(const QString& path);

private:
    SingleInstance(std::unique_ptr<QLockFile> lock, QLocalServer* server);
    void readFrom(QLocalSocket* socket);

    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_;
};

}  // namespace velor::host
