#pragma once

// Keeps the open project safe without the user saving: a while after the last change the document
// is written to the local copy and to the host's temporary save. At most one write is under way;
// changes made meanwhile leave only the newest document waiting, so a slow disk never piles up
// writes and an older document never lands after a newer one. Serialising and writing happen off
// the interface thread.

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include "core/document/json.h"
#include "host/dich_vu_host.h"

namespace velor::ui {

class Autosave : public QObject {
    Q_OBJECT

public:
    enum class Mode {
        Off,        // nothing is written (until the host's saved copy has been read)
        LocalOnly,  // the host's saved copy could not be read: only the local copy is written,
                    // so that the unreadable copy is never overwritten
        On,
    };

    static constexpr int kDelayMs = 400;

    // The host must outlive this object; it is called from a worker thread.
    explicit Autosave(host::DichVuHost& host, int delayMs = kDelayMs, QObject* parent = nullptr);
    ~Autosave() override;

    // heldBack: why the host copy is not written, for LocalOnly.
    void setMode(Mode mode, QString heldBack = {});
    Mode mode() const { return mode_; }

    // The current document changed: write it once the delay has passed without another change.
    void schedule(json::Value document);

    // Writes the document once more and reports whether the project is safe: true after a
    // successful write or when autosave is off, false (with the message shown to the user) when
    // the write failed or the host copy was held back.
    using Done = std::function<void(bool ok, const QString& message)>;
    void saveBeforeLeaving(json::Value document, Done done);

    // Before an update is installed: writes the document to the host's temporary save and reads
    // that save back; ok only when the text read back is the one written. Unlike leaving, nothing
    // counts as saved while the host copy is not written (autosave off or held back).
    void saveAndReadBack(json::Value document, Done done);

    // No write under way or waiting.
    bool idle() const { return !inFlight_ && !pending_ && !timer_.isActive(); }

    // "Không lưu được dự án: " and the failure.
    static QString failureText(const QString& failure);

signals:
    void failed(const QString& message);
    void saved();

private:
    void flush();
    void startWrite();
    void finishWrite(const host::KetQuaRong& result, bool readBack);

    host::DichVuHost& host_;
    Mode mode_ = Mode::Off;
    QString heldBack_;
    QTimer timer_;
    json::Value latest_;
    bool inFlight_ = false;
    bool pending_ = false;
    std::optional<Done> leaving_;
    std::optional<Done> readingBack_;
    // Last member: destroyed first, waiting for a write under way, which uses host_.
    QThreadPool writer_;
};

}  // namespace velor::ui
