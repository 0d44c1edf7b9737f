#pragma once

// What the window holds besides its widgets: the document and its history, the autosave, and the
// norms library. It settles the start-up order: the local copy (or the first-run document) at
// once, then the host's saved copy, and only after that answer the autosave.

#include <optional>

#include <QObject>
#include <QString>

#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "host/dich_vu_host.h"
#include "ui/autosave.h"
#include "ui/data_files.h"
#include "ui/document_store.h"
#include "ui/saved_copy.h"

namespace velor::ui {

class Session : public QObject {
    Q_OBJECT

public:
    enum class Norms { Loading, Loaded, Failed };

    // Reads the local copy (or makes the first-run document) at once. The host must outlive this.
    Session(host::DichVuHost& host, DataFiles data, int autosaveDelayMs = Autosave::kDelayMs,
            QObject* parent = nullptr);

    // Asks the host for its saved copy and starts loading the norms library.
    void start();

    DocumentStore& store() { return store_; }
    const DocumentStore& store() const { return store_; }
    Autosave& autosave() { return autosave_; }

    Norms norms() const { return norms_; }
    const QString& normsError() const { return normsError_; }
    const std::optional<ThuVien>& thuVien() const { return thuVien_; }
    // Finds nothing until the library has arrived.
    const TraMa& traMa() const { return traMa_; }

    // The host's saved copy has answered (the autosave is on, or holds back the host copy).
    bool settled() const { return settled_; }

    // "Không mở được dự án đã lưu: " and the failure.
    static QString unreadableText(const QString& failure);

signals:
    void normsChanged();
    void settledChanged();
    // The host's saved copy could not be read; the message is for the status bar.
    void savedCopyUnreadable(const QString& message);

private:
    void takeHostCopy(const SavedCopy& copy);

    host::DichVuHost& host_;
    DataFiles data_;
    DocumentStore store_;
    Autosave autosave_;
    Norms norms_ = Norms::Loading;
    QString normsError_;
    std::optional<ThuVien> thuVien_;
    TraMa traMa_;
    bool settled_ = false;
};

}  // namespace velor::ui
