/*
 * Collects the distinct cell styles of a workbook and writes them as its style sheet. chiSo gives
 * the index of a style; for one it does not remember, add splits it into font, fill, border and
 * number format and stores each part once through collect. A part's position in its list is its
 * id, and the lists only grow, so indexes already handed out stay valid. xml writes what has been
 * collected so far, so it belongs after the last chiSo call.
 */
#include "output/xlsx_styles.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "output/xlsx_xml.h"

namespace velor::xlsx {
namespace {

using sheets::KhoaKieu;

std::string fontXml(const sheets::DinhDang& style)
{
    std::string out = "<font>";
    if (style.value(KhoaKieu::Dam) == "1") {
        out += "<b/>";
    }
    if (style.value(KhoaKieu::Nghieng) == "1") {
        out += "<i/>";
    }
    if (style.value(KhoaKieu::GachChan) == "1") {
        out += "<u/>";
    }
    // Pixels become points at 0.75, rounded to hundredths: 13 px gives 9.75. A missing or
    // unreadable size parses as 0 and falls back to 14 px, which is 10.5 points.
    const double px = std::strtod(std::string(style.value(KhoaKieu::Co)).c_str(), nullptr);
    const double points = std::round((px > 0 ? px : 14) * 75) / 100;
    std::string colour = mauArgb(style.value(KhoaKieu::Chu));
    if (colour.empty()) {
        colour = "FF000000";
    }
    out += "<sz val=\"" + soThapPhan(points, 2) + "\"/><color rgb=\"" + colour +
           "\"/><name val=\"" + thoat(style.value(KhoaKieu::Font)) +
           "\"/><family val=\"1\"/></font>";
    return out;
}

const char* line(NetVien kind)
{
    return kind == NetVien::Dut ? "dashed" : "thin";
}

std::string side(const char* name, NetVien kind)
{
    // A side without a line still gets its empty element, so each border lists all its sides.
    if (kind == NetVien::Khong) {
        return std::string("<") + name + "/>";
    }
    return std::string("<") + name + " style=\"" + line(kind) + "\"><color rgb=\"FF000000\"/></" +
           name + ">";
}

std::string borderXml(const Vien& border)
{
    return "<border>" + side("left", border.trai) + side("right", border.phai) +
           side("top", border.tren) + side("bottom", border.duoi) + "<diagonal/></border>";
}

const char* horizontal(std::string_view value)
{
    // An unknown or empty value falls to left here, and to center in the vertical case.
    return value == "giua" ? "center" : value == "phai" ? "right" : "left";
}

const char* vertical(std::string_view value)
{
    return value == "tren" ? "top" : value == "duoi" ? "bottom" : "center";
}

}  // namespace

// Gives opaque ARGB in capitals: "#1af" becomes "FF11AAFF". Anything but "#" with 3 or 6 hex
// digits gives an empty string, which callers take as no colour.
std::string mauArgb(std::string_view colour)
{
    if (colour.empty() || colour[0] != '#') {
        return {};
    }
    std::string hex(colour.substr(1));
    if (hex.size() == 3) {
        hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    }
    if (hex.size() != 6) {
        return {};
    }
    for (char& c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
            return {};
        }
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "FF" + hex;
}

bool coNen(const sheets::DinhDang& style)
{
    return !mauArgb(style.get(KhoaKieu::Nen)).empty();
}

// The order matters. Spreadsheets reserve fills 0 and 1 for none and gray125, so the first solid
// fill gets id 2. Index 0 of the cell formats is the default that unstyled cells use, and it
// points to the first font, fill and border.
BoKieu::BoKieu()
{
    collect(fontIndex_, fonts_, fontXml({}));
    collect(fillIndex_, fills_, "<fill><patternFill patternType=\"none\"/></fill>");
    collect(fillIndex_, fills_, "<fill><patternFill patternType=\"gray125\"/></fill>");
    collect(borderIndex_, borders_, borderXml({}));
    collect(xfIndex_, xfs_,
            "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>");
}

std::uint32_t BoKieu::collect(std::map<std::string, std::uint32_t>& index,
                              std::vector<std::string>& list, std::string item)
{
    // The list size before insertion becomes the new id, which keeps map and list in step.
    const auto [found, added] = index.try_emplace(item, static_cast<std::uint32_t>(list.size()));
    if (added) {
        list.push_back(std::move(item));
    }
    return found->second;
}

std::uint32_t BoKieu::chiSo(const KieuO& style)
{
    // Comparing styles first avoids building the XML again for a known one. The list stops at 256
    // entries to bound the scan; later styles still get the right index, because add finds their
    // stored XML.
    for (const Recent& known : recent_) {
        if (known.style.vien == style.vien && known.style.xuong == style.xuong &&
            known.style.dinhDangSo == style.dinhDangSo && known.style.dd == style.dd) {
            return known.index;
        }
    }
    const std::uint32_t index = add(style);
    if (recent_.size() < 256) {
        recent_.push_back({style, index});
    }
    return index;
}

std::uint32_t BoKieu::add(const KieuO& style)
{
    const std::uint32_t font = collect(fontIndex_, fonts_, fontXml(style.dd));
    std::uint32_t fill = 0;
    if (const std::string colour = mauArgb(style.dd.get(KhoaKieu::Nen)); !colour.empty()) {
        fill = collect(fillIndex_, fills_,
                       "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + colour +
                           "\"/><bgColor indexed=\"64\"/></patternFill></fill>");
    }
    const std::uint32_t border = collect(borderIndex_, borders_, borderXml(style.vien));
    std::uint32_t format = 0;
    if (!style.dinhDangSo.empty()) {
        // Ids below 164 belong to built-in formats. xml adds the same offset when it writes the
        // list, so both places must change together.
        format = 164 + collect(formatIndex_, formats_, style.dinhDangSo);
    }
    std::string xf = "<xf numFmtId=\"" + std::to_string(format) + "\" fontId=\"" +
                     std::to_string(font) + "\" fillId=\"" + std::to_string(fill) +
                     "\" borderId=\"" + std::to_string(border) +
                     "\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" "
                     "applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"";
    xf += horizontal(style.dd.value(KhoaKieu::Ngang));
    xf += "\" vertical=\"";
    xf += vertical(style.dd.value(KhoaKieu::Doc));
    xf += '"';
    // A cell with a number format shrinks to fit and ignores the wrap flag, so only cells without
    // one wrap.
    if (!style.dinhDangSo.empty()) {
        xf += " shrinkToFit=\"1\"";
    } else if (style.xuong) {
        xf += " wrapText=\"1\"";
    }
    xf += "/></xf>";
    return collect(xfIndex_, xfs_, std::move(xf));
}

std::string BoKieu::xml() const
{
    std::string out(kKhaiBaoXml);
    out += "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    if (!formats_.empty()) {
        out += "<numFmts count=\"" + std::to_string(formats_.size()) + "\">";
        for (std::size_t i = 0; i < formats_.size(); ++i) {
            out += "<numFmt numFmtId=\"" + std::to_string(164 + i) + "\" formatCode=\"" +
                   thoat(formats_[i]) + "\"/>";
        }
        out += "</numFmts>";
    }
    // The calls below follow the element order the schema fixes: fonts, fills, borders,
    // cellStyleXfs, cellXfs, cellStyles, with numFmts ahead of them.
    const auto list = [&out](const char* name, const std::vector<std::string>& items) {
        out += std::string("<") + name + " count=\"" + std::to_string(items.size()) + "\">";
        for (const std::string& item : items) {
            out += item;
        }
        out += std::string("</") + name + ">";
    };
    list("fonts", fonts_);
    list("fills", fills_);
    list("borders", borders_);
    // The single base format that the xfId="0" of every cell format refers to.
    out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>";
    list("cellXfs", xfs_);
    out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
           "</cellStyles></styleSheet>";
    return out;
}

}  // namespace velor::xlsx
