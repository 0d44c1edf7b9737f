/*
 * Measures text widths with Qt, building the metrics of a font once and reusing them under a lock.
 * The shared measure adds a second layer that remembers widths.
 */
#include "output/render_measure.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include <QFontMetricsF>
#include <QString>

#include "output/render_fonts.h"

namespace velor::output {

struct DoBangQt::Fonts {
    std::mutex mutex;
    std::map<std::tuple<std::string, double, bool, bool>, QFontMetricsF> metrics;

    const QFontMetricsF& of(const sheets::PhongChu& font)
    {
        const auto key = std::make_tuple(std::string(font.ho), font.co, font.dam, font.nghieng);
        auto found = metrics.find(key);
        if (found == metrics.end()) {
            found = metrics.emplace(key, QFontMetricsF(phongChu(font))).first;
        }
        return found->second;
    }
};

DoBangQt::DoBangQt() : fonts_(std::make_unique<Fonts>())
{
    // The faces must be loaded before any metrics are built, or Qt would measure a fallback font.
    caiPhongChu();
}

DoBangQt::~DoBangQt() = default;

double DoBangQt::rong(const sheets::PhongChu& font, std::string_view text) const
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The zero-width space is removed so that it cannot add width through a substitute glyph.
    shown.remove(QChar(0x200B));
    const std::lock_guard lock(fonts_->mutex);
    return fonts_->of(font).horizontalAdvance(shown);
}

const sheets::TextMeasure& doChuChung()
{
    // Declared before `remembered`, so it is destroyed after it.
    static const DoBangQt qt;
    static const sheets::DoCoNho remembered(qt);
    return remembered;
}

}  // namespace velor::output
