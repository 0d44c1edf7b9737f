/*
 * Builds the sheet that prices one shift of each machine in the project's machine table, and the
 * line of text that states the fuel prices behind it. The amounts come ready in the table. The
 * cells add keys of the form cm.<machine>.<field>, and the cost formulas refer to the input cells
 * through those keys. Inputs the user has typed turn blue and carry an edit hook, while a machine
 * without enough data shows what is missing instead of a price. Title, notes and errors come
 * first, then the header, the machine rows and the legend.
 */
#include "sheets/tinh_gia_ca_may.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/number_text.h"
#include "core/prices/ky_gia.h"
#include "sheets/builder.h"
#include "sheets/ca_may_edit.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/style.h"
#include "sheets/table_header.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

// One width for each of the 17 columns indexed below. The headings follow the same order, so
// adding or moving a column means changing widths, indexes and headings together.
constexpr std::array<double, 17> kWidths = {84, 156, 46,  90, 56, 60,  60, 60, 76,
                                            76, 76,  100, 56, 76, 120, 80, 86};

constexpr int kMa = 0;
constexpr int kTen = 1;
constexpr int kSoCa = 2;
constexpr int kNguyenGia = 3;
constexpr int kThuHoi = 4;
constexpr int kKhauHao = 5;  // the three rates, then the three costs
constexpr int kCKH = 8;
constexpr int kNhienLieu = 11;
constexpr int kHeSo = 12;
constexpr int kCNL = 13;
constexpr int kNhanCong = 14;
constexpr int kCNC = 15;
constexpr int kGia = 16;

const std::vector<CotDau>& headings()
{
    static const std::vector<CotDau> columns = {
        {"Mã máy TT37", ""},
        {"Loại máy và thiết bị (tên như định mức)", ""},
        {"Số ca/ năm", ""},
        {"Nguyên giá (tham khảo)", ""},
        {"Hệ số thu hồi khi thanh lý", ""},
        {"Định mức", "Khấu hao"},
        {"Định mức", "Sửa chữa"},
        {"Định mức", "Chi phí khác"},
        {"Chi phí", "Khấu hao"},
        {"Chi phí", "Sửa chữa"},
        {"Chi phí", "Chi phí khác"},
        {"Định mức tiêu hao nhiên liệu, năng lượng 1 ca", ""},
        {"Hệ số nhiên liệu phụ", ""},
        {"Chi phí nhiên liệu", ""},
        {"Thành phần - cấp bậc thợ điều khiển máy", ""},
        {"Lương thợ điều khiển máy", ""},
        {"Giá ca máy", ""},
    };
    return columns;
}

// Key of a machine's cell, the name that ref() below wraps in braces. For machine M1 and field cKH
// the key is cm.M1.cKH and the reference {cm.M1.cKH}; both must be built from the same code and
// field or a formula points at no cell.
std::string key(std::string_view code, std::string_view field)
{
    return noi({"cm.", code, ".", field});
}

std::string ref(std::string_view code, std::string_view field)
{
    return noi({"{cm.", code, ".", field, "}"});
}

// Electricity shows four decimals and the other kinds two.
std::string priceText(const LoaiNhienLieu& kind, const Decimal& price)
{
    return formatNumberOrZero(price, kind.ma == "dien" ? 4 : 2);
}

// Full-precision text for use inside a formula, where the decimal sign is a comma and arguments
// are parted by semicolons: 1.05 becomes 1,05.
std::string commaNumber(const Decimal& value)
{
    std::string text = value.toPlainString();
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// True when the field is in the row's list of corrected fields. This decides the blue colour and
// the hint of an input.
bool typed(const DongCaMay& row, std::string_view field)
{
    return std::find(row.daSua.begin(), row.daSua.end(), field) != row.daSua.end();
}

// Writes machine rows into a builder. It keeps references to the project and the builder, so both
// must outlive it.
class Rows {
public:
    Rows(const json::Value& duAn, SheetBuilder& builder) : duAn_(duAn), builder_(builder) {}

    void machine(const DongCaMay& row)
    {
        cost_sheets::HangBang cells(builder_);
        cells.dat(kMa, codeCell(row));
        O name = cost_sheets::oChu(row.ten, {});
        name.xuong = true;
        cells.dat(kTen, std::move(name));
        cells.dat(kSoCa, input(row, "soCaNam", row.soCaNam, 0));
        cells.dat(kNguyenGia, input(row, "nguyenGia", row.nguyenGia, 0));
        cells.dat(kThuHoi, input(row, "heSoThuHoi", row.heSoThuHoi, 2));
        const std::array<std::string_view, 3> rates = {"khauHao", "suaChua", "chiPhiKhac"};
        const std::array<const std::optional<Decimal>*, 3> rateValues = {&row.khauHao, &row.suaChua,
                                                                         &row.chiPhiKhac};
        const std::array<std::string_view, 3> costs = {"cKH", "cSC", "cK"};
        const std::array<const std::optional<Decimal>*, 3> costValues = {&row.cKH, &row.cSC,
                                                                         &row.cK};
        // Index k ties three parallel lists together: rate columns 5 to 7, cost columns 8 to 10,
        // and the field names used in their keys. Reordering one list without the others would
        // attach a formula to the wrong cost.
        for (std::size_t k = 0; k < 3; ++k) {
            const int column = kKhauHao + static_cast<int>(k);
            cells.dat(column, input(row, rates[k], *rateValues[k], 2));
            O cost = cost_sheets::oSo(*costValues[k], 0, phai());
            cost.khoa = key(row.ma, costs[k]);
            // A cost that could not be computed keeps its key but gets no formula.
            if (*costValues[k]) {
                std::string formula =
                    noi({ref(row.ma, "nguyenGia"), "*", ref(row.ma, rates[k]), "%"});
                // Depreciation alone is reduced by the recovery factor. A machine of 1000000000
                // with a 10% rate, a factor of 0.1 and 250 shifts a year costs
                // 1000000000*10%*(1-0.1)/250 = 360000 a shift; repair at the same rate would cost
                // 400000.
                if (k == 0) {
                    formula += noi({"*(1-", ref(row.ma, "heSoThuHoi"), ")"});
                }
                cost.ct = {noi({formula, "/", ref(row.ma, "soCaNam")})};
            }
            cells.dat(kCKH + static_cast<int>(k), std::move(cost));
        }
        cells.dat(kNhienLieu, textInput(row, "nhienLieu", row.nhienLieu));
        cells.dat(kHeSo, textInput(row, "heSoNLP", row.heSoNLP));
        cells.dat(kCNL, fuelCell(row));
        cells.dat(kNhanCong, textInput(row, "nhanCong", row.nhanCong));
        // The wage is a computed number with a key, so the price formula can refer to it, but it
        // has no formula of its own.
        O wage = cost_sheets::oSo(row.cNC, 0, phai());
        wage.khoa = key(row.ma, "cNC");
        cells.dat(kCNC, std::move(wage));
        cells.dat(kGia, priceCell(row));
        cells.them(builder_, std::nullopt);
    }

private:
    // The code cell has three states: a red star with the reason when no machine is matched, a
    // bold red code when the user chose the machine, and a plain code when the match came from the
    // table. Each branch sets the hint, because the hooks added afterwards are copied from it.
    O codeCell(const DongCaMay& row) const
    {
        const MayCuaMa& m = row.may;
        O cell;
        if (m.may == nullptr) {
            cell = cost_sheets::oChu("*", mauChu(kMauDo));
            std::string tip = "Chưa có máy TT37";
            if (!m.lyDoTrong.empty()) {
                tip += " (" + m.lyDoTrong + ")";
            }
            cell.phu = cost_sheets::phuO(tip + ": bấm vào ô để chọn máy TT37");
        } else if (m.cach == "tay") {
            cell = cost_sheets::oChu(m.maTT37, ghepKieu({dam(), mauChu(kMauDo)}));
            cell.phu = cost_sheets::phuO("Mã chữ đỏ: máy TT37 bạn tự đổi (máy mặc định: " +
                                         (m.maGoc.empty() ? std::string("để trống") : m.maGoc) +
                                         "): bấm mũi tên hoặc bấm đúp để đổi máy");
        } else {
            cell = cost_sheets::oChu(m.maTT37, {});
            cell.phu = cost_sheets::phuO("Máy TT37 theo bảng ghép: bấm mũi tên hoặc bấm đúp để "
                                         "đổi máy");
        }
        // The chooser opens on the cell; at a single click where there is no machine yet.
        OPhu hooks = *cell.phu;
        hooks.bam = khoaBamMay(row.ma, row.ten);
        hooks.bamMot = m.may == nullptr;
        cell.phu = phu(std::move(hooks));
        return cell;
    }

    // An editable number: blue when typed; zero shows, so that the formulas read it.
    O input(const DongCaMay& row, std::string_view field, const std::optional<Decimal>& value,
            int places) const
    {
        const bool own = typed(row, field);
        O cell;
        cell.gt = formatNumberOrZero(value, places);
        // A field the user typed that yields no number shows the stored text as it was entered, so
        // the entry stays visible and can be corrected. The number itself is set only when there
        // is one.
        if (value) {
            cell.so = value;
        } else if (own) {
            cell.gt = std::string(giaTriDaSua(duAn_, row.ma, field));
        }
        cell.dd = own ? ghepKieu({phai(), mauChu(kMauXanhDuong)}) : phai();
        cell.khoa = key(row.ma, field);
        cell.phu = cost_sheets::phuO(own ? kGoiYSoSua : std::string_view(), std::nullopt,
                                     khoaSuaCaMay(row.ma, field));
        return cell;
    }

    // The text counterpart of input(): same key, colour and edit hook, but no number is attached,
    // even for the extra fuel factor, which fuelCell() parses by itself.
    O textInput(const DongCaMay& row, std::string_view field, const std::string& text) const
    {
        const bool own = typed(row, field);
        O cell;
        cell.gt = text;
        cell.xuong = true;
        cell.dd = own ? mauChu(kMauXanhDuong) : DinhDang{};
        cell.khoa = key(row.ma, field);
        cell.phu = cost_sheets::phuO(own ? kGoiYSoSua : std::string_view(), std::nullopt,
                                     khoaSuaCaMay(row.ma, field));
        return cell;
    }

    // The fuel cost reads the prices of the fuel summary.
    O fuelCell(const DongCaMay& row) const
    {
        O cell = cost_sheets::oSo(row.cNL, 0, phai());
        cell.khoa = key(row.ma, "cNL");
        if (!row.cNL) {
            return cell;
        }
        // A factor typed for the machine replaces the standard factor of each fuel it burns. Where
        // the typed text gives no number, the factor of the fuel kind applies.
        const std::optional<Decimal> factorTyped =
            typed(row, "heSoNLP") ? numberValue(row.heSoNLP) : std::nullopt;
        std::string formula;
        // Adds one term per fuel, quantity times current price times factor. An item of 10.5 units
        // of kind dien with a factor of 1.05 gives "10,5*{nl.dien.ht}*1,05". The kind must be a
        // known one with a standard factor, since both are dereferenced here.
        for (const MucNhienLieu& item : docNhienLieu(row.nhienLieu)) {
            const LoaiNhienLieu* kind = timLoaiNhienLieu(item.loai);
            const Decimal factor =
                factorTyped ? *factorTyped : *Decimal::fromCanonical(*kind->heSo);
            formula += noi({formula.empty() ? "" : "+", commaNumber(item.soLuong), "*{nl.",
                            item.loai, ".ht}*", commaNumber(factor)});
        }
        cell.ct = {noi({"?", formula})};
        return cell;
    }

    O priceCell(const DongCaMay& row) const
    {
        O cell;
        if (row.gia) {
            // The price counts as applied when the project takes this machine's price from the
            // table and the stored price equals the one computed here. If the two differ, the blue
            // colour and the hint are left out.
            const bool applied =
                giaTuBangCaMay(duAn_, row.ma) &&
                numberValue(json::getIn(duAn_, {"giaThongBao", row.ma}).stringOr()) == row.gia;
            cell = cost_sheets::oSo(row.gia, 0,
                                    applied ? ghepKieu({dam(), phai(), mauChu(kMauXanhDuong)})
                                            : ghepKieu({dam(), phai()}));
            std::string sum;
            for (const auto& [field, part] :
                 std::array<std::pair<std::string_view, const std::optional<Decimal>*>, 5>{
                     {{"cKH", &row.cKH},
                      {"cSC", &row.cSC},
                      {"cK", &row.cK},
                      {"cNL", &row.cNL},
                      {"cNC", &row.cNC}}}) {
                // Parts without a value are skipped, so the sum does not refer to a cost cell that
                // has no amount. The plus sign depends on what was already written, not on the
                // position in the list.
                if (*part) {
                    sum += noi({sum.empty() ? "" : "+", ref(row.ma, field)});
                }
            }
            cell.ct = {noi({"ROUND(", sum, ";0)"})};
            if (applied) {
                cell.phu = cost_sheets::phuO("Đã áp dụng vào giá máy");
            }
        } else {
            cell = cost_sheets::oChu("Thiếu số liệu", ghepKieu({phai(), mauChu(kMauXam)}));
            std::string missing;
            for (const std::string& item : row.thieu) {
                missing += (missing.empty() ? "" : ", ") + item;
            }
            cell.phu = cost_sheets::phuO("Còn thiếu: " + missing);
        }
        // Set for a missing price too, and under caMay. rather than the cm. prefix of the inputs
        // and costs, so the price has a name apart from its parts.
        cell.khoa = noi({"caMay.", row.ma});
        return cell;
    }

    const json::Value& duAn_;
    SheetBuilder& builder_;
};

}  // namespace

// Lists the priced fuels, then the documents the prices come from, then the wage region. Each part
// is added only when its data is present, except the region, which has a text for "not chosen".
std::string dongGiaNhienLieu(const json::Value& duAn, const BangCaMay& bang)
{
    std::string prices;
    for (const LoaiNhienLieu& kind : dsLoaiNhienLieu()) {
        const auto found = bang.giaNL.find(kind.ma);
        // A kind that is absent from the table or has no price is left out of the line.
        if (found == bang.giaNL.end() || !found->second.gia) {
            continue;
        }
        prices += noi({prices.empty() ? "" : "; ", kind.ten, " ",
                       priceText(kind, *found->second.gia), " ", kind.donVi});
    }
    std::string line = "Giá nhiên liệu, năng lượng: " + (prices.empty() ? "chưa có" : prices);
    const NguonNhienLieu& source = bang.nguon;
    // Both are needed, because the text names the price document and the region number.
    if (source.kyXangDau && source.vung) {
        line += noi({" (xăng dầu theo ", source.kyXangDau->vanBan, " hiệu lực ",
                     nhanHieuLuc(source.kyXangDau->ngay), ", Vùng ", std::to_string(*source.vung)});
        // The note on dividing by 1,08 is added unless the project's price method is tcbc.
        if (json::getIn(duAn, {"caMay", "nguonNL", "cachGia"}).stringOr() != "tcbc") {
            line += ", giá TCBC/1,08";
        }
        line += ")";
    }
    if (source.kyDien) {
        line += noi({" (điện theo ", source.kyDien->vanBan, ")"});
    }
    const std::string_view region = json::getIn(duAn, {"luongNC", "maVung"}).stringOr();
    line += noi({". Vùng/Khu vực: ", region.empty() ? "chưa chọn" : region});
    if (!bang.vungLuong.isNull() && !bang.moTaVungLuong.empty()) {
        line += noi({" (", bang.moTaVungLuong, ")"});
    }
    return line + ".";
}

Trang dungTrangTinhGiaCaMay(const json::Value& duAn, const BangCaMay& bang)
{
    SheetBuilder builder{std::span<const double>(kWidths)};
    dongTieuDe(builder, kTieuDeTinhGiaCaMay);
    // Adds one row whose single cell covers the full width and wraps.
    const auto across = [&](std::string text, const DinhDang& style,
                            std::shared_ptr<const OPhu> hooks = nullptr) {
        O cell = cost_sheets::oChu(std::move(text), style);
        cell.gop = builder.soCot() - 1;
        cell.xuong = true;
        cell.phu = std::move(hooks);
        builder.dong({{0, std::move(cell)}});
    };
    across(std::string(kCanCuCaMay), giua());
    across(dongGiaNhienLieu(duAn, bang), dam());
    // Errors stand above the table in red, so they are read before the prices they affect.
    for (const std::string& error : bang.loi) {
        across(error, mauChu(kMauDo));
    }
    dauBangHaiDong(builder, headings());
    Rows rows(duAn, builder);
    for (const DongCaMay& row : bang.dong) {
        rows.machine(row);
    }
    // An empty machine table gets one row saying so, which keeps the header from standing alone.
    if (bang.dong.empty()) {
        O none = cost_sheets::oChu(std::string(kChuaDungMay), nghieng());
        none.gop = builder.soCot() - 1;
        builder.dongBang({{0, std::move(none)}});
    }
    across(std::string(kChuGiaiCaMay), nghieng());
    return builder.ket();
}

}  // namespace velor::sheets
