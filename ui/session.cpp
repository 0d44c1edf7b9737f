#include "ui/session.h"

#include <QThreadPool>

#include "ui/local_storage.h"
#include "ui/norms_loading.h"
#include "ui/saved_copy.h"

namespace velor::ui {

namespace {

// Why the host copy is not written while its unreadable file is kept.
constexpr const char* kHeldBack =
    "bản lưu trên máy không đọc được nên chưa được ghi đè; hãy dùng Lưu file để giữ dự án";

// The document shown first; the first thing the program reads from the machine's store.
json::Value firstDocument(const DataFiles& data)
{
    releaseStaleLocks();
    return startingDocument(readStored(QString::fromLatin1(kDocumentCopyKey)),
                            data(QString::fromLatin1(kSampleFile)));
}

}  // namespace

Session::Session(host::DichVuHost& host, DataFiles data, int autosaveDelayMs, QObject* parent)
    : QObject(parent), host_(host), data_(std::move(data)), store_(firstDocument(data_)),
      autosave_(host, autosaveDelayMs)
{
    connect(&store_, &DocumentStore::changed, this,
            [this] { autosave_.schedule(store_.hienTai()); });
}

QString Session::unreadableText(const QString& failure)
{
    return QStringLiteral("Không mở được dự án đã lưu: ") + failure;
}

void Session::start()
{
    // A large copy takes longer to read than the window may stand still: it is read on a worker.
    host_.mo_tam()
        .then(QThreadPool::globalInstance(),
              [](const host::KetQuaVanBan& answer) {
                  if (!answer.ok()) {
                      return SavedCopy{std::nullopt, answer.loi()};
                  }
                  return answer.giaTri() ? readSavedCopy(*answer.giaTri()) : SavedCopy{};
              })
        .then(this, [this](const SavedCopy& copy) { takeHostCopy(copy); });
    loadNormsInBackground(data_).then(this, [this](const KetQuaTaiDinhMuc& loaded) {
        if (loaded.thuVien) {
            thuVien_ = loaded.thuVien;
            traMa_ = TraMa(*thuVien_);
            norms_ = Norms::Loaded;
        } else {
            normsError_ = QString::fromStdString(loaded.loi);
            norms_ = Norms::Failed;
        }
        emit normsChanged();
    });
}

void Session::takeHostCopy(const SavedCopy& copy)
{
    // A copy that is there but is no estimate is kept as it is, like one that cannot be read: it
    // may be all that is left of the user's work.
    const QString failure = copy.error;
    if (copy.document) {
        store_.dat(*copy.document);
    }
    if (failure.isEmpty()) {
        autosave_.setMode(Autosave::Mode::On);
    } else {
        autosave_.setMode(Autosave::Mode::LocalOnly, QString::fromUtf8(kHeldBack));
        emit savedCopyUnreadable(unreadableText(failure));
    }
    settled_ = true;
    emit settledChanged();
}

}  // namespace velor::ui
