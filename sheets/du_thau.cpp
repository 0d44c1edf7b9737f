/*
 * Lays out the bid price page: title, project and package, one row per bid line, then the total,
 * the rounded total and its words. The figures come ready from GiaDuThau; beside them the cells
 * carry link formulas and the keys by which other formulas find them. The writer chooses the row
 * layout by the kind of line and remembers the first and last task, so the lines must be written
 * before the total, whose formula spans those two.
 */
#include "sheets/du_thau.h"

#include <array>
#include <optional>
#include <string>

#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

using cost_sheets::Cot;

constexpr std::array<Cot, 7> kColumns = {{
    {"STT", 44},
    {"Mã hiệu", 80},
    {"Tên công tác", 350},
    {"Đơn vị", 80},
    {"Khối lượng", 92},
    {"Đơn giá", 100},
    {"Thành tiền", 140},
}};

// Positions in kColumns; a column moved or added there must be moved here too, or values land
// under the wrong heading.
constexpr int kStt = 0;
constexpr int kMa = 1;
constexpr int kTen = 2;
constexpr int kDonVi = 3;
constexpr int kKhoiLuong = 4;
constexpr int kDonGia = 5;
constexpr int kThanhTien = 6;

constexpr std::string_view kMauDienGiai = "#5f6b7a";

struct Styles {
    DinhDang plain;
    DinhDang bold = dam();
    DinhDang boldItalic = ghepKieu({dam(), nghieng()});
    DinhDang centre = giua();
    DinhDang right = phai();
    DinhDang boldRight = ghepKieu({dam(), phai()});
    DinhDang measurement = ghepKieu({nghieng(), mauChu(kMauDienGiai)});
    DinhDang measurementRight = ghepKieu({nghieng(), mauChu(kMauDienGiai), phai()});
    DinhDang words = ghepKieu({dam(), nghieng(), giua()});
};

// Built on the first call and then shared, so the rows do not merge the styles again.
const Styles& styles()
{
    static const Styles s;
    return s;
}

// key("a", "kl") gives "dt.a.kl". Formulas put the same text in braces to refer to the cell, so
// the two spellings must stay equal.
std::string key(std::string_view id, std::string_view field)
{
    return noi({"dt.", id, ".", field});
}

// The row's cell in the worksheet, where the sheet's own copy of it comes from.
void linked(O& cell, std::string_view id, std::string_view field)
{
    cell.ct = DanhSachCongThuc::ghep({"?{o.", id, ".", field, "}"});
}

class Writer {
public:
    Writer(SheetBuilder& builder, std::string_view hmId, bool dienGiai)
        : builder_(builder), add_(builder, hmId), dienGiai_(dienGiai)
    {
    }

    // Measurement lines are skipped unless asked for. The amounts and the total do not depend on
    // them.
    void line(const DongDuThau& l)
    {
        switch (l.loai) {
        case LoaiDongDuThau::Nhom:
            heading(l);
            break;
        case LoaiDongDuThau::DienGiai:
            if (dienGiai_) {
                measurement(l);
            }
            break;
        case LoaiDongDuThau::CongTac:
            task(l);
            break;
        }
    }

    const std::string& firstTask() const { return first_; }
    const std::string& lastTask() const { return last_; }

private:
    void heading(const DongDuThau& l)
    {
        const Styles& s = styles();
        cost_sheets::HangBang row = add_.hang();
        O& name = cost_sheets::datChu(row[kTen], l.ten, l.nhanh ? s.boldItalic : s.bold);
        name.xuong = true;
        linked(name, l.id, "ten");
        add_(row, l.id);
    }

    // Sets no cell key and no formula, so showing or hiding these rows leaves the links of the
    // sheet as they were.
    void measurement(const DongDuThau& l)
    {
        const Styles& s = styles();
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kTen], l.ten, s.measurement).xuong = true;
        cost_sheets::datSo(row[kKhoiLuong], l.kl, 4, s.measurementRight);
        add_(row, l.id);
    }

    void task(const DongDuThau& l)
    {
        const Styles& s = styles();
        // The first id is kept once while the last is overwritten by each task; with a single task
        // both are the same and the total's range is one cell.
        if (first_.empty()) {
            first_ = l.id;
        }
        last_ = l.id;
        cost_sheets::HangBang row = add_.hang();
        linked(cost_sheets::datChu(row[kStt], l.stt, s.centre), l.id, "stt");
        linked(cost_sheets::datChu(row[kMa], l.ma, s.plain), l.id, "ma");
        O& name = cost_sheets::datChu(row[kTen], l.ten, s.plain);
        name.xuong = true;
        linked(name, l.id, "ten");
        linked(cost_sheets::datChu(row[kDonVi], l.donVi, s.centre), l.id, "donVi");
        O& quantity = cost_sheets::datSo(row[kKhoiLuong], l.kl, 4, s.right);
        quantity.khoa = key(l.id, "kl");
        // The quantity links to the worksheet and the unit price to the price analysis, but the
        // amount multiplies this sheet's own two cells. A quantity of 2.3 at 1001 gives 2302.3,
        // rounded to 2302.
        quantity.ct = DanhSachCongThuc::ghep({"{o.", l.id, ".kl}"});
        O& price = cost_sheets::datSo(row[kDonGia], l.donGia, 0, s.right);
        price.khoa = key(l.id, "gia");
        price.ct = DanhSachCongThuc::ghep({"{cp.", l.id, ".TC}"});
        O& amount = cost_sheets::datSo(row[kThanhTien], l.thanhTien, 0, s.right);
        amount.khoa = key(l.id, "tien");
        amount.ct = DanhSachCongThuc::ghep({"ROUND({dt.", l.id, ".kl}*{dt.", l.id, ".gia};0)"});
        add_(row, l.id);
    }

    SheetBuilder& builder_;
    cost_sheets::ThemDong add_;
    bool dienGiai_;
    std::string first_;
    std::string last_;
};

// Trims the text, so a member holding only blanks counts as empty and the callers' fallbacks
// apply.
std::string field(const json::Value& record, std::string_view name)
{
    return std::string(trimBlanks(record.get(name).stringOr()));
}

}  // namespace

Trang trangDuThau(const json::Value& duAn, const json::Value& hangMuc, const GiaDuThau& bid,
                  bool dienGiai)
{
    const Styles& s = styles();
    const json::Value& thongTin = duAn.get("thongTin");
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    dongTieuDe(builder, kTieuDeDuThau);
    const std::string project = field(thongTin, "tenDuAn");
    // The project name in `thongTin` wins; without one the document's own `ten` is shown.
    dongNhan(builder, "Dự án", project.empty() ? field(duAn, "ten") : project);
    const std::string package = field(thongTin, "goiThau");
    dongNhan(builder, "Gói thầu", package.empty() ? std::string("……") : package);
    builder.trong();
    cost_sheets::dongTenCot(builder, kColumns);

    Writer writer(builder, hangMuc.get("id").stringOr(), dienGiai);
    // The 3 stands for the total, rounded and words rows. Skipped measurement lines only make the
    // reservation larger than needed.
    builder.trang().dong.reserve(builder.soDong() + bid.dong.size() + 3);
    for (const DongDuThau& l : bid.dong) {
        writer.line(l);
    }
    O total = cost_sheets::oSo(bid.tongCong, 0, s.boldRight);
    total.khoa = "dt.tong";
    // Without a task there is no range to sum, and the total keeps its value with no formula. With
    // tasks "a" to "c" the formula is "SUM({dt.a.tien}:{dt.c.tien})"; headings and measurements in
    // between have no amount.
    if (!writer.firstTask().empty()) {
        total.ct = DanhSachCongThuc::ghep({"SUM(", "{", key(writer.firstTask(), "tien"), "}:{",
                                           key(writer.lastTask(), "tien"), "})"});
    }
    builder.dongBang(
        {{kTen, cost_sheets::oChu("Tổng cộng", s.bold)}, {kThanhTien, std::move(total)}});
    // Rounds to thousands through the key of the total cell above: 1234567 becomes 1235000.
    builder.dongBang({{kTen, cost_sheets::oChu("Làm tròn", s.bold)},
                      {kThanhTien, cost_sheets::oTien(bid.lamTron, s.boldRight, "dt.lamTron",
                                                      "ROUND({dt.tong};-3)")}});
    // A rounded total of zero is shown as not priced yet instead of being spelled out.
    O words = cost_sheets::oChu(
        noi({"Bằng chữ: ", bid.lamTron.isZero() ? std::string("(chưa có giá)") : bid.bangChu}),
        s.words);
    words.gop = kThanhTien;
    words.xuong = true;
    words.lienKet = true;
    builder.dongBang({{0, std::move(words)}});
    builder.trang().kyMacDinh =
        cost_sheets::kyMotNguoi(builder.trang().cot, thongTin, kKyNhaThau, {kDonVi, 4});
    return builder.ket();
}

std::string chenhDuToanThanh(const GiaDuThau& bid)
{
    return noi({kNhanChenhDuToan, formatNumberOrZero(bid.chenhDuToan, 0)});
}

Trang dungTrangDuThau(const json::Value& duAn, const json::Value& hangMuc, const TraMa& traMa,
                      bool dienGiai)
{
    return trangDuThau(duAn, hangMuc, *giaDuThauHangMuc(duAn, hangMuc, traMa), dienGiai);
}

}  // namespace velor::sheets
