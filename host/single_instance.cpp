#include "host/single_instance.h"

#include <algorithm>
#include <chrono>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include "host/app_identity.h"

namespace velor::host {

namespace {

// The answer to a hand-over: the running program has the path.
constexpr char kTaken = '\x06';

QByteArray message(const QString& path)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << path;
    return bytes;
}

}  // namespace

QString instanceSocketName(const QString& dataFolder)
{
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(dataFolder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(20);
    const QString name = QString::fromLatin1(kApplication) + u'-' + QString::fromLatin1(key);
#ifdef Q_OS_WIN
    // Named pipes are per machine: the user's name keeps two users' windows apart.
    return name + u'-' + qEnvironmentVariable("USERNAME");
#else
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + name;
#endif
}

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock, QLocalServer* server)
    : lock_(std::move(lock)), server_(server)
{
    server_->setParent(this);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readFrom(socket);
        }
    });
}

SingleInstance::~SingleInstance()
{
    server_->close();
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& dataFolder)
{
    QDir().mkpath(dataFolder);
    auto lock = std::make_unique<QLockFile>(
        QDir(dataFolder).filePath(QString::fromLatin1(kInstanceLockName)));
    // A running program holds the lock however long it runs; only one whose process is gone
    // (killed, crashed) leaves a lock that may be taken over, which QLockFile finds by its process
    // id.
    lock->setStaleLockTime(std::chrono::milliseconds(0));
    if (!lock->tryLock(std::chrono::milliseconds(0))) {
        return nullptr;
    }
    auto* server = new QLocalServer();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = instanceSocketName(dataFolder);
    // Holding the lock, any socket of that name was left by a program that is gone.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        qWarning("velor-pro: no hand-over socket %s: %s", qPrintable(name),
                 qPrintable(server->errorString()));
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(lock), server));
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    QDataStream stream(socket);
    stream.startTransaction();
    QString path;
    stream >> path;
    if (!stream.commitTransaction()) {
        return;  // the rest is still on its way
    }
    socket->write(&kTaken, 1);
    socket->flush();
    emit activationRequested(path);
}

std::optional<QString> SingleInstance::handOver(const QString& dataFolder, const QString& path,
                                                int waitMs)
{
    const QString name = instanceSocketName(dataFolder);
    const QDeadlineTimer deadline(waitMs);
    QString failure;
    // The program holding the lock may not listen yet when it has only just started.
    do {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
            socket.write(message(path));
            while (socket.bytesAvailable() == 0 &&
                   socket.waitForReadyRead(
                       static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
            }
            if (socket.bytesAvailable() > 0 && socket.read(1) == QByteArray(1, kTaken)) {
                return std::nullopt;
            }
        }
        failure = socket.errorString();
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return failure;
}

}  // namespace velor::host
