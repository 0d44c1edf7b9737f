/*
 * Lays out the equipment cost sheet from an already computed summary: title, headings, each cost
 * item followed by its device lines, the total, the amount in words and the signatures. Numbers
 * come from the summary, while amount cells also carry a formula text naming other cells by
 * reference key. Those keys are built by hand in several places, as "tb.<id>.", "tb.k<n>." and
 * "tb.tong.", so a field renamed in one place must be renamed in every formula that uses it.
 */
#include "sheets/chi_phi_tb.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/formula/blank_text.h"
#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/table_header.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

constexpr std::array<double, 11> kWidths = {44, 80, 330, 64, 80, 110, 120, 50, 110, 130, 80};

// Column positions, shared by the order of kWidths and of headings(); moving a column means
// changing all three together.
constexpr int kStt = 0;
constexpr int kMa = 1;
constexpr int kTen = 2;
constexpr int kDonVi = 3;
constexpr int kSoLuong = 4;
constexpr int kDonGia = 5;
constexpr int kTruoc = 6;
constexpr int kThueSuat = 7;
constexpr int kThue = 8;
constexpr int kSau = 9;
constexpr int kKyHieu = 10;

constexpr std::string_view kMauTong = "#1a1ad6";

const std::vector<CotDau>& headings()
{
    static const std::vector<CotDau> columns = {
        {"STT", ""},
        {"Mã thiết bị", ""},
        {"Nội dung chi phí", ""},
        {"Đơn vị", ""},
        {"Số lượng", ""},
        {"Đơn giá trước thuế", ""},
        {"Thành tiền trước thuế", ""},
        {"Thuế VAT", "%"},
        {"Thuế VAT", "Thành tiền"},
        {"Thành tiền sau thuế", ""},
        {"Ký hiệu", ""},
    };
    return columns;
}

// The cell styles of the sheet, built once by styles() and shared by every row. The input style
// adds a background to the right-aligned one, for quantities and prices still to be typed.
struct Styles {
    DinhDang plain;
    DinhDang bold = dam();
    DinhDang centre = giua();
    DinhDang boldCentre = ghepKieu({dam(), giua()});
    DinhDang right = phai();
    DinhDang boldRight = ghepKieu({dam(), phai()});
    DinhDang input = phai().with(KhoaKieu::Nen, kNenHong);
    DinhDang total = ghepKieu({dam(), mauChu(kMauTong)});
    DinhDang totalRight = ghepKieu({dam(), phai(), mauChu(kMauTong)});
};

const Styles& styles()
{
    static const Styles s;
    return s;
}

// A typed cell: its edit key and reference key; the text shown is the value when it has one.
O typedCell(std::string text, const DinhDang& style, std::string key, std::string_view hook,
            std::string_view tip = {})
{
    O cell = cost_sheets::oChu(std::move(text), style);
    cell.khoa = std::move(key);
    cell.phu = cost_sheets::phuO(tip, std::nullopt, hook);
    return cell;
}

O typedNumber(const std::optional<Decimal>& value, std::string_view typed, int places,
              const DinhDang& style, std::string key, std::string_view hook,
              std::string_view tip = {})
{
    O cell;
    // A value is shown formatted and kept exact in the cell; without one the typed text is shown
    // as it is and the cell holds no number.
    if (value) {
        cell.gt = formatNumberOrZero(value, places);
        cell.so = *value;
    } else {
        cell.gt = std::string(typed);
    }
    cell.dd = style;
    cell.khoa = std::move(key);
    cell.phu = cost_sheets::phuO(tip, std::nullopt, hook);
    return cell;
}

// Turns reference keys into a sum: "a" and "b" give "{a}+{b}", and an empty list gives an empty
// text.
std::string joined(const std::vector<std::string>& keys)
{
    std::string out;
    for (const std::string& key : keys) {
        if (!out.empty()) {
            out += '+';
        }
        out += '{';
        out += key;
        out += '}';
    }
    return out;
}

class Writer {
public:
    explicit Writer(SheetBuilder& builder) : builder_(builder) {}

    void line(const DongThietBi& line)
    {
        const Styles& s = styles();
        const std::string base = noi({"tb.", line.id, "."});
        const std::string hook = noi({"tb:", line.id, ":"});
        const auto key = [&](std::string_view field) { return noi({base, field}); };
        const auto edit = [&](std::string_view field) { return noi({hook, field}); };
        // Cells are placed by column index, so the calls below need not follow the column order;
        // the row reaches the sheet only with the last call.
        cost_sheets::HangBang row(builder_);
        row.dat(kStt, cost_sheets::oChu(line.stt, s.centre));
        row.dat(kMa, typedCell(line.ma, s.plain, key("ma"), edit("ma")));
        O name = typedCell(line.ten, s.plain, key("ten"), edit("ten"));
        name.xuong = true;
        row.dat(kTen, std::move(name));
        row.dat(kDonVi, typedCell(line.donVi, s.centre, key("donVi"), edit("donVi")));
        // The background depends on the typed text, not on the number, so it goes as soon as
        // anything is typed.
        row.dat(kSoLuong, typedNumber(line.soLuong, line.soLuongNhap, 4,
                                      isBlankText(line.soLuongNhap) ? s.input : s.right,
                                      key("soLuong"), edit("soLuong")));
        row.dat(kDonGia, typedNumber(line.donGia, line.donGiaNhap, 0,
                                     isBlankText(line.donGiaNhap) ? s.input : s.right,
                                     key("donGia"), edit("donGia")));
        // The rate's edit key ends in "thue" but its reference key in "thueSuat", because "thue"
        // as a reference key is the tax amount. No typed text is passed, so a missing rate shows
        // an empty cell.
        row.dat(kThueSuat, typedNumber(line.thueSuat, {}, 2, s.centre, key("thueSuat"),
                                       edit("thue"), "Thuế suất GTGT (%)"));
        row.dat(kTruoc,
                cost_sheets::oTien(line.tien.truoc, s.right, key("truoc"),
                                   noi({"ROUND({", base, "soLuong}*{", base, "donGia};0)"})));
        // The rate is a percentage: 1000000 before tax at 8 gives 80000 tax, and the next column
        // adds up to 1080000.
        row.dat(kThue,
                cost_sheets::oTien(line.tien.thue, s.right, key("thue"),
                                   noi({"ROUND({", base, "truoc}*{", base, "thueSuat}%;0)"})));
        row.dat(kSau, cost_sheets::oTien(line.tien.sau, s.right, key("sau"),
                                         noi({"{", base, "truoc}+{", base, "thue}"})));
        row.them(builder_, std::nullopt);
    }

    void item(const KhoanThietBi& item)
    {
        const Styles& s = styles();
        const std::string n = std::to_string(item.so);
        const std::string base = noi({"tb.k", n, "."});
        cost_sheets::HangBang row(builder_);
        row.dat(kStt, cost_sheets::oChu(n, s.boldCentre));
        O name = cost_sheets::oChu(std::string(item.ten), s.bold);
        name.xuong = true;
        row.dat(kTen, std::move(name));
        // An item with device lines is the sum of those lines and takes no typing. Its rate column
        // stays empty, as each line carries its own rate.
        if (item.coDong) {
            // Pre-tax, tax and after-tax keys, in that order, one entry per device line; they must
            // match the keys that line() gives its cells.
            std::array<std::vector<std::string>, 3> parts;
            for (const DongThietBi& line : item.dong) {
                parts[0].push_back(noi({"tb.", line.id, ".truoc"}));
                parts[1].push_back(noi({"tb.", line.id, ".thue"}));
                parts[2].push_back(noi({"tb.", line.id, ".sau"}));
            }
            row.dat(kTruoc, cost_sheets::oTien(item.tien.truoc, s.boldRight, base + "truoc",
                                               joined(parts[0])));
            row.dat(kThue, cost_sheets::oTien(item.tien.thue, s.boldRight, base + "thue",
                                              joined(parts[1])));
            row.dat(kSau,
                    cost_sheets::oTien(item.tien.sau, s.boldRight, base + "sau", joined(parts[2])));
        } else {
            const std::string hook = noi({"khoan:", n, ":"});
            // A value not typed stays blank: these items are there only when the project has them.
            O truoc = typedNumber(item.tien.truoc, item.truocNhap, 0, s.boldRight, base + "truoc",
                                  hook + "truoc", "Gõ giá trị trước thuế");
            if (isBlankText(item.truocNhap)) {
                // Text and number are both cleared so that no zero appears, while the keys stay,
                // leaving the cell open to typing and reachable by the tax formula.
                truoc.gt.clear();
                truoc.so = std::nullopt;
            }
            row.dat(kTruoc, std::move(truoc));
            row.dat(kThueSuat, typedNumber(item.thueSuat, {}, 2, s.centre, base + "thueSuat",
                                           hook + "thue", "Thuế suất GTGT (%)"));
            row.dat(kThue,
                    cost_sheets::oTien(item.tien.thue, s.right, base + "thue",
                                       noi({"ROUND({", base, "truoc}*{", base, "thueSuat}%;0)"})));
            row.dat(kSau, cost_sheets::oTien(item.tien.sau, s.right, base + "sau",
                                             noi({"{", base, "truoc}+{", base, "thue}"})));
        }
        // The item's row goes in before its device lines, so its sums name cells of rows that are
        // added afterwards.
        row.them(builder_, std::nullopt);
        for (const DongThietBi& line : item.dong) {
            this->line(line);
        }
    }

private:
    // Not owned; the builder must outlive the writer.
    SheetBuilder& builder_;
};

}  // namespace

Trang trangChiPhiThietBi(const json::Value& duAn, const TongHopThietBi& tongHop)
{
    const Styles& s = styles();
    SheetBuilder builder{std::span<const double>(kWidths)};
    dongTieuDe(builder, kTieuDeChiPhiTb);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    dauBangHaiDong(builder, headings());

    Writer writer(builder);
    std::array<std::vector<std::string>, 3> parts;
    // The total adds item rows only. Device lines are already inside their item's sum, so adding
    // their keys here as well would count them twice.
    for (const KhoanThietBi& item : tongHop.khoan) {
        writer.item(item);
        const std::string n = std::to_string(item.so);
        parts[0].push_back(noi({"tb.k", n, ".truoc"}));
        parts[1].push_back(noi({"tb.k", n, ".thue"}));
        parts[2].push_back(noi({"tb.k", n, ".sau"}));
    }
    // With items 1 and 2 the pre-tax formula reads "{tb.k1.truoc}+{tb.k2.truoc}"; the number shown
    // is the summary's own total.
    builder.dongBang({{kTen, cost_sheets::oChu("TỔNG CỘNG", s.total)},
                      {kTruoc, cost_sheets::oTien(tongHop.tong.truoc, s.totalRight, "tb.tong.truoc",
                                                  joined(parts[0]))},
                      {kThue, cost_sheets::oTien(tongHop.tong.thue, s.totalRight, "tb.tong.thue",
                                                 joined(parts[1]))},
                      {kSau, cost_sheets::oTien(tongHop.tong.sau, s.totalRight, "tb.tong.sau",
                                                joined(parts[2]))},
                      {kKyHieu, cost_sheets::oChu("Gtb", s.total.merged(giua()))}});
    O words = cost_sheets::oChu(noi({"Bằng chữ: ", tongHop.bangChu}),
                                ghepKieu({dam(), nghieng(), giua()}));
    words.gop = kSau;
    words.xuong = true;
    words.lienKet = true;
    builder.dongBang({{0, std::move(words)}});
    // The signature block is worked out from the page's columns and has to be set before ket()
    // hands the page over.
    builder.trang().kyMacDinh =
        cost_sheets::kyHaiNguoi(builder.trang().cot, duAn.get("thongTin"), {kTen, 1}, {kThue, 3});
    return builder.ket();
}

// Computes the summary from the document first; a caller that already holds one can use
// trangChiPhiThietBi directly.
Trang dungTrangChiPhiThietBi(const json::Value& duAn)
{
    return trangChiPhiThietBi(duAn, *tongHopThietBiCuaDuAn(duAn));
}

}  // namespace velor::sheets
