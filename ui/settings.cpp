/*
 * Turns the appearance settings into one JSON object and back, and keeps that text in local
 * storage. The tables below serve twice: they supply the choices offered to the user, and
 * readSettings checks stored codes against them. A code missing from its table is therefore
 * replaced by the default at the next load.
 */
#include "ui/settings.h"

#include <algorithm>
#include <array>

#include <QJsonDocument>
#include <QJsonObject>

#include "ui/local_storage.h"

namespace velor::ui {

namespace {

constexpr std::array kThemes = {
    Choice{"sang", "Sáng"},
    Choice{"toi", "Tối"},
    Choice{"he-thong", "Theo Windows"},
};

constexpr std::array kFontSizes = {
    Choice{"nho", "Nhỏ (12)"},
    Choice{"vua", "Vừa (13)"},
    Choice{"lon", "Lớn (14)"},
};

// The first entry is also what accentColour falls back on, so it has to stay the default colour of
// CaiDat.
constexpr std::array kAccents = {
    AccentColour{"xanh", "Xanh dương", "#1f5fae"}, AccentColour{"luc", "Xanh lá", "#1e7145"},
    AccentColour{"ngoc", "Xanh ngọc", "#0e7c86"},  AccentColour{"tim", "Tím", "#6941c6"},
    AccentColour{"cam", "Cam đất", "#c2410c"},     AccentColour{"than", "Xám than", "#3f4b5b"},
};

// A template because the tables differ in element type and length; an element only needs a code in
// ma.
template <class List>
bool known(const List& list, const QString& code)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& item) { return code == QLatin1String(item.ma); });
}

// A missing key gives an undefined value, which is no string either, so it takes the fallback like
// a number would.
QString textOr(const QJsonObject& object, const char* key, const QString& fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

}  // namespace

std::span<const Choice> themeChoices()
{
    return kThemes;
}
std::span<const Choice> fontSizeChoices()
{
    return kFontSizes;
}
std::span<const AccentColour> accentColours()
{
    return kAccents;
}

const AccentColour& accentColour(const QString& ma)
{
    for (const AccentColour& colour : kAccents) {
        if (ma == QLatin1String(colour.ma)) {
            return colour;
        }
    }
    return kAccents[0];
}

int fontPixelSize(const QString& coChu)
{
    if (coChu == QLatin1String("nho")) {
        return 12;
    }
    // "vua" and unknown codes both end at 13.
    return coChu == QLatin1String("lon") ? 14 : 13;
}

CaiDat readSettings(const QString& json)
{
    const CaiDat defaults;
    const QJsonDocument parsed = QJsonDocument::fromJson(json.toUtf8());
    if (!parsed.isObject()) {
        return defaults;
    }
    const QJsonObject object = parsed.object();
    CaiDat read;
    // Each field falls back by itself: an unknown theme beside a valid accent "tim" resets the
    // theme and keeps the accent.
    read.chuDe = textOr(object, "chuDe", defaults.chuDe);
    if (!known(kThemes, read.chuDe)) {
        read.chuDe = defaults.chuDe;
    }
    read.mau = textOr(object, "mau", defaults.mau);
    if (!known(kAccents, read.mau)) {
        read.mau = defaults.mau;
    }
    read.coChu = textOr(object, "coChu", defaults.coChu);
    if (!known(kFontSizes, read.coChu)) {
        read.coChu = defaults.coChu;
    }
    const QJsonValue effects = object.value(QLatin1String("hieuUng"));
    // Only a real JSON boolean counts; the text "false" or a 0 gives the default.
    read.hieuUng = effects.isBool() ? effects.toBool() : defaults.hieuUng;
    return read;
}

QString writeSettings(const CaiDat& caiDat)
{
    QJsonObject object;
    object.insert(QLatin1String("chuDe"), caiDat.chuDe);
    object.insert(QLatin1String("mau"), caiDat.mau);
    object.insert(QLatin1String("coChu"), caiDat.coChu);
    object.insert(QLatin1String("hieuUng"), caiDat.hieuUng);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

CaiDat loadSettings()
{
    const std::optional<QString> stored = readStored(QString::fromLatin1(kSettingsKey));
    return stored ? readSettings(*stored) : CaiDat{};
}

void storeSettings(const CaiDat& caiDat)
{
    writeStored(QString::fromLatin1(kSettingsKey), writeSettings(caiDat));
}

}  // namespace velor::ui
