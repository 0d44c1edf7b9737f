#include "output/render_fonts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QStringList>

namespace velor::output {
namespace {

// The faces travel inside the program (resources made at build time from the installed Debian
// font packages), so that measurement, screen and PDF agree on every machine.
constexpr const char* kFolder = ":/phong-chu/";

// Caladea, the usual stand-in for Cambria, lacks half of the Vietnamese letters, and the old
// Liberation 1.x faces lack them in bold: only faces known to cover them are loaded.
constexpr const char* kFaces[] = {
    "LiberationSerif-Regular.ttf",
    "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf",
    "LiberationSerif-BoldItalic.ttf",
    "LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf",
    "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf",
    "LiberationMono-Regular.ttf",
    "LiberationMono-Bold.ttf",
    "LiberationMono-Italic.ttf",
    "LiberationMono-BoldItalic.ttf",
    "Carlito-Regular.ttf",
    "Carlito-Bold.ttf",
    "Carlito-Italic.ttf",
    "Carlito-BoldItalic.ttf",
    "DejaVuSans.ttf",
    "DejaVuSans-Bold.ttf",
    "DejaVuSans-Oblique.ttf",
    "DejaVuSans-BoldOblique.ttf",
};

struct Family {
    const char* name;
    const char* face;
};

constexpr Family kFamilies[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Calibri", "Carlito"},
    {"Cambria", "Liberation Serif"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
};

// The installed face standing for a sheet family; an unknown family falls back to the serif.
QString faceOf(std::string_view family)
{
    for (const Family& known : kFamilies) {
        if (family == known.name) {
            return QString::fromLatin1(known.face);
        }
    }
    return QStringLiteral("Liberation Serif");
}

int pixels(std::string_view size)
{
    int value = 14;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value);
    if (error != std::errc() || value < 1 || value > 400) {
        return 14;
    }
    return value;
}

}  // namespace

void caiPhongChu()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* face : kFaces) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(kFolder) +
                                              QString::fromLatin1(face));
        }
        for (const Family& family : kFamilies) {
            QFont::insertSubstitution(QString::fromLatin1(family.name),
                                      QString::fromLatin1(family.face));
        }
    });
}

QFont phongChu(const sheets::DinhDang& style)
{
    using sheets::KhoaKieu;
    QFont font(faceOf(style.value(KhoaKieu::Font)));
    font.setPixelSize(pixels(style.value(KhoaKieu::Co)));
    font.setBold(style.value(KhoaKieu::Dam) == "1");
    font.setItalic(style.value(KhoaKieu::Nghieng) == "1");
    font.setUnderline(style.value(KhoaKieu::GachChan) == "1");
    // Widths measured for the layout must be the widths drawn, at every resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QFont phongChu(const sheets::PhongChu& font)
{
    QFont qt(faceOf(font.ho));
    qt.setPixelSize(std::clamp(static_cast<int>(std::lround(font.co)), 1, 400));
    qt.setBold(font.dam);
    qt.setItalic(font.nghieng);
    qt.setHintingPreference(QFont::PreferNoHinting);
    qt.setKerning(true);
    return qt;
}

QFont phongChuSoTrang()
{
    return phongChu(sheets::DinhDang{});
}

}  // namespace velor::output
