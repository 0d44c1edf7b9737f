#pragma once

// Every window test keeps the per-user folders (data and settings) in a temporary folder of its
// own, set before anything asks for them, so that no test touches the user's real folders.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "host/app_identity.h"
#include "ui/local_storage.h"

namespace velor::test {

class TestFolders {
public:
    TestFolders()
    {
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
        host::applyIdentity();
    }

    // Forgets every stored key.
    static void clearStorage()
    {
        for (const char* application : {"velor-pro", "velor-pro-du-an"}) {
            QSettings settings(QString::fromLatin1(host::kOrganisation),
                               QString::fromLatin1(application));
            settings.clear();
            settings.sync();
        }
    }

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace velor::test
