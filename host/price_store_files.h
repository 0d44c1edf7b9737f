#pragma once

// The files of the local price store, for the store's steps (kho_gia.h): through the host's
// commands `doc_gia` / `ghi_gia` in the program, or straight in a folder for the command-line
// tool. Both read by the path rule without leaving the folder and write through a scratch file
// renamed over the target, with the same two functions the host's commands run.

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/prices/kho_gia.h"
#include "host/dich_vu_host.h"

namespace velor::host {

// The bytes of `name` in the store folder: nothing when absent; the name's refusal, or the
// system's text when it cannot be read.
Result<std::optional<std::string>> readPriceFile(const QString& folder, std::string_view name);
// Writes the bytes to `name`, making its folders; the empty text on success.
QString writePriceFile(const QString& folder, std::string_view name, QByteArrayView bytes);

// The text of a price file's bytes, a byte-order mark kept as its character: the hash of a
// period is of its bytes as served, so the text must give those bytes back (toUtf8).
QString priceFileText(std::string_view bytes);

// Through the host. Each call waits for the host's answer, so it is made off the window's thread.
class HostPriceFiles final : public KhoGiaMay {
public:
    explicit HostPriceFiles(DichVuHost& host) : host_(host) {}
    Result<std::optional<std::string>> doc(std::string_view ten) override;
    std::optional<std::string> ghi(std::string_view ten, std::string_view noiDung) override;

private:
    DichVuHost& host_;
};

class FolderPriceFiles final : public KhoGiaMay {
public:
    explicit FolderPriceFiles(QString folder) : folder_(std::move(folder)) {}
    Result<std::optional<std::string>> doc(std::string_view ten) override;
    std::optional<std::string> ghi(std::string_view ten, std::string_view noiDung) override;

private:
    QString folder_;
};

}  // namespace velor::host
