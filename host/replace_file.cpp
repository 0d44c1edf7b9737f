/*
 * Writes through a scratch file in a fixed order: create it exclusively, write and sync, close,
 * then rename it over the target. A failure after creation removes the scratch and returns the
 * error text. Process id and a process-wide counter keep scratch names apart, and a separate sweep
 * deletes old ones by name pattern and age.
 */
#include "host/replace_file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velor::host {

namespace {

std::filesystem::path nativePath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The bytes reach the disk before the rename makes them the target's, so that a power cut after
// the rename cannot leave an empty target.
bool syncToDisk(QFile& file)
{
    // QFile holds bytes in its own buffer; syncing the handle without this flush would miss them.
    if (!file.flush()) {
        return false;
    }
#ifdef _WIN32
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

QString systemText(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

std::atomic<unsigned> scratchCounter{0};

QString scratchName(const QString& scratchStem)
{
    return QStringLiteral("%1~%2-%3.tam")
        .arg(scratchStem)
        .arg(QCoreApplication::applicationPid())
        .arg(scratchCounter.fetch_add(1));
}

}  // namespace

QString writeReplacing(const QString& target, QByteArrayView bytes, const QString& scratchStem)
{
    QString scratch = scratchName(scratchStem);
    // An earlier process with the same id may have left this name behind, so counting goes on
    // until a name is free. NewOnly still refuses a file created in between.
    while (QFileInfo::exists(scratch)) {
        scratch = scratchName(scratchStem);
    }
    QFile file(scratch);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return file.errorString();
    }
    const qint64 written = file.write(bytes.data(), bytes.size());
    if (written != bytes.size() || !syncToDisk(file)) {
        // A failed sync does not set an error on the file object, so errno supplies the text; it
        // is read before close and remove can change it.
        const QString error =
            file.error() != QFileDevice::NoError ? file.errorString() : systemText(errno);
        file.close();
        QFile::remove(scratch);
        return error;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        QFile::remove(scratch);
        return error;
    }
    std::error_code renameError;
    // This rename replaces an existing target, which QFile::rename would refuse to do.
    std::filesystem::rename(nativePath(scratch), nativePath(target), renameError);
    if (renameError) {
        QFile::remove(scratch);
        return QString::fromStdString(renameError.message());
    }
    return {};
}

void removeStaleScratch(const QString& scratchStem)
{
    const QFileInfo stem(scratchStem);
    QDir folder = stem.absoluteDir();
    const QStringList names = folder.entryList(
        {stem.fileName() + QStringLiteral("~*.tam"), stem.fileName() + QStringLiteral(".tam")},
        QDir::Files | QDir::Hidden);
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QString& name : names) {
        const QFileInfo scratch(folder.filePath(name));
        if (scratch.lastModified().toUTC() < cutoff) {
            QFile::remove(scratch.filePath());
        }
    }
}

}  // namespace velor::host
