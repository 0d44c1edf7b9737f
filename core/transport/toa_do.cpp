/*
 * Reads a latitude and longitude out of free text and writes a point back as Vietnamese text.
 * Reading copies the text once and tries one pattern after another. The first one that matches
 * decides the point, and the range check runs once on that point at the end. Degrees go through
 * their own matcher because minutes, seconds and a hemisphere letter have to be summed and signed;
 * the other forms share one two-group search.
 */
#include "core/transport/toa_do.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

namespace velor {

namespace {

// A number written with a point or a comma before its decimals.
double numberOf(std::string text)
{
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    return std::strtod(text.c_str(), nullptr);
}

std::optional<DiemToaDo> valid(double lat, double lon)
{
    // NaN compares false with both limits, so the finite test is what refuses it.
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 90 || std::abs(lon) > 180) {
        return std::nullopt;
    }
    return DiemToaDo{lat, lon};
}

std::optional<DiemToaDo> twoGroups(const std::string& text, const std::regex& form)
{
    std::smatch found;
    if (!std::regex_search(text, found, form)) {
        return std::nullopt;
    }
    // Both groups must be mandatory in the pattern passed in: an unmatched group gives empty text,
    // which would read as 0.
    return DiemToaDo{numberOf(found[1].str()), numberOf(found[2].str())};
}

// Degrees, minutes, seconds: exactly two values, else none.
std::optional<DiemToaDo> degrees(const std::string& text)
{
    // The lookahead after ' keeps the first half of '' from passing as a minute mark, so 10°30''
    // is 30 seconds. The letters are alternatives rather than a bracket class because Đ takes two
    // bytes in UTF-8 and the pattern matches byte by byte.
    static const std::regex value(
        R"((\d+(?:[.,]\d+)?)\s*°\s*(?:(\d+(?:[.,]\d+)?)\s*(?:'(?!')|′)\s*)?)"
        R"((?:(\d+(?:[.,]\d+)?)\s*(?:"|″|'')\s*)?(N|S|E|W|B|Đ|T|n|s|e|w|b|đ|t)?)");
    std::vector<double> values;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), value);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& found = *it;
        // 19°48'25" becomes 19 + 48/60 + 25/3600, about 19.806944.
        double number = numberOf(found[1].str());
        if (found[2].matched) {
            number += numberOf(found[2].str()) / 60;
        }
        if (found[3].matched) {
            number += numberOf(found[3].str()) / 3600;
        }
        const std::string hemisphere = found[4].str();
        if (hemisphere == "S" || hemisphere == "W" || hemisphere == "T" || hemisphere == "s" ||
            hemisphere == "w" || hemisphere == "t") {
            number = -number;
        }
        // A minus written before the degrees counts too.
        const auto at = static_cast<std::size_t>(found.position(0));
        // The pattern matches no sign, so the match starts at the first digit and the character
        // just before it is examined.
        if (at > 0 && text[at - 1] == '-') {
            number = -number;
        }
        values.push_back(number);
    }
    if (values.size() != 2) {
        return std::nullopt;
    }
    return DiemToaDo{values[0], values[1]};
}

}  // namespace

std::optional<DiemToaDo> docToaDo(std::string_view typed)
{
    // A map address is a few hundred characters; the pattern matcher recurses along the text, so
    // a pasted page is not looked through.
    constexpr std::size_t kLongest = 2048;
    if (typed.size() > kLongest) {
        return std::nullopt;
    }
    const std::string text(typed);
    static const std::regex mapLink(R"(!3d(-?\d+(?:\.\d+)?)!4d(-?\d+(?:\.\d+)?))");
    // Decimals are required in both numbers, so whole numbers such as "=1,2" do not pass for a
    // point.
    static const std::regex address(R"([@=/](-?\d+\.\d+),\s*(-?\d+\.\d+))");
    static const std::regex osmPath(R"(map=\d+(?:\.\d+)?/(-?\d+(?:\.\d+)?)/(-?\d+(?:\.\d+)?))");
    static const std::regex osmMarker(R"(mlat=(-?\d+(?:\.\d+)?).*?mlon=(-?\d+(?:\.\d+)?))");
    // Anchored at both ends, so "19,8 105,7" fails here and is left to the decimal-comma pattern,
    // while "19,8" reads as 19 and 8.
    static const std::regex points(
        R"(^\s*(-?\d+(?:\.\d+)?)\s*(?:[,;]|\s)\s*(-?\d+(?:\.\d+)?)\s*$)");
    static const std::regex commas(R"(^\s*(-?\d+(?:,\d+)?)\s*(?:;|\s)\s*(-?\d+(?:,\d+)?)\s*$)");
    // Goes first because a link can hold two pairs: "@19.8,105.7,15z/data=!3d19.807!4d105.776"
    // gives 19.807 and 105.776.
    std::optional<DiemToaDo> found = twoGroups(text, mapLink);
    if (!found) {
        found = twoGroups(text, address);
    }
    if (!found) {
        found = twoGroups(text, osmPath);
    }
    if (!found) {
        found = twoGroups(text, osmMarker);
    }
    if (!found) {
        found = degrees(text);
    }
    if (!found) {
        found = twoGroups(text, points);
    }
    if (!found) {
        found = twoGroups(text, commas);
    }
    if (!found) {
        return std::nullopt;
    }
    // A point out of range ends the search with none; later forms are not tried for it.
    return valid(found->lat, found->lon);
}

std::string hienToaDo(DiemToaDo diem)
{
    const auto decimals = [](double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.6f", value);
        std::string text(buffer);
        for (char& c : text) {
            if (c == '.') {
                c = ',';
            }
        }
        // A tiny negative such as -0.0000001 rounds to "-0.000000", and the minus would mean
        // nothing to the reader.
        return text == "-0,000000" ? std::string("0,000000") : text;
    };
    return "Vĩ độ " + decimals(diem.lat) + "; kinh độ " + decimals(diem.lon);
}

}  // namespace velor
