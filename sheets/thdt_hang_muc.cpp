/*
 * Builds the cost summary page of one work item: a heading block, one row for each line of the
 * summary, then the total, the total rounded to thousands and that amount in words. The numbers
 * shown arrive already computed in the summary. Beside them the value cells get keys of the form
 * th.<symbol> and formulas that refer to those keys, so number and formula describe the same value
 * twice and must agree. The project's rates are written into the formulas as literals while the
 * page is built. A second entry point first derives the summary from a computed result.
 */
#include "sheets/thdt_hang_muc.h"

#include <array>
#include <string>

#include "core/costs/ty_le_chi_phi.h"
#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

using cost_sheets::Cot;

constexpr std::array<Cot, 5> kColumns = {{
    {"STT", 50},
    {"Nội dung chi phí", 330},
    {"Cách tính", 320},
    {"Giá trị", 130},
    {"Ký hiệu", 80},
}};

constexpr int kNoiDung = 1;
constexpr int kCachTinh = 2;
constexpr int kGiaTri = 3;
constexpr int kKyHieu = 4;

// The value formula of each summary line; "%c" and the like stand for the rate of that key as a
// percent literal with a decimal comma ("7,3%").
struct CongThuc {
    std::string_view kyHieu;
    std::string_view congThuc;
};

// A {th.X} reference names the value cell keyed th.X on this page, so renaming a symbol means
// renaming it in the formulas that use it too. T adds three sums already rounded, and the lines
// from C onward build on T directly or through one another.
constexpr std::array<CongThuc, 15> kCongThuc = {{
    {"T", "ROUND({th.VL}+{th.NC}+{th.M};0)"},
    {"VL", "ROUND({th.VLHT};0)"},
    {"VLHT", "{tong.VL}"},
    {"NC", "ROUND({th.NCHT};0)"},
    {"NCHT", "{tong.NC}"},
    {"M", "ROUND({th.MHT};0)"},
    {"MHT", "{tong.M}"},
    {"GT", "{th.C}+{th.TT}"},
    {"C", "ROUND({th.T}*%c;0)"},
    {"TT", "ROUND({th.T}*%tt;0)"},
    {"TL", "ROUND(({th.T}+{th.GT})*%tl;0)"},
    {"G", "ROUND({th.T}+{th.GT}+{th.TL};0)"},
    {"GTGT", "ROUND({th.G}*%gtgt;0)"},
    {"Gxd", "ROUND({th.G}+{th.GTGT};0)"},
    {"LT", "ROUND({th.G}*%lt*(1+%gtgt);0)"},
}};

// The formula with each "%<key>" replaced by that rate as a percent literal.
std::string withRates(std::string_view formula, const TyLeChiPhi& tyLe)
{
    std::string out;
    for (std::size_t k = 0; k < formula.size(); ++k) {
        if (formula[k] != '%') {
            out += formula[k];
            continue;
        }
        // The key is the longest run of letters a to z, so %gtgt is read whole and %lt ends at the
        // * after it. With a rate of 7.3 for c, "ROUND({th.T}*%c;0)" becomes
        // "ROUND({th.T}*7,3%;0)".
        std::size_t end = k + 1;
        while (end < formula.size() && formula[end] >= 'a' && formula[end] <= 'z') {
            ++end;
        }
        out += percentText(tyLeTheoKhoa(tyLe, formula.substr(k + 1, end - k - 1)));
        out += '%';
        // Stops on the key's last letter, because the loop's own increment then moves to the
        // character after it.
        k = end - 1;
    }
    return out;
}

std::string_view formulaOf(std::string_view symbol)
{
    for (const CongThuc& line : kCongThuc) {
        if (line.kyHieu == symbol) {
            return line.congThuc;
        }
    }
    // A symbol without a formula yields empty text, and the value cell is then left as a plain
    // number.
    return {};
}

// Tells which rows link back to the worksheet of the item. T is not among them because it is added
// up on this page.
bool fromWorksheet(std::string_view symbol)
{
    for (const std::string_view one : {"VL", "VLHT", "NC", "NCHT", "M", "MHT"}) {
        if (one == symbol) {
            return true;
        }
    }
    return false;
}

}  // namespace

Trang trangThdtHangMuc(const json::Value& duAn, const json::Value& hangMuc,
                       const TongHopHangMuc& tongHop)
{
    const TyLeChiPhi tyLe = tyLeChiPhi(duAn);
    const std::string hmId(hangMuc.get("id").stringOr());
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    cost_sheets::dauTrang(builder, kTieuDeThdtHangMuc, duAn, hangMuc);
    O unit = cost_sheets::oChu("Đơn vị tính: đồng", ghepKieu({nghieng(), phai()}));
    // Spans one further column, so the text covers the value and symbol columns.
    unit.gop = 1;
    builder.dong({{kGiaTri, std::move(unit)}});
    cost_sheets::dongTenCot(builder, kColumns);

    const DinhDang plain;
    const DinhDang bold = dam();
    const std::array<DinhDang, 2> centre = {giua(), ghepKieu({dam(), giua()})};
    const std::array<DinhDang, 2> right = {phai(), ghepKieu({dam(), phai()})};
    // Makes a value cell from number, key and formula. The style pairs above hold plain at index 0
    // and bold at index 1.
    const auto value = [&](const Decimal& amount, bool isBold, std::string key,
                           std::string formula) {
        O cell = cost_sheets::oSo(amount, 0, right[isBold ? 1 : 0]);
        cell.khoa = std::move(key);
        if (!formula.empty()) {
            cell.ct = {std::move(formula)};
        }
        return cell;
    };
    for (const DongTongHop& line : tongHop.dong) {
        const std::size_t b = line.dam ? 1 : 0;
        O content = cost_sheets::oChu(line.noiDung, line.dam ? bold : plain);
        content.xuong = true;
        O method = cost_sheets::oChu(line.cachTinh, centre[b]);
        method.xuong = true;
        std::optional<Nguon> source;
        if (fromWorksheet(line.kyHieu)) {
            source = Nguon{"cong-trinh", {}, hmId};
        }
        builder.dongBang({{0, cost_sheets::oChu(line.stt, centre[b])},
                          {kNoiDung, std::move(content)},
                          {kCachTinh, std::move(method)},
                          {kGiaTri, value(line.giaTri, line.dam, noi({"th.", line.kyHieu}),
                                          withRates(formulaOf(line.kyHieu), tyLe))},
                          {kKyHieu, cost_sheets::oChu(line.kyHieu, centre[b])}},
                         std::move(source));
    }
    O total = value(tongHop.tongCong, true, "th.TC", "ROUND({th.Gxd}+{th.LT};0)");
    datDau(total, "tong");
    builder.dongBang({{kNoiDung, cost_sheets::oChu("Tổng cộng", bold)},
                      {kCachTinh, cost_sheets::oChu("Gxd + LT", centre[1])},
                      {kGiaTri, std::move(total)}});
    // Refers to the total's own key, so it must stay th.TC above. A total of 1234567 becomes
    // 1235000.
    builder.dongBang({{kNoiDung, cost_sheets::oChu("Làm tròn", bold)},
                      {kGiaTri, value(tongHop.lamTron, true, "th.lamTron", "ROUND({th.TC};-3)")}});
    O words = cost_sheets::oChu(dongBangChu(tongHop), ghepKieu({dam(), nghieng()}));
    // The span counts the columns after the first: with five columns it is 4.
    words.gop = builder.soCot() - 1;
    words.xuong = true;
    words.lienKet = true;
    builder.dong({{0, std::move(words)}});

    builder.trang().kyMacDinh = cost_sheets::kyHaiNguoi(builder.trang().cot, duAn.get("thongTin"),
                                                        {kNoiDung, 1}, {kGiaTri, 2});
    return builder.ket();
}

Trang dungTrangThdtHangMuc(const json::Value& duAn, const json::Value& hangMuc,
                           const std::shared_ptr<const KetQuaHangMuc>& ketQua)
{
    // Without a result the summary is worked out from default sums, so the page is still produced.
    const BaNhom none;
    return trangThdtHangMuc(duAn, hangMuc, tongHopHangMuc(ketQua ? ketQua->tong : none, duAn));
}

}  // namespace velor::sheets
