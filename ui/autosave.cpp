/*
 * Writes the newest document on a pool of one worker thread and reports the outcome back on the
 * object's own thread. schedule restarts a timer whose timeout runs flush, while saveBeforeLeaving
 * and saveAndReadBack stop the timer and flush at once. flush starts a write, or marks one as
 * pending if another is under way, and finishWrite then starts the follow-up. The flags and
 * waiting callbacks are touched only on the object's thread; the worker gets copies of what it
 * needs.
 */
#include "ui/autosave.h"

#include <string>

#include "host/background.h"
#include "ui/local_storage.h"

namespace velor::ui {

Autosave::Autosave(host::DichVuHost& host, int delayMs, QObject* parent)
    : QObject(parent), host_(host)
{
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &Autosave::flush);
    writer_.setMaxThreadCount(1);
}

Autosave::~Autosave()
{
    writer_.waitForDone();
}

QString Autosave::failureText(const QString& failure)
{
    return QStringLiteral("Không lưu được dự án: ") + failure;
}

void Autosave::setMode(Mode mode, QString heldBack)
{
    mode_ = mode;
    heldBack_ = std::move(heldBack);
    if (mode_ == Mode::Off) {
        timer_.stop();
    }
}

void Autosave::schedule(json::Value document)
{
    if (mode_ == Mode::Off) {
        return;
    }
    latest_ = std::move(document);
    timer_.start();
}

void Autosave::saveBeforeLeaving(json::Value document, Done done)
{
    timer_.stop();
    if (mode_ == Mode::Off) {
        done(true, {});
        return;
    }
    latest_ = std::move(document);
    leaving_ = std::move(done);
    flush();
}

void Autosave::saveAndReadBack(json::Value document, Done done)
{
    if (mode_ != Mode::On) {
        done(false, failureText(mode_ == Mode::Off
                                    ? QStringLiteral("bản lưu trên máy chưa đọc xong, thử lại sau")
                                    : heldBack_));
        return;
    }
    timer_.stop();
    latest_ = std::move(document);
    readingBack_ = std::move(done);
    flush();
}

// While a write runs, a new one is only marked, since startWrite takes latest_ as it stands at
// that time. With A being written, B and then C arriving leave pending_ set and latest_ at C, so
// one more write follows, of C; B is skipped.
void Autosave::flush()
{
    if (inFlight_) {
        pending_ = true;
        return;
    }
    startWrite();
}

void Autosave::startWrite()
{
    inFlight_ = true;
    pending_ = false;
    const bool toHost = mode_ == Mode::On;
    // The write that carries the newest document answers a read-back waiting for it.
    const bool readBack = toHost && readingBack_.has_value();
    // The document is captured by copy, and this is not captured, so latest_ may change while the
    // worker serialises. Blocking on the host's futures keeps the read-back after the save.
    host::runOn(writer_, [document = latest_, toHost, readBack, host = &host_] {
        const std::string text = json::write(document);
        const QString noiDung = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // The local copy is a convenience; a failure there must not stop the host copy.
        writeStored(QString::fromLatin1(kDocumentCopyKey), noiDung);
        if (!toHost) {
            return host::KetQuaRong::thanhCong({});
        }
        QFuture<host::KetQuaRong> written = host->luu_tam(noiDung);
        written.waitForFinished();
        if (!readBack || !written.result().ok()) {
            return written.result();
        }
        QFuture<host::KetQuaVanBan> read = host->mo_tam();
        read.waitForFinished();
        const host::KetQuaVanBan& copy = read.result();
        if (!copy.ok()) {
            return host::KetQuaRong::thatBai(copy.loi());
        }
        if (!copy.giaTri() || *copy.giaTri() != noiDung) {
            return host::KetQuaRong::thatBai(
                QStringLiteral("Bản lưu đọc lại không giống dự án đang mở."));
        }
        return host::KetQuaRong::thanhCong({});
    }).then(this, [this, readBack](const host::KetQuaRong& result) {
        finishWrite(result, readBack);
    });
}

void Autosave::finishWrite(const host::KetQuaRong& result, bool readBack)
{
    inFlight_ = false;
    // readBack was fixed when this write began, so a callback registered during an ordinary write
    // stays for the follow-up. The slot is emptied before the callback runs.
    if (readBack && readingBack_) {
        const Done done = *std::exchange(readingBack_, std::nullopt);
        done(result.ok(), result.ok() ? QString() : failureText(result.loi()));
    }
    if (result.ok()) {
        emit saved();
    } else {
        emit failed(failureText(result.loi()));
    }
    // leaving_ is answered only after the last write, as its document may be the one still
    // pending.
    if (pending_) {
        startWrite();
        return;
    }
    if (leaving_) {
        const Done done = *std::exchange(leaving_, std::nullopt);
        if (!result.ok()) {
            done(false, failureText(result.loi()));
        } else if (mode_ == Mode::LocalOnly) {
            done(false, failureText(heldBack_));
        } else {
            done(true, {});
        }
    }
}

}  // namespace velor::ui
