/*
 * Reads and writes truck routes in the project document and interprets their text fields. Lengths
 * and classes stay as text in the segment and become numbers only through doDaiDoan and
 * loaiCuaDoan, so unreadable input is preserved when the route is written back. Routes are found
 * by a key built from the source or, failing that, the material code; cungDuongCua falls back to
 * the older single-distance settings when that key has no entry.
 */
#include "core/transport/cung_duong.h"

#include <cctype>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"

namespace velor {

namespace {

// A class or length a hand-edited file keeps as a JSON number reads as its text.
std::string textOf(const json::Value& value)
{
    if (const std::string* text = value.asString()) {
        return *text;
    }
    if (value.isNumber()) {
        return json::numberText(value.numberOr(0));
    }
    return {};
}

}  // namespace

const std::array<LoaiDuong, 6>& dsLoaiDuong()
{
    static const std::array<LoaiDuong, 6> classes{{
        {1, "0.57"},
        {2, "0.68"},
        {3, "1"},
        {4, "1.35"},
        {5, "1.5"},
        {6, "1.8"},
    }};
    return classes;
}

Decimal heSoLoaiDuong(int loai)
{
    // The table is indexed by class - 1, so an unknown number is replaced by the default class
    // before the lookup.
    const int known = loai >= 1 && loai <= 6 ? loai : kLoaiDuongMacDinh;
    return canonicalOr(dsLoaiDuong()[static_cast<std::size_t>(known - 1)].heSo, 1);
}

std::optional<int> docLoaiDuong(std::string_view text)
{
    // Blanks inside the text are dropped too, so "l 4" becomes "l4", loses its letter and reads as
    // 4. Two digits such as "12", or a class 7, give none.
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            compact.push_back(c);
        }
    }
    std::string_view rest = trimBlanks(compact);
    if (!rest.empty() && (rest.front() == 'L' || rest.front() == 'l')) {
        rest.remove_prefix(1);
    }
    if (rest.size() != 1 || rest[0] < '1' || rest[0] > '6') {
        return std::nullopt;
    }
    return rest[0] - '0';
}

std::optional<Decimal> doDaiDoan(const DoanDuong& doan)
{
    // Zero, negative and non-finite lengths are refused here, so chiaTheoBac can rely on every
    // length it receives moving the distance forward.
    const std::optional<Decimal> km = numberValue(std::string_view(doan.dai));
    if (!km || !km->isFinite() || km->sign() <= 0) {
        return std::nullopt;
    }
    return km;
}

int loaiCuaDoan(const DoanDuong& doan)
{
    return docLoaiDuong(doan.loai).value_or(kLoaiDuongMacDinh);
}

DoanDuong docDoanDuong(const json::Value& doan)
{
    DoanDuong read;
    read.ten = std::string(doan.get("ten").stringOr());
    read.dai = textOf(doan.get("dai"));
    read.loai = textOf(doan.get("loai"));
    read.uocTinh = doan.get("uocTinh").boolOr(false);
    read.hinh = std::string(doan.get("hinh").stringOr());
    return read;
}

json::Value ghiDoanDuong(const DoanDuong& doan)
{
    json::ObjectBuilder out;
    out.add("ten", doan.ten);
    out.add("dai", doan.dai);
    out.add("loai", doan.loai);
    out.add("uocTinh", doan.uocTinh);
    if (!doan.hinh.empty()) {
        out.add("hinh", doan.hinh);
    }
    return out.build();
}

CungDuong docCungDuong(const json::Value& tuyen)
{
    CungDuong route;
    if (const json::Array* list = tuyen.asArray()) {
        route.reserve(list->size());
        for (const json::Value& doan : *list) {
            route.push_back(docDoanDuong(doan));
        }
    }
    return route;
}

json::Value ghiCungDuong(const CungDuong& cungDuong)
{
    std::vector<json::Value> list;
    list.reserve(cungDuong.size());
    for (const DoanDuong& doan : cungDuong) {
        list.push_back(ghiDoanDuong(doan));
    }
    return json::Array(std::move(list));
}

std::string khoaTuyen(std::string_view maVatLieu, std::string_view nguon)
{
    // The prefixes keep a source and a material code with the same text from sharing a key. A
    // source of blanks only counts as no source.
    const std::string_view source = trimBlanks(nguon);
    if (!source.empty()) {
        return "nguon:" + std::string(source);
    }
    return "vl:" + std::string(maVatLieu);
}

std::string nguonCuaVatLieu(const json::Value& duAn, std::string_view maVatLieu)
{
    const json::Value& settings = duAn.get("cuocOto").get("dong").get(maVatLieu);
    return std::string(trimBlanks(settings.get("nguon").stringOr()));
}

std::string khoaTuyenCua(const json::Value& duAn, std::string_view maVatLieu)
{
    return khoaTuyen(maVatLieu, nguonCuaVatLieu(duAn, maVatLieu));
}

CungDuong cungDuongCua(const json::Value& duAn, std::string_view maVatLieu)
{
    const json::Value& cuocOto = duAn.get("cuocOto");
    const json::Value* stored = nullptr;
    if (const json::Object* routes = cuocOto.get("tuyen").asObject()) {
        stored = routes->find(khoaTuyenCua(duAn, maVatLieu));
    }
    // A stored entry wins even when it reads as no segments, so a route emptied on purpose does
    // not bring the older distance back.
    if (stored != nullptr) {
        return docCungDuong(*stored);
    }
    const json::Value& settings = cuocOto.get("dong").get(maVatLieu);
    const std::string distance = textOf(settings.get("cuLy"));
    if (trimBlanks(distance).empty()) {
        return {};
    }
    // The older settings hold one distance and one class for the whole way, which makes them a
    // route of one segment; an empty class later reads as the default.
    DoanDuong older;
    older.dai = distance;
    older.loai = textOf(settings.get("loaiDuong"));
    return {older};
}

}  // namespace velor
