/*
 * Reads and parses the norms file on a pool thread and delivers the outcome through a future. A
 * missing file gives a result with an error text and no library.
 */
#include "ui/norms_loading.h"

#include <QThreadPool>

#include "host/background.h"

namespace velor::ui {

namespace {

NotesSource notesFrom(DataFiles data)
{
    // Nothing is read until this function is called. A missing notes file is reported as
    // NotServed, apart from the library's own result.
    return [data = std::move(data)] {
        const std::optional<QByteArray> bytes = data(QString::fromLatin1(kNotesFile));
        if (!bytes) {
            return NotesFetch{NotesFetch::Outcome::NotServed, {}};
        }
        return NotesFetch{NotesFetch::Outcome::Served, bytes->toStdString()};
    };
}

}  // namespace

QFuture<KetQuaTaiDinhMuc> loadNormsInBackground(DataFiles data)
{
    return host::runOn(*QThreadPool::globalInstance(), [data = std::move(data)] {
        const std::optional<QByteArray> bytes = data(QString::fromLatin1(kNormsFile));
        if (!bytes) {
            return KetQuaTaiDinhMuc{std::nullopt, loiTaiDinhMuc(404)};
        }
        return taiThuVien(
            std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
            notesFrom(data));
    });
}

}  // namespace velor::ui
