#include "ui/reduced_motion.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#endif

namespace velor::ui {

#ifdef _WIN32

bool systemAsksForReducedMotion()
{
    BOOL animate = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0) == 0) {
        return false;
    }
    return animate == FALSE;
}

#else

namespace {

bool meansOff(const QByteArray& value)
{
    const QByteArray text = value.trimmed().toLower();
    return text == "0" || text == "false" || text == "no" || text == "off";
}

}  // namespace

bool systemAsksForReducedMotion()
{
    // The variable GTK itself honours comes first, so that one session can be told without
    // touching the desktop's own setting.
    if (qEnvironmentVariableIsSet("GTK_ENABLE_ANIMATIONS")) {
        return meansOff(qgetenv("GTK_ENABLE_ANIMATIONS"));
    }
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) {
        return false;
    }
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                              QStringLiteral("enable-animations")});
    // A desktop without the GNOME schema answers at once with an error; a stuck one must not
    // hold up the window.
    if (!process.waitForFinished(1000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(100);
        return false;
    }
    return meansOff(process.readAllStandardOutput());
}

#endif

}  // namespace velor::ui
