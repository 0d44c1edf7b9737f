#pragma once

// The appearance settings kept on this machine under "dutoan.caiDat".

#include <span>

#include <QString>

namespace velor::ui {

struct CaiDat {
    QString chuDe = QStringLiteral("sang");  // "sang", "toi", "he-thong"
    QString mau = QStringLiteral("xanh");    // an accent colour code
    QString coChu = QStringLiteral("vua");   // "nho", "vua", "lon"
    bool hieuUng = true;

    friend bool operator==(const CaiDat&, const CaiDat&) = default;
};

struct Choice {
    const char* ma;
    const char* nhan;  // label shown to the user
};

struct AccentColour {
    const char* ma;
    const char* ten;
    const char* hex;
};

std::span<const Choice> themeChoices();
std::span<const Choice> fontSizeChoices();
std::span<const AccentColour> accentColours();

// The accent colour of a code (the default's for an unknown one).
const AccentColour& accentColour(const QString& ma);
// 12, 13 or 14.
int fontPixelSize(const QString& coChu);

// Every key with an unknown value, and a text that is not a JSON object, gives the defaults.
CaiDat readSettings(const QString& json);
QString writeSettings(const CaiDat& caiDat);

// From and to the machine's store; unreadable storage gives the defaults.
CaiDat loadSettings();
void storeSettings(const CaiDat& caiDat);

}  // namespace velor::ui
