#include "sheets/don_gia_chi_tiet.h"

#include <array>
#include <map>
#include <string>

#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/reference.h"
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
constexpr std::array<std::string_view, 3> kBangGia = {"vat-lieu", "nhan-cong", "may-thi-cong"};
constexpr std::array<std::string_view, 3> kGoiYGia = {
    "Lấy từ bảng Tổng hợp vật liệu (giá thông báo / giá hiện tại); sửa giá ở bảng đó",
    "Lấy từ bảng Tổng hợp nhân công (giá thông báo / giá hiện tại); sửa giá ở bảng đó",
    "Lấy từ bảng Tổng hợp máy thi công (giá thông báo / giá hiện tại); sửa giá ở bảng đó",
};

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

std::string ctKey(std::string_view id, std::string_view field)
{
    return noi({"ct.", id, ".", field});
}

std::string ref(std::string_view id, std::string_view field)
{
    return noi({"{ct.", id, ".", field, "}"});
}

std::string cpKey(std::string_view task, std::string_view field)
{
    return noi({"cp.", task, ".", field});
}

// The amount formula of each build-up line, with <t> written as "@".
struct CongThucChiPhi {
    std::string_view kyHieu;
    std::string_view congThuc;  // empty for T, whose formula names the groups shown
};

constexpr std::array<CongThucChiPhi, 10> kCongThuc = {{
    {"T", ""},
    {"GT", "{cp.@.C}+{cp.@.TT}"},
    {"C", "ROUND({cp.@.T}*{cp.@.tyC};0)"},
    {"TT", "ROUND({cp.@.T}*{cp.@.tyTT};0)"},
    {"TL", "ROUND(({cp.@.T}+{cp.@.GT})*{cp.@.tyTL};0)"},
    {"G", "ROUND({cp.@.T}+{cp.@.GT}+{cp.@.TL};0)"},
    {"GTGT", "ROUND({cp.@.G}*{cp.@.tyGTGT};0)"},
    {"Gxd", "ROUND({cp.@.G}+{cp.@.GTGT};0)"},
    {"LT", "ROUND({cp.@.G}*{cp.@.tyLT}*(1+{cp.@.tyGTGT});0)"},
    {"", "ROUND({cp.@.Gxd}+{cp.@.LT};0)"},
}};

std::string withTask(std::string_view formula, std::string_view task)
{
    std::string out;
    out.reserve(formula.size() + 8 * task.size());
    for (const char c : formula) {
        if (c == '@') {
            out += task;
        } else {
            out += c;
        }
    }
    return out;
}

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

class Dung {
public:
    Dung(const json::Value& hangMuc, const std::vector<DongDonGia>& lines, SheetBuilder& builder)
        : lines_(lines), add_(builder, hangMuc.get("id").stringOr()),
          tipCapPhoi_(cost_sheets::phuO(kGoiYCapPhoi))
    {
        for (std::size_t g = 0; g < 3; ++g) {
            priceTip_[g] = cost_sheets::phuO(kGoiYGia[g], Nguon{std::string(kBangGia[g]), {}, {}});
        }
        componentPrice_ = cost_sheets::phuO({}, Nguon{std::string(kBangGia[0]), {}, {}});
    }

    void all()
    {
        for (std::size_t k = 0; k < lines_.size(); ++k) {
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
    }

private:
    void heading(const DongDonGia& d)
    {
        O name = cost_sheets::oChu(d.ten, k_.damK);
        name.xuong = true;
        add_(d.id, ODat{0, cost_sheets::oChu(d.stt, k_.giuaK)},
             ODat{kMaDonGia, cost_sheets::oChu(d.ma, k_.tron)}, ODat{kTen, std::move(name)});
    }

    void task(const DongDonGia& d)
    {
        task_ = d.id;
        groupsShown_.clear();
        const auto linked = [&](std::string text, const DinhDang& style, std::string_view column) {
            O cell = cost_sheets::oChu(std::move(text), style);
            cell.ct = {thamChieuBangTinh(d.id, column)};
            return cell;
        };
        O name = d.khongCoMa ? linked(noi({d.ten, kMaKhongCo}), k_.damDo, "ten")
                             : linked(d.ten, k_.damK, "ten");
        name.xuong = true;
        add_(d.id, ODat{0, linked(d.stt, k_.giuaK, "stt")},
             ODat{kMaDonGia, linked(d.ma, k_.tron, "ma")}, ODat{kTen, std::move(name)},
             ODat{kDonVi, linked(d.donVi, k_.giuaK, "donVi")});
    }

    // The resource lines of the group starting after `header`: those up to the next header.
    std::size_t groupEnd(std::size_t header) const
    {
        std::size_t end = header + 1;
        while (end < lines_.size() && (lines_[end].loai == LoaiDongDonGia::VatTu ||
                                       lines_[end].loai == LoaiDongDonGia::CapPhoi)) {
            ++end;
        }
        return end;
    }

    void group(std::size_t at)
    {
        const DongDonGia& d = lines_[at];
        groupsShown_.push_back(d.nhom);
        const bool one = d.heSo == Decimal(1);
        O coefficient = one ? O{} : cost_sheets::oSo(d.heSo, 4, k_.giuaK);
        coefficient.lienKet = true;
        coefficient.khoa = ctKey(d.id, "heSo");
        O price = cost_sheets::oSo(d.tien, 0, k_.damPhai);
        price.khoa = noi({"dg.", task_, ".", d.nhom});
        std::string products;
        std::string percentages;
        for (std::size_t k = at + 1, end = groupEnd(at); k < end; ++k) {
            const DongDonGia& line = lines_[k];
            if (line.loai != LoaiDongDonGia::VatTu) {
                continue;
            }
            if (line.phanTram) {
                percentages += noi({"+", ref(line.id, "muc")});
            } else {
                if (!products.empty()) {
                    products += '+';
                }
                products += noi({ref(line.id, "muc"), "*", ref(line.id, "gia")});
            }
        }
        if (!products.empty()) {
            std::string formula = noi({"ROUND((", products, ")"});
            if (!percentages.empty()) {
                formula += noi({"*(1", percentages, ")"});
            }
            if (!one) {
                formula += noi({"*", ref(d.id, "heSo")});
            }
            formula += ";0)";
            price.ct = {std::move(formula)};
        }
        add_(
            d.id,
            ODat{kTen, cost_sheets::oChu(std::string(cost_sheets::tenNhom(d.nhom)), k_.damNghieng)},
            ODat{kHeSo, std::move(coefficient)}, ODat{kThanhTien, std::move(price)});
        amountsAbove_.clear();
    }

    void resource(std::size_t at)
    {
        const DongDonGia& d = lines_[at];
        const std::size_t g = cost_sheets::chiSoNhom(d.nhom);
        O name = cost_sheets::oChu(noi({"- ", d.ten}), k_.tron);
        name.xuong = true;
        O rate = cost_sheets::oMuc(d.muc, d.phanTram, k_.phaiK);
        rate.khoa = ctKey(d.id, "muc");
        O amount = cost_sheets::oSo(d.thanhTien, 0, k_.phaiK);
        amount.khoa = ctKey(d.id, "tien");
        std::vector<ODat> cells = {{kMaVatTu, cost_sheets::oChu(d.ma, k_.tron)},
                                   {kTen, std::move(name)},
                                   {kDonVi, cost_sheets::oChu(d.donVi, k_.giuaK)}};
        if (d.phanTram) {
            if (!amountsAbove_.empty()) {
                amount.ct = {noi({"ROUND((", amountsAbove_, ")*", ref(d.id, "muc"), ";0)"})};
            }
        } else {
            O price = cost_sheets::oSo(d.gia, 0, k_.phaiK);
            price.khoa = ctKey(d.id, "gia");
            price.phu = priceTip_[g];
            std::size_t last = at;
            while (last + 1 < lines_.size() && lines_[last + 1].loai == LoaiDongDonGia::CapPhoi) {
                ++last;
            }
            price.ct = {last > at ? noi({"SUM(", ref(lines_[at + 1].id, "tien"), ":",
                                         ref(lines_[last].id, "tien"), ")"})
                                  : noi({"{gia.", d.nhom, ".", d.ma, "}"})};
            cells.push_back({kDonGia, std::move(price)});
            amount.ct = {noi({"ROUND(", ref(d.id, "muc"), "*", ref(d.id, "gia"), ";0)"})};
            if (!amountsAbove_.empty()) {
                amountsAbove_ += '+';
            }
            amountsAbove_ += ref(d.id, "tien");
        }
        cells.push_back({kDinhMuc, std::move(rate)});
        cells.push_back({kThanhTien, std::move(amount)});
        add_(std::move(cells), d.id);
    }

    void component(const DongDonGia& d)
    {
        O name = cost_sheets::oChu(noi({"    + ", d.ten}), k_.xanh);
        name.xuong = true;
        O rate = cost_sheets::oMuc(d.muc, false, k_.xanhPhai);
        rate.khoa = ctKey(d.id, "muc");
        rate.phu = tipCapPhoi_;
        O price = cost_sheets::oSo(d.gia, 0, k_.xanhPhai);
        price.khoa = ctKey(d.id, "gia");
        price.phu = componentPrice_;
        price.ct = {noi({"{gia.VL.", d.ma, "}"})};
        O amount = cost_sheets::oSo(d.thanhTien, 0, k_.xanhPhai);
        amount.khoa = ctKey(d.id, "tien");
        amount.ct = {noi({"ROUND(", ref(d.id, "muc"), "*", ref(d.id, "gia"), ";0)"})};
        add_(d.id, ODat{kMaVatTu, cost_sheets::oChu(d.ma, k_.xanh)}, ODat{kTen, std::move(name)},
             ODat{kDonVi, cost_sheets::oChu(d.donVi, k_.xanhGiua)}, ODat{kDinhMuc, std::move(rate)},
             ODat{kDonGia, std::move(price)}, ODat{kThanhTien, std::move(amount)});
    }

    void cost(const DongDonGia& d)
    {
        const std::string_view symbol = d.kyHieu;
        O label = cost_sheets::oChu(d.ten, d.dam ? k_.damK : k_.tron);
        label.xuong = true;
        O amount = cost_sheets::oSo(d.tien, 0, d.dam ? k_.damPhai : k_.phaiK);
        amount.khoa = cpKey(task_, symbol.empty() ? "TC" : symbol);
        if (symbol == "T") {
            std::string sum;
            for (const std::string& g : groupsShown_) {
                sum += noi({sum.empty() ? "" : "+", "{dg.", task_, ".", g, "}"});
            }
            if (!sum.empty()) {
                amount.ct = {noi({"ROUND(", sum, ";0)"})};
            }
        } else {
            for (const CongThucChiPhi& line : kCongThuc) {
                if (line.kyHieu == symbol) {
                    amount.ct = {withTask(line.congThuc, task_)};
                }
            }
        }
        std::vector<ODat> cells = {
            {kTen, std::move(label)},
            {kDonVi, cost_sheets::oChu(std::string(symbol), d.dam ? k_.damGiua : k_.giuaK)},
            {kThanhTien, std::move(amount)}};
        if (!d.tyLe.empty()) {
            O rate;
            rate.gt = noi({percentText(d.tyLe), "%"});
            if (isCanonical(d.tyLe)) {
                rate.so = canonicalOr(d.tyLe, Decimal());
            }
            rate.dd = d.dam ? k_.damPhai : k_.phaiK;
            rate.lienKet = true;
            rate.khoa = cpKey(task_, noi({"ty", symbol}));
            rate.phu = rateHook(symbol);
            cells.push_back({kDinhMuc, std::move(rate)});
        }
        add_(std::move(cells), d.id);
    }

    // The tooltip and edit key of a rate cell, made once per symbol.
    const std::shared_ptr<const OPhu>& rateHook(std::string_view symbol)
    {
        auto found = rateHooks_.find(symbol);
        if (found == rateHooks_.end()) {
            found =
                rateHooks_
                    .emplace(std::string(symbol),
                             cost_sheets::phuO(noi({"Tỷ lệ ", symbol, " (%), gõ số để sửa"}),
                                               std::nullopt, noi({"tyLe:", lowerAscii(symbol)})))
                    .first;
        }
        return found->second;
    }

    std::map<std::string, std::shared_ptr<const OPhu>, std::less<>> rateHooks_;
    const std::vector<DongDonGia>& lines_;
    cost_sheets::ThemDong add_;
    Kieu k_;
    std::shared_ptr<const OPhu> tipCapPhoi_;
    std::array<std::shared_ptr<const OPhu>, 3> priceTip_;
    std::shared_ptr<const OPhu> componentPrice_;
    std::string task_;
    std::vector<std::string> groupsShown_;
    std::string amountsAbove_;  // the amount references of the group's non-percentage lines so far
};

}  // namespace

Trang trangDonGiaChiTiet(const json::Value& duAn, const json::Value& hangMuc,
                         const std::vector<DongDonGia>& lines)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    cost_sheets::dauTrang(builder, kTieuDeDonGiaChiTiet, duAn, hangMuc);
    cost_sheets::dongTenCot(builder, kColumns);
    if (lines.empty()) {
        builder.dongBang({{kTen, cost_sheets::oChu(std::string(kTrong), nghieng())}});
        return builder.ket();
    }
    builder.trang().dong.reserve(builder.soDong() + lines.size());
    Dung build(hangMuc, lines, builder);
    build.all();
    return builder.ket();
}

Trang dungTrangDonGiaChiTiet(const json::Value& duAn, const json::Value& hangMuc,
                             const std::shared_ptr<const KetQuaHangMuc>& ketQua, const TraMa& traMa)
{
    static const json::Array noRows;
    const json::Array* rows = hangMuc.get("dong").asArray();
    const auto lines = lapDongDonGia(rows != nullptr ? *rows : noRows, ketQua, duAn, traMa);
    return trangDonGiaChiTiet(duAn, hangMuc, *lines);
}

}  // namespace velor::sheets
