/*
 * Lays out the two covers and the explanatory note as rows written from top to bottom, so the
 * order of the calls is the order on the page. The sheets share helpers for merged text rows, the
 * project lines and the estimate value, and differ in the flags and row counts they pass. Blank
 * rows on the covers are counted against the letterhead, and on the outer cover also against the
 * optional lines, to keep what follows at a steady place. Signature blocks are set as page
 * defaults after the rows.
 */
#include "sheets/ho_so.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "core/costs/can_cu_thuyet_minh.h"
#include "core/costs/thong_tin.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/number/blanks.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

constexpr std::array<double, 8> kCotBia = {40, 150, 100, 100, 100, 100, 100, 100};
constexpr std::array<double, 8> kCotThuyetMinh = {30, 130, 130, 130, 130, 130, 130, 130};
constexpr int kCuoi = 7;  // the last column of the three sheets
// Unit for the signature distances below: 2 lines make 52 and 4 lines make 104.
constexpr int kLine = 26;

// Only an empty text is replaced; one made of blanks would pass as filled, which is why the name
// and the place are trimmed before they come here.
std::string orDots(std::string text)
{
    return text.empty() ? std::string(kChoTrong) : text;
}

// A text across every column.
void dongGop(SheetBuilder& builder, std::string text, const DinhDang& style, bool wraps = false,
             std::optional<int> height = std::nullopt)
{
    O cell;
    cell.gt = std::move(text);
    cell.dd = style;
    // The number counts the further columns merged in, so 7 from column 0 covers all eight.
    cell.gop = kCuoi;
    cell.xuong = wraps;
    builder.dong({{0, std::move(cell)}}, height);
}

void tieuDeBia(SheetBuilder& builder, const json::Value& duAn)
{
    dongGop(builder, std::string(nhanHoSo(laThamTra(duAn)).tieuDeBia),
            ghepKieu({dam(), giua(), coChu("28")}), false, 48);
}

// The letterhead and the empty rows below it, `rows` counted with it (at least one empty row).
void dauBia(SheetBuilder& builder, const json::Value& duAn, int rows)
{
    const int head = dauHoSo(builder, duAn.get("thongTin"));
    // With 5 rows asked for and 3 used by the letterhead, 2 blank ones follow; a letterhead of 5
    // or more rows still gets one.
    builder.trong(std::max(1, rows - head));
}

// The project lines of the covers; returns how many of the optional lines were shown.
struct DongDuAn {
    bool goiThau = false;  // the outer cover shows the package
    bool hangMuc = false;  // the inner cover may show the work items
};

// Counts just the project and package lines, which are left out when empty, so the caller can take
// them off its blank rows. The work-item line is not counted although it can be absent too. The
// remaining lines are written in any case, with dots for a missing value.
int dongDuAn(SheetBuilder& builder, const json::Value& duAn, DongDuAn which)
{
    const auto field = [&duAn](std::string_view key) { return truongThongTin(duAn, key); };
    int optional = 0;
    if (const std::string project = field("tenDuAn"); !project.empty()) {
        dongNhanGiaTri(builder, 1, "DỰ ÁN", vietHoa(project));
        ++optional;
    }
    dongNhanGiaTri(builder, 1, "CÔNG TRÌNH",
                   orDots(vietHoa(trimBlanks(duAn.get("ten").stringOr()))));
    if (which.goiThau) {
        if (const std::string package = field("goiThau"); !package.empty()) {
            dongNhanGiaTri(builder, 1, "GÓI THẦU", vietHoa(package));
            ++optional;
        }
    }
    if (which.hangMuc && coDongHangMuc(duAn)) {
        std::string items = field("hangMuc");
        // Item names entered in the project information win over those gathered from the document;
        // dots appear when both are empty.
        dongNhanGiaTri(builder, 1, "HẠNG MỤC", orDots(items.empty() ? tenCacHangMuc(duAn) : items));
    }
    dongNhanGiaTri(builder, 1, "ĐỊA ĐIỂM",
                   orDots(std::string(trimBlanks(duAn.get("diaDiem").stringOr()))));
    dongNhanGiaTri(builder, 1, "CHỦ ĐẦU TƯ", orDots(field("chuDauTu")));
    dongNhanGiaTri(builder, 1, "ĐƠN VỊ TƯ VẤN", orDots(field("donViTuVan")));
    return optional;
}

// The value cell (linked to the investment total's or the item summary's rounded total when the
// workbook has them), its unit, and the words below.
struct GiaTri {
    O so;
    O donVi;
    std::string chu;
};

GiaTri giaTri(const json::Value& duAn, const TraMa& traMa, const DinhDang& style)
{
    const Decimal value = giaTriDuToan(duAn, traMa);
    GiaTri out;
    // A zero total is read as a project without prices: the notice takes the value cell, no
    // formula is attached, and the unit and the words stay empty.
    if (value.isZero()) {
        out.so = cost_sheets::oChu(std::string(kChuaCoGia), style);
        out.so.lienKet = true;
        out.so.gop = 1;
        return out;
    }
    out.so = cost_sheets::oTien(value, style, {}, {});
    // Two candidate links: the rounded investment total, and the rounded item summary, where "@*"
    // accepts the first one found anywhere because these sheets belong to no single work item.
    out.so.ct = {"?{tm.lamTron}", "?{th.lamTron@*}"};
    out.so.gop = 1;
    out.donVi = cost_sheets::oChu("đồng", DinhDang());
    out.chu = bangChuSoTien(value);
    return out;
}

// The row is written even when the words are empty, so a project without prices keeps the same
// number of rows.
void dongBangChu(SheetBuilder& builder, const std::string& words, const DinhDang& style)
{
    O cell = cost_sheets::oChu("Bằng chữ: " + words, style);
    cell.gop = kCuoi;
    cell.xuong = true;
    builder.dong({{0, std::move(cell)}});
}

}  // namespace

int namHienTai()
{
    // The clock's time is cut down to whole days because a calendar date is built from a day
    // count; the day is the UTC one.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

Trang trangBiaNgoai(const json::Value& duAn, int nam)
{
    SheetBuilder builder(kCotBia, Trang::kKieuBia);
    builder.trong(2);
    dauBia(builder, duAn, 5);
    tieuDeBia(builder, duAn);
    dongGop(builder, "Số: ……./…….", giua());
    builder.trong(2);
    const int optional = dongDuAn(builder, duAn, {.goiThau = true});
    // Each optional line takes the place of one blank row: with project and package both shown 10
    // remain, with neither 12, so the year line does not move.
    builder.trong(12 - optional);
    dongGop(builder, "Năm " + std::to_string(nam), ghepKieu({dam(), giua()}));
    builder.trong();
    return builder.ket();
}

Trang trangBiaTrong(const json::Value& duAn, const TraMa& traMa)
{
    SheetBuilder builder(kCotBia, Trang::kKieuBia);
    dauBia(builder, duAn, 6);
    tieuDeBia(builder, duAn);
    builder.trong(2);
    dongDuAn(builder, duAn, {.hangMuc = true});
    builder.trong();
    const DinhDang strong = ghepKieu({dam(), nghieng()});
    GiaTri value = giaTri(duAn, traMa, ghepKieu({dam(), nghieng(), phai()}));
    O label = cost_sheets::oChu("Giá trị dự toán:", strong);
    label.gop = 1;
    // The start columns follow from the merges: the label covers 1 and 2, the value 3 and 4, and
    // the unit gets 5. A wider merge would run into the next cell.
    builder.dong({{1, std::move(label)}, {3, std::move(value.so)}, {5, std::move(value.donVi)}});
    dongBangChu(builder, value.chu, ghepKieu({dam(), nghieng(), giua()}));
    const json::Value& thongTin = duAn.get("thongTin");
    const cost_sheets::NguoiKy director[1] = {
        {{4, 4}, "GIÁM ĐỐC", truongThongTin(duAn, "giamDocTuVan"), true}};
    builder.trang().kyMacDinh =
        cost_sheets::kyCacNguoi(builder.trang().cot, thongTin, director, 2 * kLine, 4 * kLine);
    return builder.ket();
}

Trang trangThuyetMinh(const json::Value& duAn, const TraMa& traMa)
{
    const NhanHoSo& nhan = nhanHoSo(laThamTra(duAn));
    SheetBuilder builder(kCotThuyetMinh);
    builder.trang().chenDong = true;
    dauHoSo(builder, duAn.get("thongTin"));
    builder.trong();
    dongGop(builder, std::string(nhan.tieuDeThuyetMinh), ghepKieu({dam(), giua(), coChu("20")}),
            false, 36);
    {
        const std::string project = truongThongTin(duAn, "tenDuAn");
        // One line names either the project or, when that has no name, the construction works;
        // dots can therefore appear only in the second case.
        const std::string line =
            project.empty()
                ? "CÔNG TRÌNH: " + orDots(vietHoa(trimBlanks(duAn.get("ten").stringOr())))
                : "DỰ ÁN: " + vietHoa(project);
        O cell = cost_sheets::oChu(line, ghepKieu({dam(), giua()}));
        cell.gop = kCuoi;
        cell.xuong = true;
        cell.lienKet = true;
        builder.dong({{0, std::move(cell)}});
    }
    const DinhDang bold = dam();
    dongGop(builder, std::string(nhan.canCu), bold);
    const CanCuThuyetMinh basis = canCuThuyetMinh(duAn);
    // Writes a heading and then one wrapped row per entry; an empty list leaves the heading
    // standing alone.
    const auto list = [&builder, &bold](std::string_view heading,
                                        const std::vector<std::string>& lines) {
        dongGop(builder, std::string(heading), bold);
        for (const std::string& text : lines) {
            dongGop(builder, "- " + text, DinhDang(), true);
        }
    };
    list("1. Các văn bản:", basis.vanBan);
    list("2. Định mức:", basis.dinhMuc);
    list("3. Đơn giá:", basis.donGia);
    GiaTri value = giaTri(duAn, traMa, ghepKieu({dam(), phai()}));
    O label = cost_sheets::oChu("II. Giá trị dự toán:", bold);
    label.gop = 2;
    // Here the label starts at column 0 and covers three columns, so the value and the unit stand
    // in the same columns as on the inner cover.
    builder.dong({{0, std::move(label)}, {3, std::move(value.so)}, {5, std::move(value.donVi)}});
    dongBangChu(builder, value.chu, ghepKieu({dam(), nghieng()}));
    // The client's side gets an empty name, while the consultant's director comes from the project
    // information and the title above him from the dossier's label set.
    const cost_sheets::NguoiKy signers[2] = {
        {{0, 4}, "CHỦ ĐẦU TƯ", std::string(), false},
        {{4, 4}, nhan.donViKy, truongThongTin(duAn, "giamDocTuVan"), true}};
    builder.trang().kyMacDinh =
        cost_sheets::kyCacNguoi(builder.trang().cot, duAn.get("thongTin"), signers, 0, 4 * kLine);
    return builder.ket();
}

}  // namespace velor::sheets
