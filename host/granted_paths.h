#pragma once

// The files the user has chosen in the program's own save dialogs. Only these may be written or
// shown by the commands that take a path, so that nothing else in the window can make the host
// overwrite or reveal an arbitrary file.

#include <QMutex>
#include <QSet>
#include <QString>

namespace velor::host {

class GrantedPaths {
public:
    void grant(const QString& path);
    bool isGranted(const QString& path) const;

private:
    static QString key(const QString& path);

    mutable QMutex mutex_;
    QSet<QString> paths_;
};

}  // namespace velor::host
