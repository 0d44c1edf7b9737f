/*
 * Works out what one shift of each machine in a project costs and puts the results into the
 * project document. The machine data and the pairing table are parsed first; from them each
 * machine code gets its data row, the price periods and settings give fuel prices and crew wages,
 * and tinhCaMay joins these into one row per machine. Values typed under `caMay` come before data
 * from the tables. Missing inputs are not failures: they are named in the row's `thieu`, and the
 * row then has no price. Applying writes the priced rows back, and the status text is found by
 * comparing them with the stored prices.
 */
#include "core/prices/gia_ca_may.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/luong_nc.h"

namespace velor {

namespace {

// A missing key and a value that is not text both read as empty, so a number stored as a JSON
// number counts as blank here.
std::string textAt(const json::Value& v, std::string_view key)
{
    const std::string* text = v.get(key).asString();
    return text != nullptr ? *text : std::string();
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string trimmed(std::string_view text)
{
    return std::string(trimBlanks(text));
}

// A value typed by the user: number text, blank meaning none.
std::optional<Decimal> typedNumber(std::string_view text)
{
    const std::string t = trimmed(text);
    return t.empty() ? std::nullopt : numberValue(std::string_view(t));
}

// Data files hold numbers in canonical text, so nothing is trimmed and the looser spellings a user
// may type are not expected. Empty or unreadable text gives nothing.
std::optional<Decimal> dataNumber(std::string_view text)
{
    return text.empty() ? std::nullopt : Decimal::fromCanonical(text);
}

std::string commaText(const Decimal& value)
{
    std::string text = value.toPlainString();
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

Result<SoLieuMay> docSoLieuMay(std::string_view bytes)
{
    const auto fail = [](std::string_view message) {
        return EvalError{"Không đọc được số liệu máy TT37 (" + std::string(message) + ")"};
    };
    const json::Parsed parsed = json::parse(bytes);
    if (!parsed.value) {
        return fail(parsed.error);
    }
    const json::Value& v = *parsed.value;
    // The format name and the kind must both match; a file of the same format with another kind is
    // refused.
    if (v.get("dinhDang").stringOr() != "du-lieu-du-toan/1" ||
        v.get("loai").stringOr() != "may-tt37") {
        return fail("không phải tệp số liệu máy");
    }
    const json::Array* list = v.get("may").asArray();
    if (list == nullptr) {
        return fail("thiếu danh sách máy");
    }
    SoLieuMay out;
    for (const json::Value& item : *list) {
        MayTt37 m;
        m.ma = textAt(item, "ma");
        // A row without a code could not be looked up, so it is skipped; a row whose other fields
        // are missing is kept with empty texts.
        if (m.ma.empty()) {
            continue;
        }
        m.ten = textAt(item, "ten");
        m.soCaNam = textAt(item, "soCaNam");
        m.nguyenGiaNghinDong = textAt(item, "nguyenGiaNghinDong");
        m.khauHao = textAt(item, "khauHao");
        m.suaChua = textAt(item, "suaChua");
        m.chiPhiKhac = textAt(item, "chiPhiKhac");
        m.nhienLieu = textAt(item.get("nhienLieu"), "goc");
        m.nhanCong = textAt(item, "nhanCong");
        // The key is copied before `m` is moved from, since the move may empty `m.ma`.
        std::string key = m.ma;
        out.emplace(std::move(key), std::move(m));
    }
    return out;
}

Result<GhepMay> docGhepMay(std::string_view bytes)
{
    const auto fail = [](std::string_view message) {
        return EvalError{"Không đọc được bảng ghép máy TT38 với TT37 (" + std::string(message) +
                         ")"};
    };
    const json::Parsed parsed = json::parse(bytes);
    if (!parsed.value) {
        return fail(parsed.error);
    }
    const json::Value& v = *parsed.value;
    if (v.get("dinhDang").stringOr() != "ghep-may-tt38-tt37/1") {
        return fail("không phải bảng ghép máy");
    }
    GhepMay out;
    // Entries whose value is not text are skipped, and a missing map leaves its target empty
    // without an error.
    const auto fill = [](const json::Value& map, auto& into) {
        if (const json::Object* entries = map.asObject()) {
            for (const auto& entry : *entries) {
                if (const std::string* text = entry.value.asString()) {
                    into.emplace(std::string(entry.key), *text);
                }
            }
        }
    };
    fill(v.get("ghep"), out.ghep);
    fill(v.get("khongKhop"), out.khongKhop);
    return out;
}

// Picks the data row in a fixed order: the code chosen by hand, the pairing table, then the row
// with the same code. A code listed in `khongKhop` stops before that last step and gives the
// reason stored there. `may` in the result points into `soLieu`, which must outlive it.
MayCuaMa mayCuaMa(const json::Value& duAn, std::string_view ma, const SoLieuMay* soLieu,
                  const GhepMay* ghep)
{
    MayCuaMa out;
    const auto find = [&](std::string_view code) -> const MayTt37* {
        if (soLieu == nullptr) {
            return nullptr;
        }
        const auto it = soLieu->find(code);
        return it != soLieu->end() ? &it->second : nullptr;
    };
    // `maGoc` is the code the tables alone lead to, worked out before the choice by hand is looked
    // at, so it is filled even when that choice wins. It follows the same order as the automatic
    // steps below: a pairing counts only if its row exists, and an unmatched code gets none.
    if (ghep != nullptr) {
        if (const auto it = ghep->ghep.find(ma); it != ghep->ghep.end() && find(it->second)) {
            out.maGoc = it->second;
        } else if (ghep->khongKhop.find(ma) == ghep->khongKhop.end() && find(ma)) {
            out.maGoc = std::string(ma);
        }
    }
    const std::string chosen = textAt(json::getIn(duAn, {"caMay", "chonTT37"}), ma);
    const auto take = [&](const MayTt37* m, std::string_view how) {
        out.may = m;
        out.maTT37 = m->ma;
        out.cach = std::string(how);
        return out;
    };
    // A chosen code that is not in the machine data is passed over, and the automatic steps go on
    // as if nothing had been chosen.
    if (const MayTt37* m = chosen.empty() ? nullptr : find(chosen)) {
        return take(m, "tay");
    }
    if (soLieu == nullptr) {
        out.lyDoTrong = "Đang đọc số liệu máy TT37";
        return out;
    }
    if (ghep == nullptr) {
        out.lyDoTrong = "Đang đọc bảng ghép máy";
        return out;
    }
    if (const auto it = ghep->ghep.find(ma); it != ghep->ghep.end()) {
        if (const MayTt37* m = find(it->second)) {
            return take(m, "ghep");
        }
    }
    if (const auto it = ghep->khongKhop.find(ma); it != ghep->khongKhop.end()) {
        out.lyDoTrong = it->second;
        return out;
    }
    if (const MayTt37* m = find(ma)) {
        return take(m, "trung-ma");
    }
    out.lyDoTrong = "Không tra được máy TT37";
    return out;
}

// The last field is the factor a fuel cost is multiplied by, kept as canonical text. Mazut has
// none, so tinhCaMay needs a typed factor for it. The list is static, which keeps the pointers
// given by timLoaiNhienLieu valid.
const std::vector<LoaiNhienLieu>& dsLoaiNhienLieu()
{
    static const std::vector<LoaiNhienLieu> kinds = {
        {"xang", "Xăng RON 92", "đồng/lít", "1.02"},
        {"diezel", "Dầu Diezel 0,05S", "đồng/lít", "1.03"},
        {"mazut", "Dầu Mazut 3,5S", "đồng/lít", std::nullopt},
        {"dien", "Điện", "đồng/kWh", "1.05"},
    };
    return kinds;
}

const LoaiNhienLieu* timLoaiNhienLieu(std::string_view ma)
{
    for (const LoaiNhienLieu& kind : dsLoaiNhienLieu()) {
        if (kind.ma == ma) {
            return &kind;
        }
    }
    return nullptr;
}

// The codes returned here must all be present in dsLoaiNhienLieu, because tinhCaMay uses the kind
// it looks up without testing it for null.
std::optional<std::string_view> loaiCuaDonVi(std::string_view donVi)
{
    const std::string unit = lowerComposed(donVi);
    if (contains(unit, "xăng")) {
        return "xang";
    }
    if (contains(unit, "mazut")) {
        return "mazut";
    }
    // Covers the spellings diezel, diesel, diezen and diesen.
    static const std::regex diesel("die[sz]e[ln]");
    if (std::regex_search(unit, diesel)) {
        return "diezel";
    }
    if (contains(unit, "kwh")) {
        return "dien";
    }
    return std::nullopt;
}

// Reads pairs of an amount and a unit: "32 lít diezel + 5 kWh" gives 32 of "diezel" and 5 of
// "dien". A digit ends a unit just as "+" does, so "46 lít xăng RON 92" gives 46 of "xang", and
// then 92 with an empty unit, which names no kind and is dropped.
std::vector<MucNhienLieu> docNhienLieu(std::string_view text)
{
    std::vector<MucNhienLieu> out;
    std::size_t at = 0;
    const auto digit = [&](std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    };
    while (at < text.size()) {
        while (at < text.size() && !digit(at)) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        std::string number;
        while (digit(at) || ((text[at] == ',' || text[at] == '.') && digit(at + 1) &&
                             number.find('.') == std::string::npos)) {
            // A decimal comma is stored as a point, the form fromCanonical reads: "1,5" becomes
            // "1.5".
            number += text[at] == ',' ? '.' : text[at];
            ++at;
        }
        const std::size_t unitStart = at;
        while (at < text.size() && !digit(at) && text[at] != '+') {
            ++at;
        }
        const std::optional<Decimal> amount = Decimal::fromCanonical(number);
        if (const std::optional<std::string_view> kind =
                loaiCuaDonVi(text.substr(unitStart, at - unitStart));
            amount && kind) {
            out.push_back({*amount, std::string(*kind)});
        }
    }
    return out;
}

namespace {

// Lets commune names match whatever their marks, spacing or leading word for the kind of unit.
// Each lead ends in a blank, so a name that just begins with the same letters, such as "xala",
// stays whole, and at most one lead is cut.
std::string folded(std::string_view name)
{
    std::string text = collapseSpaces(trimmed(foldText(name)));
    for (const std::string_view lead : {"xa ", "phuong ", "thi tran ", "dac khu "}) {
        if (text.starts_with(lead)) {
            text = text.substr(lead.size());
            break;
        }
    }
    return text;
}

// `periods` must be sorted newest first, as kyCuaTinh gives them, because an empty or unknown
// choice falls back to the first. The choice "khong" means no period at all.
std::optional<KyGia> periodOf(const std::vector<KyGia>& periods, std::string_view chosen)
{
    if (chosen == "khong" || periods.empty()) {
        return std::nullopt;
    }
    for (const KyGia& period : periods) {
        if (!chosen.empty() && period.ky == chosen) {
            return period;
        }
    }
    return periods.front();
}

// Tells whether a product is the usual one of its kind by the grade in its name. The name is in
// lower case here, so "RON 92" and "0,05S" match in either case, with a comma or a point.
// Electricity has no products and gives false.
bool defaultProduct(std::string_view kind, std::string_view name)
{
    static const std::regex petrol("ron.*92|92.*ron");
    static const std::regex diesel("0[,.]05 *s");
    static const std::regex heavy("3[,.]5 *s");
    const std::string n = lowerComposed(name);
    if (kind == "xang") {
        return std::regex_search(n, petrol);
    }
    if (kind == "diezel") {
        return std::regex_search(n, diesel);
    }
    return kind == "mazut" && std::regex_search(n, heavy);
}

}  // namespace

// Gives the price zone, 1 or 2, or nothing when it cannot be decided from the wage settings. A
// province missing from the list is zone 1; a listed one is zone 2 either as a whole or for the
// communes named.
std::optional<int> vungXangDauCuaDuAn(const json::Value& duAn, const json::Value& vungXangDau)
{
    const json::Array* provinces = vungXangDau.get("tinh").asArray();
    const std::string maTinh = textAt(duAn.get("luongNC"), "maTinh");
    if (provinces == nullptr || maTinh.empty()) {
        return std::nullopt;
    }
    for (const json::Value& province : *provinces) {
        if (textAt(province, "maTinh") != maTinh) {
            continue;
        }
        if (textAt(province, "phamVi") == "ca-tinh") {
            return 2;
        }
        const std::string commune = textAt(duAn.get("luongNC"), "diaBan");
        // This province is listed for some communes, so without a chosen commune the zone stays
        // open.
        if (commune.empty()) {
            return std::nullopt;
        }
        const std::string wanted = folded(commune);
        for (const std::string& name : json::stringItems(province.get("xa"))) {
            if (folded(name) == wanted) {
                return 2;
            }
        }
        // A commune that is not found in a partly listed province also leaves the zone open; zone
        // 1 is given just for provinces outside the list.
        return std::nullopt;
    }
    return 1;
}

// Collects problems in `loi` rather than failing. A listing that cannot be read ends the work, but
// a single unreadable period leaves its own part unset while the others are still read.
NguonNhienLieu docNguonNhienLieu(const json::Value& duAn, const NguonGia& nguon)
{
    NguonNhienLieu out;
    const auto fail = [&](std::string_view message) {
        out.loi.push_back("Không đọc được kỳ giá xăng dầu, điện (" + std::string(message) + ")");
    };
    const Result<std::vector<KyGia>> listed = lietKeKyGia(nguon);
    if (!listed) {
        fail(listed.error().message);
        return out;
    }
    // Merging first lets a downloaded period stand in place of the carried one with the same `ma`,
    // so a choice by period code finds the later version.
    const std::vector<KyGia> merged = gopKyGia(*listed);
    out.dsKyXangDau = kyCuaTinh(merged, "toan-quoc", "xang-dau");
    out.dsKyDien = kyCuaTinh(merged, "toan-quoc", "dien");
    const json::Value& source = json::getIn(duAn, {"caMay", "nguonNL"});
    // False without a message means there was no period to read, for instance because the user
    // chose "khong"; false with a message means reading it failed.
    const auto read = [&](const std::optional<KyGia>& period, json::Value& into) {
        if (!period) {
            return false;
        }
        Result<DuLieuKy> content = docKyGia(nguon, *period);
        if (!content) {
            fail(content.error().message);
            return false;
        }
        into = content->duLieu;
        return true;
    };
    // The period is stored after its content has been read, so a set `kyXangDau` guarantees that
    // `xangDau` is filled. giaNhienLieu relies on this, and the same holds for `kyDien` and
    // `kyVung`.
    if (std::optional<KyGia> fuel = periodOf(out.dsKyXangDau, textAt(source, "kyXD"));
        read(fuel, out.xangDau)) {
        out.kyXangDau = std::move(fuel);
    }
    if (std::optional<KyGia> power = periodOf(out.dsKyDien, textAt(source, "kyDien"));
        read(power, out.dien)) {
        out.kyDien = std::move(power);
    }
    const std::vector<KyGia> regions = kyCuaTinh(merged, "toan-quoc", "vung-xang-dau");
    // No setting chooses the zone list, so the empty choice takes the newest one.
    if (std::optional<KyGia> region = periodOf(regions, {}); read(region, out.vungXangDau)) {
        out.kyVung = std::move(region);
    }
    if (out.kyVung) {
        out.vung = vungXangDauCuaDuAn(duAn, out.vungXangDau);
    }
    return out;
}

// Prefers the product named in the settings, then the usual grade, then the first of the kind. The
// result points into `xangDau` and must not outlive it.
const json::Value* matHangNhienLieu(const json::Value& duAn, const json::Value& xangDau,
                                    std::string_view loai)
{
    const json::Array* products = xangDau.get("matHang").asArray();
    if (products == nullptr) {
        return nullptr;
    }
    const std::string named = textAt(json::getIn(duAn, {"caMay", "nguonNL", "matHang"}), loai);
    const json::Value* first = nullptr;
    const json::Value* byDefault = nullptr;
    for (const json::Value& product : *products) {
        if (textAt(product, "loai") != loai) {
            continue;
        }
        const std::string name = textAt(product, "ten");
        if (!named.empty() && name == named) {
            return &product;
        }
        // The search goes on after a usual grade is found, because the product named by the user
        // may come later in the list.
        if (byDefault == nullptr && defaultProduct(loai, name)) {
            byDefault = &product;
        }
        if (first == nullptr) {
            first = &product;
        }
    }
    return byDefault != nullptr ? byDefault : first;
}

bool theoKg(const json::Value& matHang)
{
    return lowerComposed(textAt(matHang, "donVi")) == "đồng/kg";
}

// Three sources are tried for each fuel: the typed price, the chosen period, then the project's
// own material price. `nguon` records which one gave the price and stays as it was when none did.
std::map<std::string, GiaNhienLieu, std::less<>> giaNhienLieu(const json::Value& duAn,
                                                              const NguonNhienLieu& nguon,
                                                              const VatLieuNhienLieu& vatLieu,
                                                              const GiaDuAn& gia)
{
    std::map<std::string, GiaNhienLieu, std::less<>> out;
    const json::Value& caMay = duAn.get("caMay");
    const bool tcbc = textAt(caMay.get("nguonNL"), "cachGia") == "tcbc";
    for (const LoaiNhienLieu& kind : dsLoaiNhienLieu()) {
        // The entry is created before a price is known, so each kind is present in the result and
        // callers must test `gia` rather than look for the key.
        GiaNhienLieu& price = out[std::string(kind.ma)];
        if (const std::optional<Decimal> typed = typedNumber(textAt(caMay.get("giaNL"), kind.ma))) {
            price.gia = typed;
            price.nguon = "go";
            continue;
        }
        if (kind.ma == "dien") {
            if (nguon.kyDien) {
                // Electricity has one average price and does not need the zone, unlike the fuels
                // below, which are skipped while the zone is unknown.
                price.gia = dataNumber(textAt(nguon.dien, "giaBinhQuan"));
            }
        } else if (nguon.kyXangDau && nguon.vung) {
            if (const json::Value* pick = matHangNhienLieu(duAn, nguon.xangDau, kind.ma)) {
                std::optional<Decimal> value =
                    dataNumber(textAt(*pick, *nguon.vung == 2 ? "vung2" : "vung1"));
                // Unless the settings ask for "tcbc", the listed price is divided by 1.08, and a
                // price per kg is then multiplied by 0.87. A listed 21,600 đồng/kg becomes 20,000
                // and then 17,400.
                if (value && !tcbc) {
                    value = *value / Decimal::fromCanonical("1.08").value_or(Decimal(1));
                }
                if (value && theoKg(*pick)) {
                    value = *value * Decimal::fromCanonical("0.87").value_or(Decimal(1));
                }
                price.gia = value;
                price.matHang = textAt(*pick, "ten");
            }
        }
        // A period that lacks this price leaves `gia` empty, and the material price is then tried.
        if (price.gia) {
            price.nguon = "ky";
            continue;
        }
        if (const auto material = vatLieu.find(kind.ma); material != vatLieu.end()) {
            price.gia = gia.giaHienTai(material->second, "VL");
            if (price.gia) {
                price.nguon = "vat-lieu";
            }
        }
    }
    return out;
}

LuongThoMay luongThoMay(const json::Value& duAn, const json::Value& vung)
{
    const json::Value& settings = duAn.get("luongNC");
    return {vung, heSoChung(settings), lamTronLuong(settings)};
}

std::optional<std::string> nhomThoMay(std::string_view ten)
{
    if (const std::optional<std::string_view> group = nhomCuaTen(ten)) {
        return std::string(*group);
    }
    return std::nullopt;
}

namespace {

// The count and name of each part of a crew text: "1 nhân công vận hành + 1 lái xe".
std::vector<std::pair<Decimal, std::string>> crewParts(std::string_view text)
{
    std::vector<std::pair<Decimal, std::string>> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('+', start), text.size());
        std::string part = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        // The count is the run of digits, commas and points that begins the part: "2 thợ máy"
        // gives 2 and "thợ máy". When there is no readable count, as in "lái xe", the count is 1
        // and the whole part is the name.
        std::size_t digits = 0;
        while (digits < part.size() &&
               (std::isdigit(static_cast<unsigned char>(part[digits])) != 0 ||
                part[digits] == ',' || part[digits] == '.')) {
            ++digits;
        }
        std::string number = part.substr(0, digits);
        std::replace(number.begin(), number.end(), ',', '.');
        const std::optional<Decimal> count = Decimal::fromCanonical(number);
        out.emplace_back(count.value_or(Decimal(1)), trimmed(count ? part.substr(digits) : part));
    }
    return out;
}

}  // namespace

// Builds a machine's row in the order of its costs: capital costs per shift, fuel, crew, then the
// total. Each step that lacks an input adds its name to `thieu` and lets the next steps run, so
// the row shows the costs that could be found.
DongCaMay tinhCaMay(const json::Value& duAn, const MayCanTinh& may, const MayCuaMa& cuaMa,
                    const std::map<std::string, GiaNhienLieu, std::less<>>& giaNL,
                    const LuongThoMay& luong)
{
    DongCaMay row;
    row.ma = may.ma;
    row.ten = may.ten;
    row.kl = may.kl;
    row.may = cuaMa;
    const json::Value& typed = json::getIn(duAn, {"caMay", "sua", may.ma});
    // Stands in when no data row was matched, so the reads below find empty texts and typed values
    // alone can still complete the row.
    const MayTt37 none;
    const MayTt37& data = cuaMa.may != nullptr ? *cuaMa.may : none;
    // A typed value counts when it is not blank.
    const auto own = [&](std::string_view field) -> std::optional<std::string> {
        std::string text = trimmed(textAt(typed, field));
        if (text.empty()) {
            return std::nullopt;
        }
        // Asking for a field also records it as edited, so each field must be asked for just once
        // or it would be listed twice.
        row.daSua.emplace_back(field);
        return text;
    };
    const auto number = [&](std::string_view field, std::string_view fallback) {
        // A typed text that is not a number gives nothing; it does not fall back to the table's
        // value.
        const std::optional<std::string> text = own(field);
        return text ? typedNumber(*text) : dataNumber(fallback);
    };
    row.soCaNam = number("soCaNam", data.soCaNam);
    // A typed value is in đồng, the table's in thousands: "450000" in the table is 450,000,000
    // đồng.
    if (const std::optional<std::string> text = own("nguyenGia")) {
        row.nguyenGia = typedNumber(*text);
    } else if (const std::optional<Decimal> thousands = dataNumber(data.nguyenGiaNghinDong)) {
        row.nguyenGia = *thousands * Decimal(1000);
    }
    if (const std::optional<std::string> text = own("heSoThuHoi")) {
        row.heSoThuHoi = typedNumber(*text);
    } else if (row.nguyenGia) {
        // The recovery share is 0.1 from 30,000,000 đồng upwards, that amount included, and 0
        // below it.
        row.heSoThuHoi = *row.nguyenGia >= Decimal(30'000'000)
                             ? Decimal::fromCanonical("0.1").value_or(Decimal(0))
                             : Decimal(0);
    }
    row.khauHao = number("khauHao", data.khauHao);
    row.suaChua = number("suaChua", data.suaChua);
    row.chiPhiKhac = number("chiPhiKhac", data.chiPhiKhac);

    // Zero shifts count as missing, since perShift divides by this number.
    const bool shifts = row.soCaNam && !row.soCaNam->isZero();
    if (!shifts) {
        row.thieu.emplace_back("số ca năm");
    }
    if (!row.nguyenGia) {
        row.thieu.emplace_back("nguyên giá");
    }
    const auto perShift = [&](const std::optional<Decimal>& rate,
                              const Decimal& kept) -> std::optional<Decimal> {
        if (!shifts || !row.nguyenGia || !rate) {
            return std::nullopt;
        }
        // The rates are percentages per year, spread over the year's shifts. With a price of
        // 500,000,000, a rate of 10, a kept share of 0.9 and 250 shifts: 50,000,000, then
        // 45,000,000, then 180,000 per shift.
        return *row.nguyenGia * (*rate / Decimal(100)) * kept / *row.soCaNam;
    };
    // The recovery share lowers depreciation alone; repair and other costs are taken on the full
    // price.
    row.cKH = perShift(row.khauHao, Decimal(1) - row.heSoThuHoi.value_or(Decimal(0)));
    row.cSC = perShift(row.suaChua, Decimal(1));
    row.cK = perShift(row.chiPhiKhac, Decimal(1));

    row.nhienLieu = own("nhienLieu").value_or(data.nhienLieu);
    const std::optional<std::string> typedFactor = own("heSoNLP");
    const std::optional<Decimal> factorTyped =
        typedFactor ? typedNumber(*typedFactor) : std::nullopt;
    const std::vector<MucNhienLieu> items = docNhienLieu(row.nhienLieu);
    // The factors to show, each once and in the order of the fuels: diezel and petrol together
    // give "1,03 / 1,02".
    std::vector<std::string> shownFactors;
    for (const MucNhienLieu& item : items) {
        const LoaiNhienLieu* kind = timLoaiNhienLieu(item.loai);
        if (kind != nullptr && kind->heSo) {
            std::string shown = commaText(*Decimal::fromCanonical(*kind->heSo));
            if (std::find(shownFactors.begin(), shownFactors.end(), shown) == shownFactors.end()) {
                shownFactors.push_back(std::move(shown));
            }
        }
    }
    if (typedFactor) {
        row.heSoNLP = *typedFactor;
    } else {
        for (std::size_t i = 0; i < shownFactors.size(); ++i) {
            row.heSoNLP += (i > 0 ? " / " : "") + shownFactors[i];
        }
    }
    // A text that names no fuel leaves `cNL` empty and adds nothing to `thieu`, so a machine
    // without fuel can still be priced.
    if (!items.empty()) {
        Decimal sum = 0;
        bool complete = true;
        for (const MucNhienLieu& item : items) {
            const LoaiNhienLieu* kind = timLoaiNhienLieu(item.loai);
            const auto price = giaNL.find(item.loai);
            // The first fuel without a price ends the sum, so `thieu` names one fuel at a time and
            // no partial sum reaches `cNL`.
            if (price == giaNL.end() || !price->second.gia) {
                row.thieu.push_back("giá " + std::string(kind->ten));
                complete = false;
                break;
            }
            // A typed factor holds for each fuel of the machine; without one, each kind uses its
            // own, and mazut, which has none, is reported as missing.
            std::optional<Decimal> factor = factorTyped;
            if (!factor && kind->heSo) {
                factor = Decimal::fromCanonical(*kind->heSo);
            }
            if (!factor) {
                row.thieu.emplace_back("hệ số nhiên liệu phụ");
                complete = false;
                break;
            }
            // For example 40 litres of diezel at 20,000 with the factor 1.03 add 824,000.
            sum += item.soLuong * *price->second.gia * *factor;
        }
        if (complete) {
            row.cNL = sum;
        }
    }

    row.nhanCong = own("nhanCong").value_or(data.nhanCong);
    // Either the project's name or the table's name can mark a sea machine. Its crew names get "
    // tàu biển" added below, so that the wage group is looked up for sea crews.
    const bool sea =
        contains(lowerComposed(may.ten), "biển") || contains(lowerComposed(data.ten), "biển");
    const std::vector<std::pair<Decimal, std::string>> crew = crewParts(row.nhanCong);
    if (!crew.empty()) {
        Decimal sum = 0;
        bool complete = true;
        for (const auto& [count, name] : crew) {
            std::optional<std::string> group;
            // Operators go straight to their fixed wage group; other crew names are looked up by
            // name.
            if (contains(lowerComposed(name), "nhân công vận hành")) {
                group = "van-hanh-may";
            } else {
                group = nhomThoMay(sea ? name + " tàu biển" : name);
            }
            if (!group) {
                row.thieu.push_back("nhóm của \"" + name + "\"");
                complete = false;
                break;
            }
            // A null region means none has been chosen, which is reported in the same way as a
            // region that lacks this group's wage.
            const std::optional<Decimal> wage =
                luong.vung.isNull() ? std::nullopt
                                    : typedNumber(textAt(luong.vung.get("gia"), *group));
            if (!wage) {
                row.thieu.emplace_back("đơn giá nhân công (chọn khu vực ở Bảng tính lương)");
                complete = false;
                break;
            }
            // The wage is rounded before it is multiplied by the count, and the order shows in the
            // result: rounding 100.6 to a whole number for two workers gives 202, while rounding
            // at the end would give 201.
            sum += count * roundPlaces(*wage * luong.heSo, luong.lamTron);
        }
        if (complete) {
            row.cNC = sum;
        }
    }

    // A total is made just when nothing is missing. Parts that are still empty, such as fuel for a
    // machine that uses none, add nothing, and the sum is rounded once at the end.
    if (row.thieu.empty()) {
        Decimal total = 0;
        for (const std::optional<Decimal>* part :
             {&row.cKH, &row.cSC, &row.cK, &row.cNL, &row.cNC}) {
            if (*part) {
                total += **part;
            }
        }
        row.gia = total.roundToInteger();
    }
    return row;
}

// Compares the stored price with the text last applied from the table. Once the user types another
// price the two texts differ, and the price no longer counts as coming from the table.
bool giaTuBangCaMay(const json::Value& duAn, std::string_view ma)
{
    const std::string published = textAt(duAn.get("giaThongBao"), ma);
    return !published.empty() && published == textAt(json::getIn(duAn, {"caMay", "daAp"}), ma);
}

TinhTrangCaMay tinhTrangCaMay(const json::Value& duAn, const std::vector<DongCaMay>& dong)
{
    TinhTrangCaMay out;
    bool priced = false;
    for (const DongCaMay& row : dong) {
        priced = priced || row.gia.has_value();
        // Compared as numbers, so another spelling of the same price is no change. A machine
        // without a stored price counts as one that will change. The branches exclude each other,
        // so a row is never counted twice.
        if (row.gia && typedNumber(textAt(duAn.get("giaThongBao"), row.ma)) != row.gia) {
            ++out.soDoi;
        } else if (giaTuBangCaMay(duAn, row.ma)) {
            ++out.soTuBang;
        }
    }
    // Pending changes come before prices already taken over; in the two last cases `nut` keeps its
    // initial value.
    if (out.soDoi > 0) {
        out.nut = NutApDung::Cho;
        out.trangThai = std::to_string(out.soDoi) + " máy sẽ đổi giá";
    } else if (out.soTuBang > 0) {
        out.nut = NutApDung::Xong;
        out.trangThai = std::to_string(out.soTuBang) + " giá máy lấy từ bảng này (chữ xanh)";
    } else if (priced) {
        out.trangThai = "Giá máy đang dùng đã đúng theo bảng này";
    } else {
        out.trangThai = "Nhập giá nhiên liệu, năng lượng để tính giá ca máy";
    }
    return out;
}

// Works on a copy and leaves `duAn` as it was. Rows without a price are skipped, so whatever was
// stored for them stays.
json::Value apDungGiaCaMay(const json::Value& duAn, const std::vector<DongCaMay>& dong)
{
    json::Value out = duAn;
    for (const DongCaMay& row : dong) {
        if (!row.gia) {
            continue;
        }
        const std::string text = storedText(*row.gia);
        // The same text must go to both places, because giaTuBangCaMay recognises an applied price
        // by the two being equal.
        out = json::setIn(out, {"caMay", "daAp", row.ma}, json::Value(text));
        out = json::setIn(out, {"giaThongBao", row.ma}, json::Value(text));
    }
    return out;
}

}  // namespace velor
