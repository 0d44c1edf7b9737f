/*
 * Registers the program's names with Qt and reads them back as paths and texts; Qt builds the
 * per-user folder from the registered names.
 */
#include "host/app_identity.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace velor::host {

void applyIdentity()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplication));
    QCoreApplication::setApplicationVersion(applicationVersion());
}

QString applicationName()
{
    return QString::fromUtf8(VELOR_APP_NAME);
}

QString applicationVersion()
{
    return QString::fromLatin1(VELOR_VERSION);
}

QString perUserDataFolder()
{
    // Only works out the path; creating the folder is left to the caller.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace velor::host
