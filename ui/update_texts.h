#pragma once

// The texts of the update offer: the release notes as lines, and download sizes in MB.

#include <optional>

#include <QString>
#include <QStringList>

namespace velor::ui {

// One change a line: CR LF or LF line ends; each line without its leading blanks, one leading
// bullet ("-", "*" or "•" and the blanks after it) and trailing blanks; empty lines dropped.
QStringList notesLines(const QString& notes);

// Bytes as MB (1 048 576 bytes) with at most one decimal in Vietnamese form: "3,5 / 10 MB" with a
// known total, "3,5 MB" without.
QString downloadedText(qint64 done, std::optional<qint64> total);

}  // namespace velor::ui
