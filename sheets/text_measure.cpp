/*
 * Turns styles into fonts, fonts into CSS text, and texts into widths. One measurer multiplies the
 * character count by a fixed width; the other asks an inner measurer once per font and text and
 * then answers from its cache, whose state is used under its mutex.
 */
#include "sheets/text_measure.h"

#include <charconv>
#include <cmath>

namespace velor::sheets {

double coChuCua(const DinhDang& style)
{
    const std::string_view text = style.value(KhoaKieu::Co);
    double size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole text has to be a number: "13.5" gives 13.5, while "13px" stops before the end and
    // gives 14. from_chars also accepts "inf" and "nan", which the finite check turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(size) ||
        size <= 0) {
        return 14;
    }
    return size;
}

PhongChu phongChuCua(const DinhDang& style)
{
    // The family is held as a view, so its text has to outlive the font.
    return PhongChu{style.value(KhoaKieu::Font), coChuCua(style), style.value(KhoaKieu::Dam) == "1",
                    style.value(KhoaKieu::Nghieng) == "1"};
}

std::string cssFont(const PhongChu& font)
{
    std::string css;
    if (font.nghieng) {
        css += "italic ";
    }
    if (font.dam) {
        css += "700 ";
    }
    char size[32];
    const auto written = std::to_chars(size, size + sizeof size, font.co);
    css.append(size, written.ptr);
    css += "px \"";
    css += font.ho;
    css += '"';
    return css;
}

std::size_t soKyTu(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        if (lead < 0x80) {
            ++count;
            ++k;
        } else if (lead >= 0xF0) {
            // Four-byte characters lie outside the basic plane and take a surrogate pair in
            // UTF-16, hence two units.
            count += 2;
            k += 4;
        } else if (lead >= 0xE0) {
            const bool zeroWidth = text.substr(k, 3) == "\u200b";
            count += zeroWidth ? 0 : 1;
            k += 3;
        } else if (lead >= 0xC0) {
            ++count;
            k += 2;
        } else {
            ++count;  // a stray continuation byte
            ++k;
        }
    }
    return count;
}

double DoTheoKyTu::rong(const PhongChu&, std::string_view text) const
{
    return perCharacter_ * static_cast<double>(soKyTu(text));
}

double DoCoNho::rong(const PhongChu& font, std::string_view text) const
{
    // The lock also covers the inner measurement, so threads sharing this cache measure one after
    // the other.
    const std::lock_guard lock(mutex_);
    if (font.ho != lastFont_.ho || font.co != lastFont_.co || font.dam != lastFont_.dam ||
        font.nghieng != lastFont_.nghieng) {
        // The family is copied first and the remembered font then views that copy, since the
        // caller's text may be gone by the next call.
        lastFamily_ = std::string(font.ho);
        lastFont_ = PhongChu{lastFamily_, font.co, font.dam, font.nghieng};
        lastCss_ = cssFont(font);
    }
    key_ = lastCss_;
    key_ += '\n';
    key_ += text;
    if (const auto found = widths_.find(key_); found != widths_.end()) {
        return found->second;
    }
    const double width = inner_.rong(font, text);
    widths_.emplace(key_, width);
    // The check follows the insertion: with limit 2, the third different entry empties the map.
    // The width is returned from a local, so clearing does not touch it.
    if (widths_.size() > limit_) {
        widths_.clear();
    }
    return width;
}

std::size_t DoCoNho::size() const
{
    const std::lock_guard lock(mutex_);
    return widths_.size();
}

}  // namespace velor::sheets
