/*
 * Keeps the chosen paths in a mutex-guarded set and compares them by one normalised spelling.
 */
#include "host/granted_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace velor::host {

QString GrantedPaths::key(const QString& path)
{
    // A relative path is resolved against the current directory and "a/../b" becomes "b"; symbolic
    // links are not followed.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
#ifdef _WIN32
    return clean.toCaseFolded();
#else
    return clean;
#endif
}

void GrantedPaths::grant(const QString& path)
{
    const QMutexLocker lock(&mutex_);
    paths_.insert(key(path));
}

bool GrantedPaths::isGranted(const QString& path) const
{
    if (path.isEmpty()) {
        return false;
    }
    const QMutexLocker lock(&mutex_);
    return paths_.contains(key(path));
}

}  // namespace velor::host
