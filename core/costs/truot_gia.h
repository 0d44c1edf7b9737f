#pragma once

// The price-escalation contingency (the document field `truotGia`): the average chain index of the
// construction price indices of the base years, the project schedule by year, the share of the
// cost spent each year and its escalation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

struct NamCoSo {
    int nam = 0;
    Decimal chiSo;                    // the typed index, 100 when none
    std::optional<Decimal> lienHoan;  // index / previous index; none for the first year or after 0
    bool bo = false;                  // left out of the average
};

struct NamTienDo {
    int nam = 0;
    Decimal phanBo;  // share of the cost, a fraction
    bool daGo = false;
    Decimal chiPhi;
    Decimal laiVay;
    Decimal chiSo;  // escalation factor (average + change) ^ t
    Decimal coTruotGia;
    Decimal truotGia;
    Decimal luyTich;
};

struct KetQuaTruotGia {
    Decimal tongChiPhi;
    std::vector<NamCoSo> namCoSo;
    int soNamBinhQuan = 0;
    Decimal binhQuan;
    Decimal bienDong;  // a fraction
    std::vector<NamTienDo> tienDo;
    Decimal tongPhanBo;
    Decimal tongLaiVay;
    Decimal duPhong;
    std::vector<std::string> canhBao;
};

// The most years a range may hold.
inline constexpr int kSoNamToiDa = 15;

// The years from..to of two formula texts: none unless both are whole numbers other than zero,
// to >= from and at most kSoNamToiDa years.
std::vector<int> dsNam(std::string_view from, std::string_view to);

// A typed share as a fraction: "60" and "60%" are both 0.6; none for a text without a value.
std::optional<Decimal> phanBoDaGo(std::string_view typed);

// The escalation of a `truotGia` record for the cost base `tongChiPhi`.
KetQuaTruotGia tinhTruotGia(const json::Value& truotGia, const Decimal& tongChiPhi);

// The same, the very same result while the record and the base are the same.
std::shared_ptr<const KetQuaTruotGia> tinhTruotGiaNho(const json::Value& truotGia,
                                                      const Decimal& tongChiPhi);

}  // namespace velor
