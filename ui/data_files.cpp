/*
 * Maps a served path to a Qt resource by prefixing a colon, so "/du-lieu/x" opens ":/du-lieu/x";
 * the returned function keeps no state.
 */
#include "ui/data_files.h"

#include <QFile>

namespace velor::ui {

DataFiles resourceDataFiles()
{
    return [](const QString& path) -> std::optional<QByteArray> {
        QFile file(u':' + path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll();
    };
}

}  // namespace velor::ui
