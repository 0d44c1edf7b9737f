#pragma once

// Reading the autosaved copies at start.

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/document/json.h"

namespace velor::ui {

struct SavedCopy {
    std::optional<json::Value> document;  // normalised, when the text is an estimate
    QString error;                        // otherwise why not
};

SavedCopy readSavedCopy(const QString& text);

// The document shown first: the local copy when it is an estimate, else the first-run document
// of the sample (an empty project when there is no sample).
json::Value startingDocument(const std::optional<QString>& localCopy,
                             const std::optional<QByteArray>& sample);

}  // namespace velor::ui
