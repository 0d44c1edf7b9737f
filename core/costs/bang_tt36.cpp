/*
 * Keeps the regulation's percent rates as constant text and finds one by table, row key and scale.
 * A table is a view: its spans point to the constexpr arrays below, and a rate is copied only when
 * traBang returns it. A table with n thresholds needs n + 1 rates in each row, the extra one for
 * scales above the last threshold. Flat tables have no thresholds and a single rate per row.
 */
#include "core/costs/bang_tt36.h"

#include <array>

namespace velor {
namespace {

using V = std::string_view;

// Each key here also names a row in tables 3.3, 3.5 and 3.6; a kind added here without those rows
// would make traBang answer with an error text.
constexpr std::array<LoaiCongTrinh, 9> kLoai = {{
    {"dan-dung", "Công trình dân dụng"},
    {"dan-dung-tu-bo-di-tich",
     "Công trình dân dụng: riêng tu bổ, phục hồi di tích lịch sử, văn hoá"},
    {"cong-nghiep", "Công trình công nghiệp"},
    {"cong-nghiep-ham", "Công trình công nghiệp: riêng đường hầm thủy điện, hầm lò"},
    {"giao-thong", "Công trình giao thông"},
    {"giao-thong-ham", "Công trình giao thông: riêng hầm giao thông"},
    {"nong-nghiep", "Công trình nông nghiệp và môi trường"},
    {"nong-nghiep-ham", "Công trình nông nghiệp và môi trường: riêng đường hầm"},
    {"ha-tang-ky-thuat", "Công trình hạ tầng kỹ thuật"},
}};

// Table 3.3.
constexpr std::array<V, 7> kNguong33 = {"40", "60", "100", "300", "500", "750", "1000"};
// Eight rates for seven thresholds: position k belongs to threshold k, and the last position to
// anything above "1000".
constexpr std::array<V, 8> kDanDung = {"7.3", "7.1", "6.7", "6.5", "6.2", "6.1", "6.0", "5.8"};
constexpr std::array<V, 8> kTuBo = {"11.6", "11.1", "10.3", "10.1", "9.9", "9.8", "9.6", "9.4"};
// Shared by the rows "cong-nghiep" and "giao-thong", so an edit changes both.
constexpr std::array<V, 8> kCongNghiep = {"6.2", "6.0", "5.6", "5.3", "5.1", "5.0", "4.9", "4.6"};
// Shared by the three rows whose keys end in "-ham".
constexpr std::array<V, 8> kHam = {"7.3", "7.2", "7.1", "6.9", "6.7", "6.6", "6.5", "6.4"};
constexpr std::array<V, 8> kNongNghiep = {"6.1", "5.9", "5.5", "5.3", "5.1", "5.0", "4.8", "4.6"};
constexpr std::array<V, 8> kHaTang = {"5.5", "5.3", "5.0", "4.8", "4.5", "4.4", "4.3", "4.0"};
constexpr std::array<DongBangTyLe, 9> kDong33 = {{
    {"dan-dung", kDanDung},
    {"dan-dung-tu-bo-di-tich", kTuBo},
    {"cong-nghiep", kCongNghiep},
    {"cong-nghiep-ham", kHam},
    {"giao-thong", kCongNghiep},
    {"giao-thong-ham", kHam},
    {"nong-nghiep", kNongNghiep},
    {"nong-nghiep-ham", kHam},
    {"ha-tang-ky-thuat", kHaTang},
}};

// Tables 3.5 and 3.6: one rate per row.
constexpr std::array<V, 1> k20 = {"2.0"};
constexpr std::array<V, 1> k25 = {"2.5"};
constexpr std::array<V, 1> k55 = {"5.5"};
constexpr std::array<V, 1> k60 = {"6.0"};
constexpr std::array<V, 1> k65 = {"6.5"};
constexpr std::array<DongBangTyLe, 9> kDong35 = {{
    {"dan-dung", k25},
    {"dan-dung-tu-bo-di-tich", k25},
    {"cong-nghiep", k20},
    {"cong-nghiep-ham", k65},
    {"giao-thong", k20},
    {"giao-thong-ham", k65},
    {"nong-nghiep", k20},
    {"nong-nghiep-ham", k65},
    {"ha-tang-ky-thuat", k20},
}};
// The last row belongs to no kind the selector offers; it is kept with its table.
constexpr std::array<DongBangTyLe, 10> kDong36 = {{
    {"dan-dung", k55},
    {"dan-dung-tu-bo-di-tich", k55},
    {"cong-nghiep", k60},
    {"cong-nghiep-ham", k60},
    {"giao-thong", k60},
    {"giao-thong-ham", k60},
    {"nong-nghiep", k55},
    {"nong-nghiep-ham", k55},
    {"ha-tang-ky-thuat", k55},
    {"lap-dat-thiet-bi-duong-day-tram", k60},
}};

// Table 3.7.
constexpr std::array<V, 4> kNguong37 = {"15", "100", "500", "1000"};
constexpr std::array<V, 5> kTheoTuyen = {"2.2", "2.0", "1.9", "1.8", "1.7"};
constexpr std::array<V, 5> kConLai = {"1.1", "1.0", "0.95", "0.9", "0.85"};
// These keys are route types, not the kinds of works listed by loaiCongTrinh.
constexpr std::array<DongBangTyLe, 2> kDong37 = {{
    {"theo-tuyen", kTheoTuyen},
    {"con-lai", kConLai},
}};

constexpr BangTyLe kBang33{"3.3", kNguong33, kDong33};
constexpr BangTyLe kBang35{"3.5", {}, kDong35};
constexpr BangTyLe kBang36{"3.6", {}, kDong36};
constexpr BangTyLe kBang37{"3.7", kNguong37, kDong37};

}  // namespace

std::span<const LoaiCongTrinh> loaiCongTrinh()
{
    return kLoai;
}

const BangTyLe& bang33()
{
    return kBang33;
}

const BangTyLe& bang35()
{
    return kBang35;
}

const BangTyLe& bang36()
{
    return kBang36;
}

const BangTyLe& bang37()
{
    return kBang37;
}

// In table 3.3 the row "dan-dung" gives "7.1" at scale 60, because a threshold includes its own
// value, "6.7" at 61 and "5.8" at 1200.
GiaTriBang traBang(const BangTyLe& bang, std::string_view khoa, const std::optional<Decimal>& quyMo)
{
    const DongBangTyLe* row = nullptr;
    for (const DongBangTyLe& candidate : bang.dong) {
        if (candidate.khoa == khoa) {
            row = &candidate;
            break;
        }
    }
    // Tested before the scale, so an unknown key is reported for flat tables too.
    if (row == nullptr) {
        return {{},
                "Bảng " + std::string(bang.so) + " không có dòng \"" + std::string(khoa) + "\""};
    }
    if (bang.nguong.empty() || !quyMo) {
        return {std::string(row->giaTri.front()), {}};
    }
    // Starts at the column after the last threshold, which stays chosen when the loop finds none
    // large enough. The index is valid only because rows hold one more rate than there are
    // thresholds.
    std::size_t column = bang.nguong.size();
    for (std::size_t k = 0; k < bang.nguong.size(); ++k) {
        // The result is dereferenced unchecked, so every threshold must be a canonical decimal
        // text. Thresholds must also ascend, since the first match wins.
        if (*Decimal::fromCanonical(bang.nguong[k]) >= *quyMo) {
            column = k;
            break;
        }
    }
    return {std::string(row->giaTri[column]), {}};
}

}  // namespace velor
