/*
 * Turns a work item's direct cost sums into the printed summary rows, a total and its words.
 * tongHopHangMuc does this for one item; moiTongHop runs it over the project's items by way of
 * computeWorkItem, and the two project totals add up one figure from each summary. The words are
 * made from the rounded total, so text and figure agree.
 */
#include "core/costs/tong_hop_hang_muc.h"

#include "core/costs/ty_le_chi_phi.h"
#include "core/number/number_text.h"
#include "core/worksheet/compute_work_item.h"

namespace velor {
namespace {

constexpr std::string_view kTheoBang = "Theo bảng tính toán, đo bóc khối lượng công trình";

}  // namespace

TongHopHangMuc tongHopHangMuc(const BaNhom& tong, const json::Value& duAn)
{
    const TyLeChiPhi tyLe = tyLeChiPhi(duAn);
    // Rounding comes before tinhChiPhi, so that the build-up starts from whole amounts.
    const Decimal vl = roundPlaces(tong.vl, 0);
    const Decimal nc = roundPlaces(tong.nc, 0);
    const Decimal m = roundPlaces(tong.m, 0);
    const ChiPhi k = tinhChiPhi(vl, nc, m, tyLe);
    const std::string c = percentText(tyLe.c);
    const std::string tt = percentText(tyLe.tt);
    const std::string tl = percentText(tyLe.tl);
    const std::string gtgt = percentText(tyLe.gtgt);
    const std::string lt = percentText(tyLe.lt);
    const std::string theoBang(kTheoBang);

    TongHopHangMuc out;
    out.chiPhi = k;
    // The three "- Đơn giá" rows repeat the amount of the row above them, so adding up giaTri over
    // all rows counts costs more than once.
    out.dong = {
        {"I", "Chi phí trực tiếp", "VL + NC + M", k.T, "T", true},
        {"1", "Chi phí vật liệu", "VLHT", k.VL, "VL", true},
        {"", "- Đơn giá vật liệu", theoBang, k.VL, "VLHT", false},
        {"2", "Chi phí nhân công", "NCHT", k.NC, "NC", true},
        {"", "- Đơn giá nhân công", theoBang, k.NC, "NCHT", false},
        {"3", "Chi phí máy và thiết bị thi công", "MHT", k.M, "M", true},
        {"", "- Đơn giá máy thi công", theoBang, k.M, "MHT", false},
        {"II", "Chi phí gián tiếp", "C + TT", k.GT, "GT", true},
        {"1", "Chi phí chung", "T x " + c + "%", k.C, "C", false},
        {"2", "Chi phí một số công việc không xác định được khối lượng từ thiết kế",
         "T x " + tt + "%", k.TT, "TT", false},
        {"III", "Thu nhập chịu thuế tính trước", "(T + GT) x " + tl + "%", k.TL, "TL", true},
        {"", "Chi phí xây dựng trước thuế", "T + GT + TL", k.G, "G", false},
        {"IV", "Thuế giá trị gia tăng", "G x " + gtgt + "%", k.GTGT, "GTGT", true},
        {"", "CHI PHÍ XÂY DỰNG SAU THUẾ", "G + GTGT", k.Gxd, "Gxd", true},
        {"V", "Chi phí nhà tạm để ở và điều hành thi công", "G x " + lt + "% x (1 + " + gtgt + "%)",
         k.LT, "LT", true},
    };
    out.tongCong = k.TongCong;
    // 1,234,567 becomes 1,235,000, and the words below are taken from this figure, not from
    // tongCong.
    out.lamTron = roundPlaces(k.TongCong, -3);
    out.bangChu = bangChuSoTien(out.lamTron);
    return out;
}

std::string bangChuSoTien(const Decimal& amount)
{
    std::string words = amountInWords(amount);
    // The sign is read after rounding: -0.2 rounds to zero and gets no "Âm".
    if (roundPlaces(amount, 0).isNegative() && !words.empty()) {
        // Every number word starts with an ASCII capital, so lowering one byte is enough.
        if (words[0] >= 'A' && words[0] <= 'Z') {
            words[0] = static_cast<char>(words[0] - 'A' + 'a');
        }
        words = "Âm " + words;
    }
    return words + " đồng./.";
}

std::string bangChuSauNhan(const TongHopHangMuc& tongHop)
{
    // A total of 400 đồng also rounds to zero and reads as having no price.
    return tongHop.lamTron.isZero() ? std::string("(chưa có giá)") : tongHop.bangChu;
}

std::string dongBangChu(const TongHopHangMuc& tongHop)
{
    return "Bằng chữ: " + bangChuSauNhan(tongHop);
}

namespace {

// Visits the summary of every work item of the project.
template <typename Visit>
void moiTongHop(const json::Value& duAn, const TraMa& traMa, Visit visit)
{
    const json::Array* items = duAn.get("hangMuc").asArray();
    if (items == nullptr) {
        return;
    }
    static const json::Array noRows;
    for (const json::Value& item : *items) {
        const json::Array* rows = item.get("dong").asArray();
        // An item without a row list is computed from an empty one, so it is still visited.
        const auto result = computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa);
        visit(tongHopHangMuc(result->tong, duAn));
    }
}

}  // namespace

Decimal chiPhiTruocThueDuAn(const json::Value& duAn, const TraMa& traMa)
{
    Decimal sum;
    moiTongHop(duAn, traMa, [&sum](const TongHopHangMuc& tongHop) { sum += tongHop.chiPhi.G; });
    return sum;
}

Decimal giaTriDuToan(const json::Value& duAn, const TraMa& traMa)
{
    Decimal sum;
    moiTongHop(duAn, traMa, [&sum](const TongHopHangMuc& tongHop) { sum += tongHop.tongCong; });
    // The sum is rounded once, at the end: two items of 1,400 give 3,000, while adding their
    // lamTron would give 2,000.
    return roundPlaces(sum, -3);
}

}  // namespace velor
