/*
 * Supplies the labels and the ten cost lines that close a task. One constant table ties each
 * line's symbol, amount and rate together through member pointers, and the append function walks
 * it beside the label array. The two are matched by position alone.
 */
#include "core/costs/dong_chi_phi.h"

#include <string_view>

#include "core/number/number_text.h"

namespace velor {
namespace {

struct Line {
    std::string_view kyHieu;  // empty for the total
    Decimal ChiPhi::*tien;
    bool dam;
    std::string TyLeChiPhi::*tyLe;  // null on lines without a rate
};

// The order must equal that of the texts returned by nhanChiPhi; moving a line in one place only
// would put a label on another line's amount.
constexpr std::array<Line, kSoDongChiPhi> kLines = {{
    {"T", &ChiPhi::T, true, nullptr},
    {"GT", &ChiPhi::GT, true, nullptr},
    {"C", &ChiPhi::C, false, &TyLeChiPhi::c},
    {"TT", &ChiPhi::TT, false, &TyLeChiPhi::tt},
    {"TL", &ChiPhi::TL, true, &TyLeChiPhi::tl},
    {"G", &ChiPhi::G, false, nullptr},
    {"GTGT", &ChiPhi::GTGT, true, &TyLeChiPhi::gtgt},
    {"Gxd", &ChiPhi::Gxd, true, nullptr},
    {"LT", &ChiPhi::LT, true, &TyLeChiPhi::lt},
    {"", &ChiPhi::TongCong, true, nullptr},
}};

}  // namespace

NhanChiPhi nhanChiPhi(const TyLeChiPhi& tyLe)
{
    const std::string c = percentText(tyLe.c);
    const std::string tt = percentText(tyLe.tt);
    const std::string tl = percentText(tyLe.tl);
    const std::string gtgt = percentText(tyLe.gtgt);
    const std::string lt = percentText(tyLe.lt);
    return {
        "Chi phí trực tiếp (VL + NC + M)",
        "Chi phí gián tiếp (C + TT)",
        "Chi phí chung (T x " + c + "%)",
        "Chi phí một số công việc không xác định được khối lượng từ thiết kế (T x " + tt + "%)",
        "Thu nhập chịu thuế tính trước ((T + GT) x " + tl + "%)",
        "Chi phí xây dựng trước thuế (T + GT + TL)",
        "Thuế giá trị gia tăng (G x " + gtgt + "%)",
        "CHI PHÍ XÂY DỰNG SAU THUẾ (G + GTGT)",
        "Chi phí nhà tạm để ở và điều hành thi công (G x " + lt + "% x (1 + " + gtgt + "%))",
        "Tổng cộng (Gxd + LT)",
    };
}

void themDongChiPhi(std::vector<DongDonGia>& lines, const std::string& taskId, const ChiPhi& k,
                    const NhanChiPhi& nhan, const TyLeChiPhi& tyLe)
{
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const Line& line = kLines[i];
        // This reference is valid only until the next append, which may move the vector's storage.
        DongDonGia& d = lines.emplace_back();
        d.loai = LoaiDongDonGia::ChiPhi;
        // Five more characters fit the colon and the longest symbol, "GTGT".
        d.id.reserve(taskId.size() + 5);
        // The total has no symbol to show, so only its id gets "TC"; kyHieu stays empty.
        d.id.append(taskId).append(":").append(line.kyHieu.empty() ? "TC" : line.kyHieu);
        d.kyHieu = line.kyHieu;
        d.ten = nhan[i];
        d.tien = k.*line.tien;
        d.dam = line.dam;
        if (line.tyLe != nullptr) {
            d.tyLe = tyLe.*line.tyLe;
        }
    }
}

}  // namespace velor
