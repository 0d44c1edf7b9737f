/*
 * Lays out the general-items table from an already computed summary: title rows, one row per
 * summary line, a grand total and the default signature block. Money cells carry both the computed
 * value and a formula text that refers to other cells by key, so the keys given to the rows and
 * those spelled inside the formulas must stay in step. A first pass pairs each group line with the
 * sub-lines below it, because a group row is written ahead of the sub-lines it sums.
 */
#include "sheets/hang_muc_chung_sheet.h"

#include <array>
#include <string>
#include <vector>

#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/reference.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

using cost_sheets::Cot;

constexpr std::array<Cot, 7> kColumns = {{
    {"STT", 50},
    {"Hạng mục chung", 420},
    {"Tỷ lệ", 80},
    {"Giá trị trước thuế", 150},
    {"Thuế GTGT", 130},
    {"Giá trị sau thuế", 150},
    {"Ký hiệu", 90},
}};

// Indexes into kColumns, to be changed together with it; the line number sits in column 0, written
// as a plain 0 in the rows.
constexpr int kTen = 1;
constexpr int kTyLe = 2;
constexpr int kTruoc = 3;
constexpr int kThue = 4;
constexpr int kSau = 5;
constexpr int kKyHieu = 6;

constexpr std::string_view kCanCu =
    "(Căn cứ theo Thông tư 38/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng)";

// Joins one key reference per line number with plus signs: numbers 1.1 and 1.2 with field "thue"
// give "{hmc.1.1.thue}+{hmc.1.2.thue}". An empty list gives an empty string.
std::string sumOf(const std::vector<std::string>& stts, std::string_view field)
{
    std::string out;
    for (const std::string& stt : stts) {
        if (!out.empty()) {
            out += '+';
        }
        out += noi({"{hmc.", stt, ".", field, "}"});
    }
    return out;
}

}  // namespace

Trang trangHangMucChung(const json::Value& duAn, const TongHopHangMucChung& tongHop)
{
    const DinhDang bold = dam();
    const DinhDang centre = giua();
    const DinhDang boldCentre = ghepKieu({dam(), giua()});
    const DinhDang right = phai();
    const DinhDang boldRight = ghepKieu({dam(), phai()});
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    dongTieuDe(builder, kTieuDeHangMucChung);
    dongCanCu(builder, kCanCu);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    cost_sheets::dongTenCot(builder, kColumns);

    // The tax rate enters the row formulas as a literal, not as a cell reference; a rate printed
    // as 8 gives "*8%".
    const std::string vat = noi({percentText(tongHop.thueSuat), "%"});
    // The group lines and, for each, the numbers of its sub-lines.
    std::vector<std::size_t> groups;
    std::vector<std::vector<std::string>> members;
    // Both lists grow together, so members[n] holds the sub-lines of groups[n]. A sub-line ahead
    // of the first group joins none.
    for (std::size_t k = 0; k < tongHop.dong.size(); ++k) {
        if (tongHop.dong[k].nhom) {
            groups.push_back(k);
            members.emplace_back();
        } else if (!members.empty()) {
            members.back().push_back(tongHop.dong[k].stt);
        }
    }
    std::size_t group = 0;
    for (std::size_t k = 0; k < tongHop.dong.size(); ++k) {
        const DongHangMucChung& line = tongHop.dong[k];
        const std::string key = noi({"hmc.", line.stt, "."});
        if (line.nhom) {
            // Groups come up in the same order as in the first pass, so the counter must advance
            // exactly once per group line.
            const std::vector<std::string>& subLines = members[group++];
            O name = cost_sheets::oChu(line.ten, bold);
            name.xuong = true;
            builder.dongBang({{0, cost_sheets::oChu(line.stt, boldCentre)},
                              {kTen, std::move(name)},
                              {kTruoc, cost_sheets::oTien(line.tien.truoc, boldRight, key + "truoc",
                                                          sumOf(subLines, "truoc"))},
                              {kThue, cost_sheets::oTien(line.tien.thue, boldRight, key + "thue",
                                                         sumOf(subLines, "thue"))},
                              {kSau, cost_sheets::oTien(line.tien.sau, boldRight, key + "sau",
                                                        sumOf(subLines, "sau"))},
                              {kKyHieu, cost_sheets::oChu(line.kyHieu, boldCentre)}});
            continue;
        }
        O name = cost_sheets::oChu(vietHoa(line.ten), {});
        name.xuong = true;
        name.lienKet = true;
        O rate = cost_sheets::oMuc(line.tyLe.value_or(""), true, centre);
        // The pre-tax formula of the same row multiplies by this key.
        rate.khoa = key + "tyLe";
        // Tax is rounded from the already rounded pre-tax amount, and the last figure adds the
        // two, so the printed row adds up: 1005 at 8% gives 80.4, rounded to 80, and 1085 after
        // tax.
        builder.dongBang({{0, cost_sheets::oChu(line.stt, centre)},
                          {kTen, std::move(name)},
                          {kTyLe, std::move(rate)},
                          {kTruoc, cost_sheets::oTien(line.tien.truoc, right, key + "truoc",
                                                      noi({"ROUND(", thamChieu("th.G", line.hmId),
                                                           "*{", key, "tyLe};0)"}))},
                          {kThue, cost_sheets::oTien(line.tien.thue, right, key + "thue",
                                                     noi({"ROUND({", key, "truoc}*", vat, ";0)"}))},
                          {kSau, cost_sheets::oTien(line.tien.sau, right, key + "sau",
                                                    noi({"{", key, "truoc}+{", key, "thue}"}))}},
                         Nguon{"thdt-hang-muc", {}, line.hmId});
    }
    // The grand total refers to group lines only; each group already sums its sub-lines, and
    // adding both would count them twice.
    std::vector<std::string> groupStts;
    for (const std::size_t at : groups) {
        groupStts.push_back(tongHop.dong[at].stt);
    }
    builder.dongBang({{kTen, cost_sheets::oChu("Tổng cộng", bold)},
                      {kTruoc, cost_sheets::oTien(tongHop.tong.truoc, boldRight, "hmc.tong.truoc",
                                                  sumOf(groupStts, "truoc"))},
                      {kThue, cost_sheets::oTien(tongHop.tong.thue, boldRight, "hmc.tong.thue",
                                                 sumOf(groupStts, "thue"))},
                      {kSau, cost_sheets::oTien(tongHop.tong.sau, boldRight, "hmc.tong.sau",
                                                sumOf(groupStts, "sau"))},
                      {kKyHieu, cost_sheets::oChu("Chmc", boldCentre)}});
    // The signature block is worked out from the page's own columns, so it is set while the
    // builder still holds the page.
    builder.trang().kyMacDinh =
        cost_sheets::kyHaiNguoi(builder.trang().cot, duAn.get("thongTin"), {kTen, 1}, {kTruoc, 3});
    return builder.ket();
}

Trang dungTrangHangMucChung(const json::Value& duAn, const TraMa& traMa)
{
    return trangHangMucChung(duAn, *tongHopHangMucChung(duAn, traMa));
}

}  // namespace velor::sheets
