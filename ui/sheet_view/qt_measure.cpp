#include "ui/sheet_view/qt_measure.h"

#include <cmath>

#include <QFontMetricsF>
#include <QString>

namespace velor::ui {

QFont fontQt(const sheets::PhongChu& font, bool underline)
{
    QFont qt(QString::fromUtf8(font.ho.data(), static_cast<qsizetype>(font.ho.size())));
    qt.setPixelSize(std::max(1, static_cast<int>(std::lround(font.co))));
    qt.setBold(font.dam);
    qt.setItalic(font.nghieng);
    qt.setUnderline(underline);
    return qt;
}

double DoBangFont::rong(const sheets::PhongChu& font, std::string_view text) const
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.remove(QChar(0x200B));
    return QFontMetricsF(fontQt(font)).horizontalAdvance(shown);
}

}  // namespace velor::ui
