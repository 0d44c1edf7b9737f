/*
 * Lays out the bid summary page from totals already worked out in core: title, project name,
 * column headings, one numbered row per work item, then the sum, the rounded sum and the amount in
 * words. Amount cells carry both the computed value and a formula, and the formulas find each
 * other through cell keys, so the keys written in the item rows are the ones the sum refers to.
 * The second entry point computes the totals first and passes them on.
 */
#include "sheets/th_gia_du_thau.h"

#include <array>
#include <string>

#include "core/norms/text_fold.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/du_thau.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

constexpr std::array<cost_sheets::Cot, 4> kColumns = {{
    {"STT", 50},
    {"Hạng mục", 460},
    {"Cách tính", 280},
    {"Thành tiền", 160},
}};

constexpr int kStt = 0;
constexpr int kHangMuc = 1;
constexpr int kCachTinh = 2;
constexpr int kThanhTien = 3;

// Key of a work item's amount cell. The sum's range is built from the same function, so both
// change together.
std::string key(std::string_view itemId)
{
    return noi({"thdt.", itemId});
}

}  // namespace

Trang trangThGiaDuThau(const json::Value& duAn, const TongHopGiaDuThau& tongHop)
{
    const DinhDang bold = dam();
    const DinhDang centre = giua();
    const DinhDang right = phai();
    const DinhDang boldRight = ghepKieu({dam(), phai()});
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    dongTieuDe(builder, kTieuDeThGiaDuThau);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    cost_sheets::dongTenCot(builder, kColumns);
    int number = 0;
    for (const DongTongHopDuThau& line : tongHop.dong) {
        O name = cost_sheets::oChu(upperText(line.ten), DinhDang());
        name.xuong = true;
        name.lienKet = true;
        // Links when the worksheet writes the name as it is shown here, in capitals.
        name.ct = DanhSachCongThuc::ghep({"?{hm.ten@", line.id, "}"});
        // The amount's formula takes the item's `dt.tong@` key, and the row's source names the bid
        // price sheet with the item's id.
        builder.dongBang({{kStt, cost_sheets::oChu(std::to_string(++number), centre)},
                          {kHangMuc, std::move(name)},
                          {kCachTinh, cost_sheets::oChu("Theo bảng giá dự thầu", centre)},
                          {kThanhTien, cost_sheets::oTien(line.thanhTien, right, key(line.id),
                                                          noi({"{dt.tong@", line.id, "}"}))}},
                         Nguon{std::string(kSheetDuThau), {}, line.id});
    }
    // The range runs from the first item's key to the last one's, which covers the items because
    // their rows are added one after the other. Without items there are no end keys, so the
    // formula stays empty.
    std::string sum;
    if (!tongHop.dong.empty()) {
        sum =
            noi({"SUM({", key(tongHop.dong.front().id), "}:{", key(tongHop.dong.back().id), "})"});
    }
    builder.dongBang({{kHangMuc, cost_sheets::oChu("Tổng cộng", bold)},
                      {kThanhTien, cost_sheets::oTien(tongHop.tong, boldRight, "thdt.tong", sum)}});
    // Rounds the sum cell, not the items: 1 234 567 becomes 1 235 000 with -3 digits.
    builder.dongBang({{kHangMuc, cost_sheets::oChu("Làm tròn", bold)},
                      {kThanhTien, cost_sheets::oTien(tongHop.lamTron, boldRight, "thdt.lamTron",
                                                      "ROUND({thdt.tong};-3)")}});
    O words = cost_sheets::oChu(noi({"Bằng chữ: ", tongHop.bangChu}),
                                ghepKieu({dam(), nghieng(), giua()}));
    words.gop = kThanhTien;
    words.xuong = true;
    words.lienKet = true;
    builder.dongBang({{0, std::move(words)}});
    // The default signature needs the page's columns, so it is set before `ket` hands the page
    // over.
    builder.trang().kyMacDinh = cost_sheets::kyMotNguoi(builder.trang().cot, duAn.get("thongTin"),
                                                        kKyNhaThau, {kCachTinh, 2});
    return builder.ket();
}

Trang dungTrangThGiaDuThau(const json::Value& duAn, const TraMa& traMa)
{
    return trangThGiaDuThau(duAn, tongHopGiaDuThau(duAn, traMa));
}

}  // namespace velor::sheets
