/*
 * Builds the consumption page of one work item, one row per consumption line, with formulas that
 * tie the rows together by key. Dung writes the rows and remembers the latest task and mix line,
 * so the lines must come in order: a task, then its resources, with the components of a mix right
 * after that mix. lapTrang adds the heading rows and has lapTheoKhoi run through the lines block
 * by block, taking over rows of an earlier page where it can. The two public functions differ in
 * whether earlier rows are offered.
 */
#include "sheets/hao_phi_vt.h"

#include <array>

#include "core/costs/dong_hao_phi.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/row_reuse.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

using cost_sheets::Cot;

constexpr std::array<Cot, 12> kColumns = {{
    {"STT", 44},
    {"Mã hiệu", 96},
    {"Tên công tác", 380},
    {"Đơn vị", 84},
    {"Khối lượng", 80},
    {"Mức hao phí vật liệu", 84},
    {"Mức hao phí nhân công", 84},
    {"Mức hao phí máy thi công", 84},
    {"Hệ số vật tư", 60},
    {"Khối lượng hao phí vật liệu", 96},
    {"Khối lượng hao phí nhân công", 96},
    {"Khối lượng hao phí máy thi công", 96},
}};

// Indexes into kColumns. kMuc and kHaoPhi each open a run of three columns for materials, labour
// and machines, and the group index is added to them: index 1 lands on columns 6 and 10, both
// labour.
constexpr int kMa = 1;
constexpr int kTen = 2;
constexpr int kDonVi = 3;
constexpr int kKhoiLuong = 4;
constexpr int kMuc = 5;  // + group
constexpr int kHeSo = 8;
constexpr int kHaoPhi = 9;  // + group

constexpr std::string_view kMaKhongCo = " (mã không có trong định mức)";
constexpr std::string_view kGoiYCapPhoi = "Số lượng cho 1 đơn vị vữa (cấp phối PL7)";
constexpr std::string_view kTrong = "Hạng mục chưa có công tác.";

// Styles are merged once with the Dung object and shared by its rows.
struct Kieu {
    DinhDang tron;
    DinhDang giuaK = giua();
    DinhDang damK = dam();
    DinhDang damGiua = ghepKieu({dam(), giua()});
    DinhDang damNghieng = ghepKieu({dam(), nghieng()});
    DinhDang nghiengK = nghieng();
    DinhDang phaiK = phai();
    DinhDang damPhai = ghepKieu({dam(), phai()});
    DinhDang damDo = ghepKieu({dam(), mauChu(kMauDo)});
    DinhDang xanh = mauChu(kMauXanhLa);
    DinhDang xanhGiua = ghepKieu({mauChu(kMauXanhLa), giua()});
    DinhDang xanhPhai = ghepKieu({mauChu(kMauXanhLa), phai()});
};

// The formulas below spell the same "hp.<id>.<field>" form by hand, so a change of form here must
// be made there too.
KhoaO key(std::string_view id, std::string_view field)
{
    return KhoaO::ghep({"hp.", id, ".", field});
}

// Each row method takes a row from add_.hang(), fills cells by column index and hands the row back
// together with the line's id. Only task_ and mix_ carry over from one line to the next.
class Dung {
public:
    Dung(const json::Value& hangMuc, SheetBuilder& builder)
        : add_(builder, hangMuc.get("id").stringOr()), tipCapPhoi_(cost_sheets::phuO(kGoiYCapPhoi))
    {
    }

    void line(const MucHaoPhi& m)
    {
        switch (m.loai) {
        case LoaiMucHaoPhi::Nhom:
            heading(m);
            break;
        case LoaiMucHaoPhi::CongTac:
            task(m);
            break;
        case LoaiMucHaoPhi::NhomVT:
            group(m);
            break;
        case LoaiMucHaoPhi::VatTu:
            resource(m);
            break;
        case LoaiMucHaoPhi::CapPhoi:
            component(m);
            break;
        }
    }

private:
    void heading(const MucHaoPhi& m)
    {
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[0], m.stt, k_.damGiua);
        cost_sheets::datChu(row[kMa], m.ma, k_.damGiua);
        O& name = cost_sheets::datChu(row[kTen], m.ten, k_.damK);
        name.xuong = true;
        name.ct = DanhSachCongThuc::ghep({"?{o.", m.id, ".ten}"});
        add_(row, m.id);
    }

    void task(const MucHaoPhi& m)
    {
        // The formulas of the resource and component lines below name their task's quantity by
        // this id.
        task_ = m.id;
        cost_sheets::HangBang row = add_.hang();
        const auto linked = [&](int column, std::string text, const DinhDang& style,
                                std::string_view field) -> O& {
            O& cell = cost_sheets::datChu(row[column], std::move(text), style);
            cell.ct = DanhSachCongThuc::ghep({"?{o.", m.id, ".", field, "}"});
            return cell;
        };
        linked(0, m.stt, k_.damGiua, "stt");
        linked(kMa, m.ma, k_.damK, "ma");
        // A code missing from the norms still gets its row: the name takes the kMaKhongCo suffix
        // and the red style, while the link stays the same.
        O& name = m.khongCoMa ? linked(kTen, noi({m.ten, kMaKhongCo}), k_.damDo, "ten")
                              : linked(kTen, m.ten, k_.damK, "ten");
        name.xuong = true;
        linked(kDonVi, m.donVi, k_.damGiua, "donVi");
        O& quantity = cost_sheets::datSo(row[kKhoiLuong], m.kl, 4, k_.damPhai);
        // The quantity refers to the "o." cell but bears a key of its own, so the consumption
        // formulas on this page read "hp.<task>.kl".
        quantity.khoa = key(m.id, "kl");
        quantity.ct = DanhSachCongThuc::ghep({"{o.", m.id, ".kl}"});
        add_(row, m.id);
    }

    void group(const MucHaoPhi& m)
    {
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kTen], std::string(cost_sheets::tenNhom(m.nhom)), k_.damNghieng);
        add_(row, m.id);
    }

    void resource(const MucHaoPhi& m)
    {
        const int g = static_cast<int>(cost_sheets::chiSoNhom(m.nhom));
        const DinhDang& text = m.coCapPhoi ? k_.damK : k_.tron;
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kMa], m.ma, text);
        O& name = cost_sheets::datChu(row[kTen], noi({"- ", m.ten}), text);
        name.xuong = true;
        cost_sheets::datChu(row[kDonVi], m.donVi, m.coCapPhoi ? k_.damGiua : k_.giuaK);
        cost_sheets::datMuc(row[kMuc + g], m.muc, m.phanTram, k_.phaiK).khoa = key(m.id, "muc");
        cost_sheets::datSo(row[kHeSo], m.heSo, 6, k_.giuaK).khoa = key(m.id, "heSo");
        // A percentage rate is not an amount per unit of work, so such a line gets no consumed
        // quantity. Otherwise the result is quantity x rate x factor to 6 decimals, in the column
        // of its group: 12.5 x 0.4 x 1.1 = 5.5.
        if (!m.phanTram) {
            O& consumed = cost_sheets::datSo(row[kHaoPhi + g], m.klHaoPhi, 6, k_.phaiK);
            consumed.ct = DanhSachCongThuc::ghep(
                {"ROUND({hp.", task_, ".kl}*{hp.", m.id, ".muc}*{hp.", m.id, ".heSo};6)"});
        }
        // Component lines multiply by this line's rate and factor; a resource without a mix leaves
        // the remembered id as it was.
        if (m.coCapPhoi) {
            mix_ = m.id;
        }
        add_(row, m.id);
    }

    void component(const MucHaoPhi& m)
    {
        cost_sheets::HangBang row = add_.hang();
        cost_sheets::datChu(row[kMa], m.ma, k_.xanh);
        O& name = cost_sheets::datChu(row[kTen], noi({"    + ", m.ten}), k_.xanh);
        name.xuong = true;
        cost_sheets::datChu(row[kDonVi], m.donVi, k_.xanhGiua);
        O& amount = cost_sheets::datMuc(row[kMuc], m.muc, false, k_.xanhPhai);
        amount.khoa = key(m.id, "muc");
        amount.phu = tipCapPhoi_;
        // Components use the material columns, without a group offset. The amount per unit of
        // mortar is multiplied by the mortar the task consumes: 10 units of work x 0.05 x factor 1
        // x 300 = 150.
        O& consumed = cost_sheets::datSo(row[kHaoPhi], m.klHaoPhi, 6, k_.xanhPhai);
        consumed.ct = DanhSachCongThuc::ghep({"ROUND({hp.", task_, ".kl}*{hp.", mix_, ".muc}*{hp.",
                                              mix_, ".heSo}*{hp.", m.id, ".muc};6)"});
        add_(row, m.id);
    }

    cost_sheets::ThemDong add_;
    Kieu k_;
    std::shared_ptr<const OPhu> tipCapPhoi_;
    std::string task_;  // the task the lines below belong to
    std::string mix_;   // the mix line the components below belong to
};

// A block runs from a task or heading up to the next one, so a task is reused or built together
// with its resources and components. A cut inside a task would break the formulas, because rows
// taken over do not pass through line() and would not set task_ and mix_.
bool startsBlock(const MucHaoPhi& line)
{
    return line.loai == LoaiMucHaoPhi::CongTac || line.loai == LoaiMucHaoPhi::Nhom;
}

// The page, reusing the rows of `previous` for unchanged tasks; `built` receives the line rows.
Trang lapTrang(const json::Value& duAn, const json::Value& hangMuc,
               const std::vector<MucHaoPhi>& lines, const DongDaLap<MucHaoPhi>* previous,
               std::vector<DongPtr>* built)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    cost_sheets::dauTrang(builder, kTieuDeHaoPhiVT, duAn, hangMuc);
    cost_sheets::dongTenCot(builder, kColumns);
    // Names columns 9, 10 and 11, the consumed quantities of materials, labour and machines, so
    // that formulas elsewhere can refer to them as a whole.
    builder.trang().khoaCot = {
        {"hp.ma", kMa}, {"hp.VL", kHaoPhi}, {"hp.NC", kHaoPhi + 1}, {"hp.M", kHaoPhi + 2}};
    // An item without lines still gets its title and column heads, then one notice row. This
    // return leaves `built` untouched.
    if (lines.empty()) {
        builder.dongBang({{kTen, cost_sheets::oChu(std::string(kTrong), nghieng())}});
        return builder.ket();
    }
    // Room for the rows already written plus one per line.
    builder.trang().dong.reserve(builder.soDong() + lines.size());
    Dung build(hangMuc, builder);
    std::vector<DongPtr> rows = lapTheoKhoi(lines, previous, builder, startsBlock,
                                            [&](std::size_t k) { build.line(lines[k]); });
    if (built != nullptr) {
        *built = std::move(rows);
    }
    return builder.ket();
}

BoNhoDong<MucHaoPhi>& builtRows()
{
    return boNhoDongChung<MucHaoPhi>();
}

}  // namespace

Trang trangHaoPhiVatTu(const json::Value& duAn, const json::Value& hangMuc,
                       const std::vector<MucHaoPhi>& lines)
{
    // Without earlier rows and without a place to record new ones, each row is built afresh.
    return lapTrang(duAn, hangMuc, lines, nullptr, nullptr);
}

Trang dungTrangHaoPhiVatTu(const json::Value& duAn, const json::Value& hangMuc,
                           const std::shared_ptr<const KetQuaHangMuc>& ketQua, const TraMa& traMa)
{
    // Stands in when "dong" is not an array, so the item counts as having no lines; being static,
    // it outlives the call.
    static const json::Array noRows;
    const json::Array* rows = hangMuc.get("dong").asArray();
    return dungVoiDongCu(builtRows(),
                         lapDongHaoPhi(rows != nullptr ? *rows : noRows, ketQua, traMa),
                         std::string(hangMuc.get("id").stringOr()),
                         [&](const std::vector<MucHaoPhi>& lines,
                             const DongDaLap<MucHaoPhi>* previous, std::vector<DongPtr>* built) {
                             return lapTrang(duAn, hangMuc, lines, previous, built);
                         });
}

}  // namespace velor::sheets
