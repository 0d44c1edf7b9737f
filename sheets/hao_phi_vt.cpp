#include "sheets/hao_phi_vt.h"

#include <array>

#include "core/costs/dong_hao_phi.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/reference.h"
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

std::string key(std::string_view id, std::string_view field)
{
    return noi({"hp.", id, ".", field});
}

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
        O name = cost_sheets::oChu(m.ten, k_.damK);
        name.xuong = true;
        name.ct = {tuyChon(thamChieu(khoaBangTinh(m.id, "ten")))};
        add_(m.id, ODat{0, cost_sheets::oChu(m.stt, k_.damGiua)},
             ODat{kMa, cost_sheets::oChu(m.ma, k_.damGiua)}, ODat{kTen, std::move(name)});
    }

    void task(const MucHaoPhi& m)
    {
        task_ = m.id;
        const auto linked = [&](std::string text, const DinhDang& style, std::string_view column) {
            O cell = cost_sheets::oChu(std::move(text), style);
            cell.ct = {thamChieuBangTinh(m.id, column)};
            return cell;
        };
        O name = m.khongCoMa ? linked(noi({m.ten, kMaKhongCo}), k_.damDo, "ten")
                             : linked(m.ten, k_.damK, "ten");
        name.xuong = true;
        O quantity = cost_sheets::oSo(m.kl, 4, k_.damPhai);
        quantity.khoa = key(m.id, "kl");
        quantity.ct = {thamChieu(khoaBangTinh(m.id, "kl"))};
        add_(m.id, ODat{0, linked(m.stt, k_.damGiua, "stt")},
             ODat{kMa, linked(m.ma, k_.damK, "ma")}, ODat{kTen, std::move(name)},
             ODat{kDonVi, linked(m.donVi, k_.damGiua, "donVi")},
             ODat{kKhoiLuong, std::move(quantity)});
    }

    void group(const MucHaoPhi& m)
    {
        add_(m.id, ODat{kTen, cost_sheets::oChu(std::string(cost_sheets::tenNhom(m.nhom)),
                                                k_.damNghieng)});
    }

    void resource(const MucHaoPhi& m)
    {
        const int g = static_cast<int>(cost_sheets::chiSoNhom(m.nhom));
        const DinhDang& text = m.coCapPhoi ? k_.damK : k_.tron;
        O rate = cost_sheets::oMuc(m.muc, m.phanTram, k_.phaiK);
        rate.khoa = key(m.id, "muc");
        O coefficient = cost_sheets::oSo(m.heSo, 6, k_.giuaK);
        coefficient.khoa = key(m.id, "heSo");
        O name = cost_sheets::oChu(noi({"- ", m.ten}), text);
        name.xuong = true;
        std::vector<ODat> cells = {
            {kMa, cost_sheets::oChu(m.ma, text)},
            {kTen, std::move(name)},
            {kDonVi, cost_sheets::oChu(m.donVi, m.coCapPhoi ? k_.damGiua : k_.giuaK)},
            {kMuc + g, std::move(rate)},
            {kHeSo, std::move(coefficient)}};
        if (!m.phanTram) {
            O consumed = cost_sheets::oSo(m.klHaoPhi, 6, k_.phaiK);
            consumed.ct = {
                noi({"ROUND(", thamChieu(key(task_, "kl")), "*", thamChieu(key(m.id, "muc")), "*",
                     thamChieu(key(m.id, "heSo")), ";6)"})};
            cells.push_back({kHaoPhi + g, std::move(consumed)});
        }
        if (m.coCapPhoi) {
            mix_ = m.id;
        }
        add_(std::move(cells), m.id);
    }

    void component(const MucHaoPhi& m)
    {
        O amount = cost_sheets::oMuc(m.muc, false, k_.xanhPhai);
        amount.khoa = key(m.id, "muc");
        amount.phu = tipCapPhoi_;
        O consumed = cost_sheets::oSo(m.klHaoPhi, 6, k_.xanhPhai);
        consumed.ct = {
            noi({"ROUND(", thamChieu(key(task_, "kl")), "*", thamChieu(key(mix_, "muc")), "*",
                 thamChieu(key(mix_, "heSo")), "*", thamChieu(key(m.id, "muc")), ";6)"})};
        O name = cost_sheets::oChu(noi({"    + ", m.ten}), k_.xanh);
        name.xuong = true;
        add_(m.id, ODat{kMa, cost_sheets::oChu(m.ma, k_.xanh)}, ODat{kTen, std::move(name)},
             ODat{kDonVi, cost_sheets::oChu(m.donVi, k_.xanhGiua)}, ODat{kMuc, std::move(amount)},
             ODat{kHaoPhi, std::move(consumed)});
    }

    cost_sheets::ThemDong add_;
    Kieu k_;
    std::shared_ptr<const OPhu> tipCapPhoi_;
    std::string task_;  // the task the lines below belong to
    std::string mix_;   // the mix line the components below belong to
};

}  // namespace

Trang trangHaoPhiVatTu(const json::Value& duAn, const json::Value& hangMuc,
                       const std::vector<MucHaoPhi>& lines)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    cost_sheets::dauTrang(builder, kTieuDeHaoPhiVT, duAn, hangMuc);
    cost_sheets::dongTenCot(builder, kColumns);
    builder.trang().khoaCot = {
        {"hp.ma", kMa}, {"hp.VL", kHaoPhi}, {"hp.NC", kHaoPhi + 1}, {"hp.M", kHaoPhi + 2}};
    if (lines.empty()) {
        builder.dongBang({{kTen, cost_sheets::oChu(std::string(kTrong), nghieng())}});
        return builder.ket();
    }
    builder.trang().dong.reserve(builder.soDong() + lines.size());
    Dung build(hangMuc, builder);
    for (const MucHaoPhi& line : lines) {
        build.line(line);
    }
    return builder.ket();
}

Trang dungTrangHaoPhiVatTu(const json::Value& duAn, const json::Value& hangMuc,
                           const std::shared_ptr<const KetQuaHangMuc>& ketQua, const TraMa& traMa)
{
    static const json::Array noRows;
    const json::Array* rows = hangMuc.get("dong").asArray();
    const auto lines = lapDongHaoPhi(rows != nullptr ? *rows : noRows, ketQua, traMa);
    return trangHaoPhiVatTu(duAn, hangMuc, *lines);
}

}  // namespace velor::sheets
