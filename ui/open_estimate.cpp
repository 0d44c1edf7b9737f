/*
 * Turns a path into an estimate document on the global thread pool. The steps run from cheap to
 * costly: existence, folder, opening, reading, parsing. The first that fails returns at once with
 * no document and the message to show. A parsed document has its work items computed before the
 * future is answered.
 */
#include "ui/open_estimate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include "core/document/estimate_file.h"
#include "core/worksheet/compute_work_item.h"
#include "host/background.h"

namespace velor::ui {

QFuture<OpenedEstimate> openEstimate(const QString& path, TraMa traMa)
{
    // The worker may run after this function has returned, so the path and the lookup are captured
    // by value.
    return host::runOn(*QThreadPool::globalInstance(), [path, traMa = std::move(traMa)] {
        // A name from the command line or a file manager may name nothing, or a folder.
        const QFileInfo info(path);
        if (!info.exists()) {
            return OpenedEstimate{std::nullopt, QStringLiteral("Không tìm thấy file ") +
                                                    QDir::toNativeSeparators(path)};
        }
        if (info.isDir()) {
            return OpenedEstimate{std::nullopt, QDir::toNativeSeparators(path) +
                                                    QStringLiteral(" là thư mục, không phải file")};
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return OpenedEstimate{std::nullopt,
                                  QStringLiteral("Không đọc được file: ") + file.errorString()};
        }
        const QByteArray bytes = file.readAll();
        // readAll has no failure result of its own; without this check a file cut short by a read
        // error would be parsed as if complete.
        if (file.error() != QFileDevice::NoError) {
            return OpenedEstimate{std::nullopt, file.errorString()};
        }
        OpenedFile opened =
            openFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!opened.document) {
            return OpenedEstimate{std::nullopt, QString::fromStdString(opened.error)};
        }
        if (const json::Array* items = opened.document->get("hangMuc").asArray()) {
            for (const json::Value& item : *items) {
                if (const json::Array* rows = item.get("dong").asArray()) {
                    // The result is dropped, as the call is made for the memo alone; items without
                    // a "dong" array are passed over.
                    computeWorkItem(*rows, *opened.document, traMa);
                }
            }
        }
        return OpenedEstimate{std::move(opened.document), {}};
    });
}

}  // namespace velor::ui
