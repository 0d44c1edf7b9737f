#include "ui/local_storage.h"

#include <chrono>

#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include "host/app_identity.h"

namespace velor::ui {

namespace {

// The settings file that holds a key.
QString applicationFor(const QString& key)
{
    QString name = QString::fromLatin1(host::kApplication);
    if (key == QLatin1String(kDocumentCopyKey)) {
        name += QStringLiteral("-du-an");
    }
    return name;
}

}  // namespace

void releaseStaleLocks()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Where the settings of organisation and application live on these systems (elsewhere they go
    // to the registry or to property lists, which take no lock files).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           u'/' + QString::fromLatin1(host::kOrganisation) + u'/';
    for (const QString& key : {QString(), QString::fromLatin1(kDocumentCopyKey)}) {
        QLockFile lock(folder + applicationFor(key) + QStringLiteral(".conf.lock"));
        // A lock held longer than this by a live program is broken too; writing a settings file
        // takes far less.
        lock.setStaleLockTime(std::chrono::milliseconds(3000));
        if (lock.tryLock(std::chrono::milliseconds(0))) {
            lock.unlock();
        }
    }
#endif
}

std::optional<QString> readStored(const QString& key)
{
    const QSettings settings(QString::fromLatin1(host::kOrganisation), applicationFor(key));
    if (settings.status() != QSettings::NoError) {
        return std::nullopt;
    }
    const QVariant value = settings.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

bool writeStored(const QString& key, const QString& value)
{
    QSettings settings(QString::fromLatin1(host::kOrganisation), applicationFor(key));
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace velor::ui
