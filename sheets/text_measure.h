#pragma once

// Measuring text widths for the layout. The layout only sees this interface: the display-free
// build measures 7 pixels per character, the desktop program measures with its fonts (output/).

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sheets/style.h"

namespace velor::sheets {

struct PhongChu {
    std::string_view ho = "Times New Roman";  // family
    double co = 14;                           // size in CSS pixels
    bool dam = false;
    bool nghieng = false;
};

// The font of an effective style (defaults for keys it does not set).
PhongChu phongChuCua(const DinhDang& style);
// The font size of a style in pixels, 14 when it cannot be read.
double coChuCua(const DinhDang& style);

// The CSS font of a style: "italic 700 13px \"Arial\"" (the parts present).
std::string cssFont(const PhongChu& font);

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width in CSS pixels of the text on one line.
    virtual double rong(const PhongChu& font, std::string_view text) const = 0;
};

// Every character is the same width; zero-width spaces take none.
class DoTheoKyTu final : public TextMeasure {
public:
    explicit DoTheoKyTu(double perCharacter = 7) : perCharacter_(perCharacter) {}
    double rong(const PhongChu& font, std::string_view text) const override;

private:
    double perCharacter_;
};

// Remembers widths by (font, text); forgets everything once it holds more than `limit` entries.
// Safe to share between threads.
class DoCoNho final : public TextMeasure {
public:
    explicit DoCoNho(const TextMeasure& inner, std::size_t limit = 50'000)
        : inner_(inner), limit_(limit)
    {
    }
    double rong(const PhongChu& font, std::string_view text) const override;
    std::size_t size() const;

private:
    const TextMeasure& inner_;
    std::size_t limit_;
    mutable std::mutex mutex_;
    mutable std::string key_;
    // The CSS font of the last font asked for, which is most often the next one as well.
    mutable std::string lastFamily_;
    mutable PhongChu lastFont_{""};
    mutable std::string lastCss_;
    mutable std::unordered_map<std::string, double> widths_;
};

// Number of characters as the web counts them (UTF-16 units), zero-width spaces left out.
std::size_t soKyTu(std::string_view text);

}  // namespace velor::sheets
