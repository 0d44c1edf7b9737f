#pragma once

// Pictures of widgets for a person to look at. They are written only into the folder that
// VELOR_TEST_PICTURES names, one subfolder per test program so two programs' pictures of the same
// name do not overwrite each other; without the variable nothing is written. Saving never decides
// whether a test passes: a failed save only warns.
//
// The widget is grabbed either way, so a test runs the same painting whether or not pictures are
// kept.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace velor::test {

// The folder this program's pictures go to, or empty when pictures are not kept.
inline QString picturesFolder()
{
    const QString root = qEnvironmentVariable("VELOR_TEST_PICTURES");
    if (root.isEmpty()) {
        return {};
    }
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(root).filePath(program.isEmpty() ? QStringLiteral("pictures") : program);
}

// Keeps `image` as `name` (a file name, ".png" and the like) when pictures are kept.
inline void savePicture(const QImage& image, const QString& name)
{
    const QString folder = picturesFolder();
    if (folder.isEmpty()) {
        return;
    }
    const QString path = QDir(folder).filePath(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path)) {
        qWarning("picture not written: %s", qPrintable(path));
    }
}

inline void savePicture(const QPixmap& picture, const QString& name)
{
    savePicture(picture.toImage(), name);
}

inline void savePicture(QWidget& widget, const QString& name)
{
    savePicture(widget.grab(), name);
}

inline void savePicture(QWidget* widget, const QString& name)
{
    savePicture(*widget, name);
}

}  // namespace velor::test
