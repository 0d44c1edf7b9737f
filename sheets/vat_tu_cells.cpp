/*
 * Builds the cells, reference keys and tooltips that the resource summaries share, reading the
 * project document and writing nothing back. For materials and machines, a published price still
 * counts as coming from its tool while the text the tool applied equals the text now under
 * giaThongBao. Typing another price therefore drops the tooltip without any flag to maintain.
 */
#include "sheets/vat_tu_cells.h"

#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/prices/ky_gia.h"
#include "core/prices/luong_nc.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"

namespace velor::sheets::vat_tu {

// Built on the first call and shared afterwards, so the merged styles are composed once and the
// reference stays valid.
const Kieu& kieu()
{
    static const Kieu k;
    return k;
}

std::string khoa(std::string_view prefix, const MucVatTu& m, std::string_view field)
{
    return noi({prefix, ".", m.nhom, ".", m.ma, ".", field});
}

std::string ngoac(std::string_view key)
{
    return noi({"{", key, "}"});
}

O oGiaGo(const std::optional<Decimal>& value, std::string_view typed, const DinhDang& style,
         std::string key, std::string_view field, std::string_view code, std::string_view tip)
{
    O cell;
    if (value) {
        cell.gt = formatNumberOrZero(value, 4);
        cell.so = *value;
    } else {
        // The number is left unset here, so text that is not a price is shown as typed.
        cell.gt = std::string(typed);
    }
    cell.dd = style;
    cell.khoa = std::move(key);
    cell.phu = cost_sheets::phuO(tip, std::nullopt, noi({field, ":", code}));
    return cell;
}

void datDinhDanh(cost_sheets::HangBang& row, std::size_t number, const MucVatTu& m,
                 std::string_view prefix)
{
    const Kieu& k = kieu();
    row.dat(0, cost_sheets::oChu(std::to_string(number), k.giuaK));
    O code = cost_sheets::oChu(m.ma, k.tron);
    code.khoa = khoa(prefix, m, "ma");
    row.dat(1, std::move(code));
    O name = cost_sheets::oChu(m.ten, k.tron);
    name.xuong = true;
    row.dat(2, std::move(name));
    row.dat(3, cost_sheets::oChu(m.donVi, k.giuaK));
}

// The formula becomes ROUND's first argument: {a}-{b} gives ROUND({a}-{b};6).
std::string exactSum(std::string_view formula)
{
    return noi({"ROUND(", formula, ";6)"});
}

std::string_view giaDaGo(const json::Value& duAn, std::string_view field, std::string_view code)
{
    return duAn.get(field).get(code).stringOr();
}

std::string nguonGiaVatLieu(const json::Value& duAn, std::string_view code)
{
    const json::Value& giaVL = duAn.get("giaVL");
    const json::Value& applied = giaVL.get("daAp").get(code);
    const std::string_view published = giaDaGo(duAn, "giaThongBao", code);
    // The comparison is on text, not amount: an applied "20000" retyped as "20.000" no longer
    // matches, and the tooltip goes.
    if (!applied.isObject() || published.empty() || applied.get("gia").stringOr() != published) {
        return {};
    }
    const std::string_view sha = applied.get("sha256").stringOr();
    const json::Array* versions = giaVL.get("ban").asArray();
    if (versions == nullptr) {
        return {};
    }
    // The applied record holds only the hash of its table; the province, period and document come
    // from the first version with that hash. If none has it, there is no tooltip.
    for (const json::Value& version : *versions) {
        if (version.get("sha256").stringOr() != sha) {
            continue;
        }
        std::string tip = noi({"Giá công bố ", version.get("tenTinh").stringOr(), " kỳ ",
                               nhanKy(version.get("ky").stringOr())});
        // A missing version number or one below 1 is left out. The cast makes 2.0 print as "2",
        // not "2.000000".
        if (const double number = version.get("phienBan").numberOr(0); number >= 1) {
            tip += ", phiên bản " + std::to_string(static_cast<long long>(number));
        }
        return noi({tip, ", văn bản ", version.get("vanBan").stringOr()});
    }
    return {};
}

// Any group other than VL and NC is handled as a machine.
std::optional<NguonGiaCongCu> nguonGiaCongCu(const json::Value& duAn, const MucVatTu& m)
{
    if (m.nhom == "VL") {
        std::string tip = nguonGiaVatLieu(duAn, m.ma);
        return tip.empty() ? std::nullopt : std::optional(NguonGiaCongCu{std::move(tip), {}, {}});
    }
    if (m.nhom == "NC") {
        if (!giaTuBangLuong(duAn, m.ma)) {
            return std::nullopt;
        }
        return NguonGiaCongCu{"Giá lấy từ Bảng tính lương nhân công", "luong-nc",
                              noi({"luong.", m.ma})};
    }
    // Unlike the materials' record, the machine's daAp entry is the price text itself, so it is
    // compared directly.
    const std::string_view published = giaDaGo(duAn, "giaThongBao", m.ma);
    if (published.empty() || duAn.get("caMay").get("daAp").get(m.ma).stringOr() != published) {
        return std::nullopt;
    }
    return NguonGiaCongCu{"Giá lấy từ Bảng tính giá ca máy", "tinh-gia-ca-may",
                          noi({"caMay.", m.ma})};
}

// A typed bangGia label wins over the table in use; one of blanks only counts as not typed.
std::string dongTheoGia(const json::Value& duAn)
{
    std::string label(trimBlanks(duAn.get("bangGia").stringOr()));
    if (label.empty()) {
        const json::Value& table = duAn.get("giaVL").get("dangDung");
        if (table.isObject()) {
            label =
                noi({table.get("tenTinh").stringOr(), ", kỳ ", nhanKy(table.get("ky").stringOr())});
        }
    }
    return label.empty() ? std::string() : noi({"(Theo giá thông báo ", label, ")"});
}

}  // namespace velor::sheets::vat_tu
