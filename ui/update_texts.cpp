#include "ui/update_texts.h"

#include <QRegularExpression>

namespace velor::ui {

namespace {

// Tenths of a MB, rounded half away from zero (sizes are never negative), written with dot
// thousands and a comma before the tenth, which is left out when it is zero.
QString megabytes(qint64 bytes)
{
    constexpr qint64 kMiB = qint64{1} << 20;
    const qint64 tenths = (std::max<qint64>(bytes, 0) * 20 + kMiB) / (2 * kMiB);
    QString whole = QString::number(tenths / 10);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) {
        whole.insert(at, u'.');
    }
    return tenths % 10 == 0 ? whole : whole + u',' + QString::number(tenths % 10);
}

}  // namespace

QStringList notesLines(const QString& notes)
{
    static const QRegularExpression bullet(QStringLiteral(R"(^[-*•]\s+)"));
    QStringList lines;
    for (QString line : notes.split(u'\n')) {
        qsizetype blanks = 0;
        while (blanks < line.size() && line[blanks].isSpace()) {
            ++blanks;
        }
        line.remove(0, blanks);
        line.remove(bullet);
        line = line.trimmed();
        if (!line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines;
}

QString downloadedText(qint64 done, std::optional<qint64> total)
{
    if (total) {
        return megabytes(done) + QStringLiteral(" / ") + megabytes(*total) + QStringLiteral(" MB");
    }
    return megabytes(done) + QStringLiteral(" MB");
}

}  // namespace velor::ui
