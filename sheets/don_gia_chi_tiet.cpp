/*
 * Turns the unit price lines of one work item into a page with a row per line, where computed
 * cells carry both their value and a formula over cell keys. Dung handles the lines in order and
 * remembers what later rows need: a task line sets the id used in keys, a group line records its
 * group and looks ahead for its formula, and resource lines collect the amounts that percentage
 * lines multiply. The cost lines then sum the groups recorded, so they must follow the groups of
 * their task. Both public functions end in lapTrang, one from lines given, the other from a
 * computed result with rows of an earlier build at hand.
 */
#include "sheets/don_gia_chi_tiet.h"

#include <array>
#include <map>
#include <string>

#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/don_gia_build_up.h"
#include "sheets/row_reuse.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

using cost_sheets::Cot;

constexpr std::array<Cot, 9> kColumns = {{
    {"STT", 44},
    {"Mã hiệu đơn giá", 96},
    {"Mã hiệu VL, NC, M", 96},
    {"Tên công tác", 380},
    {"Đơn vị", 84},
    {"Định mức", 84},
    {"Đơn giá", 100},
    {"Hệ số", 56},
    {"Thành tiền", 110},
}};

// Indices into kColumns, to be changed together with its order. The first column has no name here
// and is written as 0.
constexpr int kMaDonGia = 1;
constexpr int kMaVatTu = 2;
constexpr int kTen = 3;
constexpr int kDonVi = 4;
constexpr int kDinhMuc = 5;
constexpr int kDonGia = 6;
constexpr int kHeSo = 7;
constexpr int kThanhTien = 8;

constexpr std::string_view kMaKhongCo = " (mã không có trong định mức)";
constexpr std::string_view kGoiYCapPhoi = "Số lượng cho 1 đơn vị vữa (cấp phối PL7)";
constexpr std::string_view kTrong = "Hạng mục chưa có công tác.";
// Runs in step with kGoiYGia: entry g of both makes the price tooltip of cost group g. Entry 0,
// the materials, also serves the mix components.
constexpr std::array<std::string_view, 3> kBangGia = {"vat-lieu", "nhan-cong", "may-thi-cong"};
constexpr std::array<std::string_view, 3> kGoiYGia = {
    "Lấy từ bảng Tổng hợp vật liệu (giá thông báo / giá hiện tại); sửa giá ở bảng đó",
    "Lấy từ bảng Tổng hợp nhân công (giá thông báo / giá hiện tại); sửa giá ở bảng đó",
    "Lấy từ bảng Tổng hợp máy thi công (giá thông báo / giá hiện tại); sửa giá ở bảng đó",
};

// The styles are combined once per Dung and then shared by its rows, so no row has to merge styles
// again.
struct Kieu {
    DinhDang tron;
    DinhDang giuaK = giua();
    DinhDang phaiK = phai();
    DinhDang damK = dam();
    DinhDang damGiua = ghepKieu({dam(), giua()});
    DinhDang damPhai = ghepKieu({dam(), phai()});
    DinhDang damNghieng = ghepKieu({dam(), nghieng()});
    DinhDang damDo = ghepKieu({dam(), mauChu(kMauDo)});
    DinhDang xanh = mauChu(kMauXanhLa);
    DinhDang xanhGiua = ghepKieu({mauChu(kMauXanhLa), giua()});
    DinhDang xanhPhai = ghepKieu({mauChu(kMauXanhLa), phai()});
};

// Names a cell of a resource, component or group line. Id "7" with field "muc" gives ct.7.muc,
// which formulas quote in braces, so a field renamed here must be renamed in those texts too.
KhoaO ctKey(std::string_view id, std::string_view field)
{
    return KhoaO::ghep({"ct.", id, ".", field});
}

KhoaO cpKey(std::string_view task, std::string_view field)
{
    return KhoaO::ghep({"cp.", task, ".", field});
}

// Changes only the bytes A to Z; the bytes of multi-byte UTF-8 letters stay as they are.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Writes one row per call of line(). The calls must follow the order of the lines, because group,
// resource and cost rows use state left by the rows before them.
class Dung {
public:
    // Keeps a reference to `lines`, which must outlive this object. The tooltips are made here
    // once, so that many cells can share one object through its pointer.
    Dung(const json::Value& hangMuc, const std::vector<DongDonGia>& lines, SheetBuilder& builder)
        : lines_(lines), add_(builder, hangMuc.get("id").stringOr()),
          tipCapPhoi_(cost_sheets::phuO(kGoiYCapPhoi))
    {
        for (std::size_t g = 0; g < 3; ++g) {
            priceTip_[g] = cost_sheets::phuO(kGoiYGia[g], Nguon{std::string(kBangGia[g]), {}, {}});
        }
        componentPrice_ = cost_sheets::phuO({}, Nguon{std::string(kBangGia[0]), {}, {}});
    }

    // Appends the row of line k.
    void line(std::size_t k)
    {
        const DongDonGia& d = lines_[k];
        switch (d.loai) {
        case LoaiDongDonGia::Nhom:
            heading(d);
            break;
        case LoaiDongDonGia::CongTac:
            task(d);
            break;
        case LoaiDongDonGia::NhomVT:
            group(k);
            break;
        case LoaiDongDonGia::VatTu:
            resource(k);
            break;
        case LoaiDongDonGia::CapPhoi:
            component(d);
            break;
        case LoaiDongDonGia::ChiPhi:
            cost(d);
            break;
        }
    }

private:
    void heading(const DongDonGia& d)
    {
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[0], d.stt, k_.giuaK);
        cost_sheets::datChu(row[kMaDonGia], d.ma, k_.tron);
        cost_sheets::datChu(row[kTen], d.ten, k_.damK).xuong = true;
        add_(row, d.id);
    }

    void task(const DongDonGia& d)
    {
        // The group and cost rows below build their keys from this id, and the direct cost sums
        // only the groups recorded after this point.
        task_ = d.id;
        groupsShown_.clear();
        cost_sheets::HangBang row = add_.hang();
        const auto linked = [&](int column, std::string text, const DinhDang& style,
                                std::string_view field) -> O& {
            O& cell = cost_sheets::datChu(row[column], std::move(text), style);
            cell.ct = DanhSachCongThuc::ghep({"?{o.", d.id, ".", field, "}"});
            return cell;
        };
        linked(0, d.stt, k_.giuaK, "stt");
        linked(kMaDonGia, d.ma, k_.tron, "ma");
        // An unknown code changes only the text and the style: the name gets the suffix and turns
        // red. The reference stays the same as for a known code.
        O& name = d.khongCoMa ? linked(kTen, noi({d.ten, kMaKhongCo}), k_.damDo, "ten")
                              : linked(kTen, d.ten, k_.damK, "ten");
        name.xuong = true;
        linked(kDonVi, d.donVi, k_.giuaK, "donVi");
        add_(row, d.id);
    }

    // The resource lines of the group starting after `header`: those up to the next header.
    std::size_t groupEnd(std::size_t header) const
    {
        std::size_t end = header + 1;
        // Component lines must not end the scan, since they sit between the resources. The result
        // is one past the last line: a header at 4, a resource at 5, a component at 6 and a cost
        // line at 7 give 7.
        while (end < lines_.size() && (lines_[end].loai == LoaiDongDonGia::VatTu ||
                                       lines_[end].loai == LoaiDongDonGia::CapPhoi)) {
            ++end;
        }
        return end;
    }

    // Looks ahead over its lines to write the unit price. Resources a and b, a percentage line p
    // and a coefficient other than 1 on group g give
    // ROUND(({ct.a.muc}*{ct.a.gia}+{ct.b.muc}*{ct.b.gia})*(1+{ct.p.muc})*{ct.g.heSo};0). The
    // products enter unrounded, so the result can differ slightly from the sum of the rounded
    // amounts shown below: two products of 0.4 show as 0 each but total 1.
    void group(std::size_t at)
    {
        const DongDonGia& d = lines_[at];
        groupsShown_.push_back(d.nhom);
        const bool one = d.heSo == Decimal(1);
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kTen], std::string(cost_sheets::tenNhom(d.nhom)), k_.damNghieng);
        O& coefficient = row[kHeSo];
        // A coefficient of 1 is left blank and out of the formula, yet the cell still gets its key
        // below.
        if (!one) {
            cost_sheets::datSo(coefficient, d.heSo, 4, k_.giuaK);
        }
        coefficient.lienKet = true;
        coefficient.khoa = ctKey(d.id, "heSo");
        O& price = cost_sheets::datSo(row[kThanhTien], d.tien, 0, k_.damPhai);
        price.khoa = KhoaO::ghep({"dg.", task_, ".", d.nhom});
        std::string& formula = scratch_;
        formula.clear();
        std::string& percentages = scratch2_;
        percentages.clear();
        for (std::size_t k = at + 1, end = groupEnd(at); k < end; ++k) {
            const DongDonGia& line = lines_[k];
            // Components are skipped because their amounts already make up the price of the
            // resource above them; adding them here would count them twice.
            if (line.loai != LoaiDongDonGia::VatTu) {
                continue;
            }
            // Percentages are gathered apart because they multiply the whole sum, wherever they
            // stand among the lines.
            if (line.phanTram) {
                append(percentages, {"+{ct.", line.id, ".muc}"});
            } else {
                append(formula, {formula.empty() ? "ROUND((" : "+", "{ct.", line.id, ".muc}*{ct.",
                                 line.id, ".gia}"});
            }
        }
        // A group with no plain resource line has nothing to multiply, so its price stays a value
        // without a formula.
        if (!formula.empty()) {
            formula += ')';
            if (!percentages.empty()) {
                append(formula, {"*(1", percentages, ")"});
            }
            if (!one) {
                append(formula, {"*{ct.", d.id, ".heSo}"});
            }
            formula += ";0)";
            price.ct = {formula};
        }
        add_(row, d.id);
        // Percentage lines refer to amounts of their own group only, so the next group starts with
        // none.
        amountsAbove_.clear();
    }

    void resource(std::size_t at)
    {
        const DongDonGia& d = lines_[at];
        // The group number indexes priceTip_, so it has to be below 3.
        const std::size_t g = cost_sheets::chiSoNhom(d.nhom);
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kMaVatTu], d.ma, k_.tron);
        cost_sheets::datChu(row[kTen], noi({"- ", d.ten}), k_.tron).xuong = true;
        cost_sheets::datChu(row[kDonVi], d.donVi, k_.giuaK);
        cost_sheets::datMuc(row[kDinhMuc], d.muc, d.phanTram, k_.phaiK).khoa = ctKey(d.id, "muc");
        O& amount = cost_sheets::datSo(row[kThanhTien], d.thanhTien, 0, k_.phaiK);
        amount.khoa = ctKey(d.id, "tien");
        // A percentage line has no price. Its amount is its rate times the sum of the plain
        // amounts above it in the group, and other percentage lines are not in that sum. With no
        // plain amount above, it gets no formula.
        if (d.phanTram) {
            if (!amountsAbove_.empty()) {
                amount.ct =
                    DanhSachCongThuc::ghep({"ROUND((", amountsAbove_, ")*{ct.", d.id, ".muc};0)"});
            }
        } else {
            O& price = cost_sheets::datSo(row[kDonGia], d.gia, 0, k_.phaiK);
            price.khoa = ctKey(d.id, "gia");
            price.phu = priceTip_[g];
            std::size_t last = at;
            while (last + 1 < lines_.size() && lines_[last + 1].loai == LoaiDongDonGia::CapPhoi) {
                ++last;
            }
            price.ct = last > at
                           ? DanhSachCongThuc::ghep({"SUM({ct.", lines_[at + 1].id, ".tien}:{ct.",
                                                     lines_[last].id, ".tien})"})
                           : DanhSachCongThuc::ghep({"{gia.", d.nhom, ".", d.ma, "}"});
            amount.ct =
                DanhSachCongThuc::ghep({"ROUND({ct.", d.id, ".muc}*{ct.", d.id, ".gia};0)"});
            append(amountsAbove_, {amountsAbove_.empty() ? "" : "+", "{ct.", d.id, ".tien}"});
        }
        add_(row, d.id);
    }

    // A component is always priced as a material, hence the fixed VL in the reference. Its amount
    // feeds the range sum in the price of the resource above.
    void component(const DongDonGia& d)
    {
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kMaVatTu], d.ma, k_.xanh);
        cost_sheets::datChu(row[kTen], noi({"    + ", d.ten}), k_.xanh).xuong = true;
        cost_sheets::datChu(row[kDonVi], d.donVi, k_.xanhGiua);
        O& rate = cost_sheets::datMuc(row[kDinhMuc], d.muc, false, k_.xanhPhai);
        rate.khoa = ctKey(d.id, "muc");
        rate.phu = tipCapPhoi_;
        O& price = cost_sheets::datSo(row[kDonGia], d.gia, 0, k_.xanhPhai);
        price.khoa = ctKey(d.id, "gia");
        price.phu = componentPrice_;
        price.ct = DanhSachCongThuc::ghep({"{gia.VL.", d.ma, "}"});
        O& amount = cost_sheets::datSo(row[kThanhTien], d.thanhTien, 0, k_.xanhPhai);
        amount.khoa = ctKey(d.id, "tien");
        amount.ct = DanhSachCongThuc::ghep({"ROUND({ct.", d.id, ".muc}*{ct.", d.id, ".gia};0)"});
        add_(row, d.id);
    }

    void cost(const DongDonGia& d)
    {
        const std::string_view symbol = d.kyHieu;
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kTen], d.ten, d.dam ? k_.damK : k_.tron).xuong = true;
        cost_sheets::datChu(row[kDonVi], std::string(symbol), d.dam ? k_.damGiua : k_.giuaK);
        O& amount = cost_sheets::datSo(row[kThanhTien], d.tien, 0, d.dam ? k_.damPhai : k_.phaiK);
        // The total line has an empty symbol; TC stands in so that its key does not end in an
        // empty field.
        amount.khoa = cpKey(task_, symbol.empty() ? "TC" : symbol);
        if (symbol == "T") {
            // The direct cost is the task's material + labour + machine unit price, the value
            // the changed-value marks follow under the task's id.
            datDau(amount, task_);
            std::string& sum = scratch_;
            sum.clear();
            for (const std::string& g : groupsShown_) {
                append(sum, {sum.empty() ? "ROUND(" : "+", "{dg.", task_, ".", g, "}"});
            }
            // Groups VL and NC give ROUND({dg.t.VL}+{dg.t.NC};0) for task t. A task without group
            // rows keeps the plain value.
            if (!sum.empty()) {
                sum += ";0)";
                amount.ct = {sum};
            }
        } else if (congThucDongChiPhi(symbol, task_, scratch_)) {
            amount.ct = {scratch_};
        }
        // The cell key names the task, while the edit key inside the hook names only the symbol;
        // that is why one hook can be shared by all tasks.
        if (!d.tyLe.empty()) {
            const RateCell& shown = rateCell(symbol, d.tyLe);
            O& rate = row[kDinhMuc];
            rate.gt = shown.text;
            rate.so = shown.so;
            rate.dd = d.dam ? k_.damPhai : k_.phaiK;
            rate.lienKet = true;
            rate.khoa = KhoaO::ghep({"cp.", task_, ".ty", symbol});
            rate.phu = shown.hook;
        }
        add_(row, d.id);
    }

    // The pieces must not view into `out`, because its storage may move as it grows.
    static void append(std::string& out, std::initializer_list<std::string_view> pieces)
    {
        for (const std::string_view piece : pieces) {
            out += piece;
        }
    }

    // What a rate cell of a symbol shows: the same few rates on every task of the item, so they are
    // written once, with the tooltip and edit key.
    struct RateCell {
        bool written = false;
        std::string tyLe;
        std::string text;
        SoCuaO so;
        std::shared_ptr<const OPhu> hook;
    };

    // The tooltip is made once per symbol, the text and number again only when the rate differs
    // from the last one. The reference returned stays valid, as map entries do not move, but a
    // later call for the same symbol may rewrite its contents.
    const RateCell& rateCell(std::string_view symbol, std::string_view tyLe)
    {
        auto found = rateCells_.find(symbol);
        if (found == rateCells_.end()) {
            RateCell cell;
            cell.hook = cost_sheets::phuO(noi({"Tỷ lệ ", symbol, " (%), gõ số để sửa"}),
                                          std::nullopt, noi({"tyLe:", lowerAscii(symbol)}));
            found = rateCells_.emplace(std::string(symbol), std::move(cell)).first;
        }
        RateCell& cell = found->second;
        if (!cell.written || cell.tyLe != tyLe) {
            cell.written = true;
            cell.tyLe = std::string(tyLe);
            cell.text = noi({percentText(tyLe), "%"});
            // Rate text that is not in canonical form is still shown but gives the cell no number.
            cell.so = isCanonical(tyLe) ? SoCuaO(canonicalOr(tyLe, Decimal())) : SoCuaO();
        }
        return cell;
    }

    std::map<std::string, RateCell, std::less<>> rateCells_;
    const std::vector<DongDonGia>& lines_;
    cost_sheets::ThemDong add_;
    Kieu k_;
    std::shared_ptr<const OPhu> tipCapPhoi_;
    std::array<std::shared_ptr<const OPhu>, 3> priceTip_;
    std::shared_ptr<const OPhu> componentPrice_;
    std::string task_;
    std::vector<std::string> groupsShown_;
    std::string scratch_;  // formula texts being written, kept to reuse their storage
    std::string scratch2_;
    std::string amountsAbove_;  // the amount references of the group's non-percentage lines so far
};

// A block can be built without the ones before it: a task line resets the task id and the groups,
// and a group line resets the amounts. A line kind that starts a block must not rely on earlier
// state.
bool startsBlock(const DongDonGia& line)
{
    return line.loai == LoaiDongDonGia::CongTac || line.loai == LoaiDongDonGia::Nhom;
}

// The page, reusing the rows of `previous` for unchanged tasks; `built` receives the line rows.
Trang lapTrang(const json::Value& duAn, const json::Value& hangMuc,
               const std::vector<DongDonGia>& lines, const DongDaLap<DongDonGia>* previous,
               std::vector<DongPtr>* built)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    cost_sheets::dauTrang(builder, kTieuDeDonGiaChiTiet, duAn, hangMuc);
    cost_sheets::dongTenCot(builder, kColumns);
    // An item without lines gets the headings and one note. This returns before `built` is
    // written, so the caller's vector stays as it was.
    if (lines.empty()) {
        builder.dongBang({{kTen, cost_sheets::oChu(std::string(kTrong), nghieng())}});
        return builder.ket();
    }
    builder.trang().dong.reserve(builder.soDong() + lines.size());
    Dung build(hangMuc, lines, builder);
    std::vector<DongPtr> rows =
        lapTheoKhoi(lines, previous, builder, startsBlock, [&](std::size_t k) { build.line(k); });
    if (built != nullptr) {
        *built = std::move(rows);
    }
    return builder.ket();
}

BoNhoDong<DongDonGia>& builtRows()
{
    return boNhoDongChung<DongDonGia>();
}

}  // namespace

Trang trangDonGiaChiTiet(const json::Value& duAn, const json::Value& hangMuc,
                         const std::vector<DongDonGia>& lines)
{
    // With no previous rows and nowhere to store new ones, this builds the whole page afresh.
    return lapTrang(duAn, hangMuc, lines, nullptr, nullptr);
}

Trang dungTrangDonGiaChiTiet(const json::Value& duAn, const json::Value& hangMuc,
                             const std::shared_ptr<const KetQuaHangMuc>& ketQua, const TraMa& traMa)
{
    // Stands in for a missing "dong" array, so such an item has no lines. Being static, it can be
    // used by reference like the real array, without a copy.
    static const json::Array noRows;
    const json::Array* rows = hangMuc.get("dong").asArray();
    return dungVoiDongCu(builtRows(),
                         lapDongDonGia(rows != nullptr ? *rows : noRows, ketQua, duAn, traMa),
                         std::string(hangMuc.get("id").stringOr()),
                         [&](const std::vector<DongDonGia>& lines,
                             const DongDaLap<DongDonGia>* previous, std::vector<DongPtr>* built) {
                             return lapTrang(duAn, hangMuc, lines, previous, built);
                         });
}

}  // namespace velor::sheets
