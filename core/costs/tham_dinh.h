#pragma once

// Who appraises a project, its design and estimate, and how many design steps it takes: suggestions
// with their legal basis for the heading fields of the investment total.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/canh_bao_chi_phi.h"
#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

inline constexpr std::string_view kNghiDinh217 = "Nghị định 217/2026/NĐ-CP";
inline constexpr std::string_view kLuatXayDung = "Luật Xây dựng số 135/2025/QH15";

struct DieuKienThamDinh {
    std::string nguonVon = "dau-tu-cong";
    std::string baoCao = "bcnckt";
    std::string nguoiQuyetDinh = "ubnd-xa";
    std::string linhVuc = "thuong";
    std::string maAnhHuong;  // a code of the public-safety list, or empty
    bool quanTrongQG = false;
    bool haiTinh = false;
    bool trongKhu = false;
    bool haNoiHcm = false;
};

// "bcnckt" when the after-tax total is zero or above 40.000.000.000 đồng, else "bcktkt".
std::string baoCaoTheoQuyMo(const Decimal& tongMucSauThue);
// The saved conditions (`traThamDinh`); a field left out takes its default, the report its size
// rule.
DieuKienThamDinh docDieuKienThamDinh(const json::Value& traThamDinh, const Decimal& tongMucSauThue);
// "Báo cáo nghiên cứu khả thi" or "Báo cáo kinh tế - kỹ thuật".
std::string tenBaoCao(std::string_view baoCao);

struct CoQuanThamDinh {
    std::string moTa;
    std::string canCu;
    std::string tenNgan;
};

// The appraising authority: the first rule that applies. `cap` is the level column in use.
CoQuanThamDinh coQuanThamDinh(const DieuKienThamDinh& dieuKien, std::string_view loai,
                              std::optional<int> cap);

struct BuocThamDinh {
    std::string ten;
    std::string noiDung;
    std::string canCu;
};

struct KetQuaThamDinh {
    std::vector<BuocThamDinh> buoc;
    std::string tomTat;
    bool coQuanChuyenMon = false;  // the specialised construction agency appraises
    bool thuocDanhMuc = false;     // works of great impact on public safety at their level
};

KetQuaThamDinh cacBuocThamDinh(const DieuKienThamDinh& dieuKien, std::string_view loai,
                               std::optional<int> cap);

struct DieuKienThietKe {
    std::string baoCao = "bcnckt";
    bool coCongNghe = false;  // the project has a technology design
    bool phucTap = false;     // large, technically complex works
};

struct GoiYThietKe {
    std::vector<const PhuongAnThietKe*> phuongAn;  // the suggestion first, then table order
    const PhuongAnThietKe* goiY = nullptr;
    std::string lyDo;
};

GoiYThietKe goiYThietKe(const DieuKienThietKe& dieuKien);
// The cost notes shown beside a design option.
std::vector<std::string> ghiChuChiPhiThietKe(const PhuongAnThietKe& phuongAn);

}  // namespace velor
