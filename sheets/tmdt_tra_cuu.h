#pragma once

// What the three lookups of the investment total's heading keep and write: the level lookup's
// inputs (`traCap`), the appraisal conditions (`traThamDinh`) and the design conditions
// (`traThietKe`) read from and written into the record `tmdt`, each applied as one change with
// the heading fields it fills.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/cap_cong_trinh.h"
#include "core/costs/tham_dinh.h"
#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor::sheets {

inline constexpr std::string_view kTheTraCap = "tmdt:cap";
inline constexpr std::string_view kTheThamDinh = "tmdt:thamDinh";
inline constexpr std::string_view kTheThietKe = "tmdt:thietKe";

// The level lookup's inputs: the chosen item of each appendix (its key) and per criterion the
// typed value and the clicked column.
struct TraCapDaLuu {
    std::string mucI;
    std::vector<ChonTieuChi> chonI;
    std::string mucII;
    std::vector<ChonTieuChi> chonII;
    bool nhomChay = false;  // houses of the fire-hazard groups: H* = 150 m
};
TraCapDaLuu docTraCap(const json::Value& traCap);
json::Value traCapJson(const TraCapDaLuu& inputs);

struct KetQuaTraCap {
    std::optional<KetQuaCap> phuLucI;  // none while no item is chosen
    std::optional<KetQuaCap> phuLucII;
    std::optional<int> cap;  // the higher of the two
};
KetQuaTraCap tinhTraCap(const TraCapDaLuu& inputs);

// "Cấp II", "Cấp đặc biệt"; "chưa xác định" without a level.
std::string tenCapHoacChua(std::optional<int> cot);
// "Phụ lục I: Cấp II; Phụ lục II: chưa xác định; Cấp áp dụng"
std::string dongKetQuaTraCap(const KetQuaTraCap& ketQua);
// The level the selector starts on: the user's pick, else the looked-up level, else the level in
// use (`cap` of the record, "III" when absent).
int capChonSan(std::optional<int> userPick, std::optional<int> lookedUp, const json::Value& tmdt);
// `cap`, `capCongTrinh` = the level's name and `traCap`.
json::Value apDungTraCap(const json::Value& duAn, int cot, const TraCapDaLuu& inputs);

json::Value dieuKienThamDinhJson(const DieuKienThamDinh& dieuKien);
// The design option labels of a report: "1b" for the economic-technical report, the others for a
// feasibility study, in table order.
std::vector<std::string> nhanThietKeCuaBaoCao(std::string_view baoCao);
// "Tổng mức đầu tư đang tính: 1.234.000 đồng" or "… chưa có".
std::string tongMucDangTinh(const Decimal& tongMucSauThue);
// `traThamDinh`, `cachThamDinh` and `loaiThietKe` (trimmed; an empty text removes its field).
json::Value apDungThamDinh(const json::Value& duAn, const DieuKienThamDinh& dieuKien,
                           std::string_view cachThamDinh, std::string_view loaiThietKe);

struct ThietKeDaLuu {
    DieuKienThietKe dieuKien;
    std::string phuongAn;  // the option the user chose, or empty
};
// The design lookup as it reopens: the report of the appraisal conditions, else the one it was
// left with, else the size rule; the chosen option only while it is one of the report's.
ThietKeDaLuu docTraThietKe(const json::Value& tmdt, const Decimal& tongMucSauThue);
// `traThietKe` and `loaiThietKe` (trimmed; removed when empty).
json::Value apDungThietKe(const json::Value& duAn, const ThietKeDaLuu& thietKe,
                          std::string_view loaiThietKe);

}  // namespace velor::sheets
