#pragma once

// The known design options of a project and the warnings about a choice of costs of the
// investment total: costs that overlap, and costs that do not fit the design option in force.
// A warning only informs; it never changes the choice.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor {

struct PhuongAnThietKe {
    std::string_view ma;  // "1b", "2b-cs", …
    std::vector<std::string_view> buoc;
    std::string canCu;

    // "Thiết kế 2 bước (thiết kế cơ sở, thiết kế bản vẽ thi công)"
    std::string nhan() const;
    bool coKyThuat() const;
    bool coFeed() const;
    // An economic-technical report ("1b"), else a feasibility study.
    bool baoCaoKtkt() const { return ma == "1b"; }
};

std::span<const PhuongAnThietKe> phuongAnThietKe();
// The option whose label is `loaiThietKe`, else the one named by `traThietKe.phuongAn`; null.
const PhuongAnThietKe* phuongAnDangDung(const json::Value& tmdt);

struct CanhBaoChiPhi {
    std::vector<std::string> ma;  // the codes concerned
    std::string canCu;
    std::string noiDung;
    bool chiNhac = false;  // a reminder, not a conflict
};

// The warnings of the chosen codes: the design option's checks (or the general ones without an
// option), then the overlaps. `heSo` is the record's typed coefficients.
std::vector<CanhBaoChiPhi> canhBaoChiPhi(const std::vector<std::string>& chon,
                                         const PhuongAnThietKe* phuongAn, const json::Value& heSo);

}  // namespace velor
