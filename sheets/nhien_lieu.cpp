// "nhien-lieu": the fuel and energy the project's machines burn, per kind, with the base and
// current prices and the difference. The current price is the one the shift prices are computed
// with, so the machine sheet's fuel costs read it.

#include <algorithm>
#include <array>
#include <string>

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "sheets/builder.h"
#include "sheets/ca_may_edit.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/style.h"
#include "sheets/text_join.h"
#include "sheets/tinh_gia_ca_may.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

constexpr std::array<cost_sheets::Cot, 9> kColumns = {{
    {"STT", 44},
    {"Tên nhiên liệu", 260},
    {"Đơn vị", 64},
    {"Hao phí", 100},
    {"Giá gốc", 96},
    {"Giá hiện tại", 100},
    {"Chênh lệch", 100},
    {"Tổng chênh", 116},
    {"Thành tiền", 116},
}};

std::string key(std::string_view kind, std::string_view field)
{
    return noi({"nl.", kind, ".", field});
}

std::string ref(std::string_view kind, std::string_view field)
{
    return noi({"{nl.", kind, ".", field, "}"});
}

// An editable price: typed ones blue.
O priceInput(const std::optional<Decimal>& value, bool own, int places, std::string refKey,
             std::string editKey, std::string_view tip)
{
    O cell;
    cell.gt = formatNumberOrZero(value, places);
    cell.so = value;
    cell.dd = own ? ghepKieu({phai(), mauChu(kMauXanhDuong)}) : phai();
    cell.khoa = std::move(refKey);
    cell.phu = cost_sheets::phuO(tip, std::nullopt, editKey);
    return cell;
}

}  // namespace

Trang dungTrangNhienLieu(const json::Value& duAn, const BangCaMay& bang)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    dongTieuDe(builder, kTieuDeNhienLieu);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    cost_sheets::dongTenCot(builder, kColumns);
    const DinhDang right = phai();
    const DinhDang centre = giua();
    const json::Value& typedPrices = json::getIn(duAn, {"caMay", "giaNL"});
    int number = 0;
    for (const DongNhienLieu& line : bang.nhienLieu) {
        const std::string_view kind = line.loai->ma;
        const int places = kind == "dien" ? 4 : 2;
        cost_sheets::HangBang cells(builder);
        cells.dat(0, cost_sheets::oChu(std::to_string(++number), centre));
        cells.dat(1, cost_sheets::oChu(std::string(line.loai->ten), {}));
        cells.dat(2, cost_sheets::oChu(line.donVi, centre));
        O amount = cost_sheets::oSo(line.kl, 3, right);
        amount.khoa = key(kind, "kl");
        cells.dat(3, std::move(amount));
        // No base price counts as 0, as the difference does.
        cells.dat(4, priceInput(line.giaGoc.value_or(Decimal(0)), line.giaGoc.has_value(), places,
                                key(kind, "goc"), khoaSuaNhienLieu(kind, "goc"), {}));
        const bool own = !typedPrices.get(kind).stringOr().empty();
        cells.dat(5, priceInput(line.giaHienTai, own, places, key(kind, "ht"),
                                khoaSuaNhienLieu(kind, "ht"), goiYGiaNL(bang, kind)));
        if (line.chenhLech) {
            O difference = cost_sheets::oSo(line.chenhLech, places, right);
            difference.khoa = key(kind, "chenh");
            difference.ct = {noi({ref(kind, "ht"), "-", ref(kind, "goc")})};
            cells.dat(6, std::move(difference));
            cells.dat(7, cost_sheets::oTien(
                             *line.tongChenh, right, key(kind, "tongChenh"),
                             noi({"ROUND(", ref(kind, "kl"), "*", ref(kind, "chenh"), ";0)"})));
            cells.dat(8, cost_sheets::oTien(
                             *line.thanhTien, right, key(kind, "tien"),
                             noi({"ROUND(", ref(kind, "kl"), "*", ref(kind, "ht"), ";0)"})));
        }
        cells.them(builder, std::nullopt);
    }
    if (bang.nhienLieu.empty()) {
        O none = cost_sheets::oChu(std::string(kChuaDungNhienLieu), nghieng());
        none.gop = builder.soCot() - 1;
        builder.dongBang({{0, std::move(none)}});
        return builder.ket();
    }
    const DinhDang bold = ghepKieu({dam(), phai()});
    cost_sheets::HangBang total(builder);
    O label = cost_sheets::oChu("Tổng cộng", dam());
    total.dat(1, std::move(label));
    // The sums run from the first to the last line that has an amount: a fuel without a price
    // has no amount cell to name, and a range ending there would leave the total without its
    // formula in the workbook.
    const auto priced = [](const DongNhienLieu& line) { return line.chenhLech.has_value(); };
    const auto first = std::find_if(bang.nhienLieu.begin(), bang.nhienLieu.end(), priced);
    const auto last = std::find_if(bang.nhienLieu.rbegin(), bang.nhienLieu.rend(), priced);
    std::string sumDifference;
    std::string sumAmount;
    if (first != bang.nhienLieu.end()) {
        const std::string from(first->loai->ma);
        const std::string to(last->loai->ma);
        sumDifference = noi({"SUM(", ref(from, "tongChenh"), ":", ref(to, "tongChenh"), ")"});
        sumAmount = noi({"SUM(", ref(from, "tien"), ":", ref(to, "tien"), ")"});
    }
    total.dat(7, cost_sheets::oTien(bang.tongChenh, bold, "nl.tongChenh", sumDifference));
    total.dat(8, cost_sheets::oTien(bang.thanhTien, bold, "nl.tien", sumAmount));
    total.them(builder, std::nullopt);
    return builder.ket();
}

}  // namespace velor::sheets
