#pragma once

// Reading an estimate file the user chose, off the interface thread: a large estimate takes longer
// to read, check and compute than the window may stand still.

#include <optional>

#include <QFuture>
#include <QString>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"

namespace velor::ui {

struct OpenedEstimate {
    std::optional<json::Value> document;  // normalised, when the file is an estimate
    QString error;                        // otherwise the message for the user
};

// Reads the file through the estimate file reader and computes every work item of the document
// with `traMa` on a worker thread, so that the screens showing it next find their results in the
// memo. The answer arrives through the future.
QFuture<OpenedEstimate> openEstimate(const QString& path, TraMa traMa);

}  // namespace velor::ui
