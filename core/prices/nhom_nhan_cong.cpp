/*
 * Keeps the worker groups in a constant table that is handed out whole as a span or searched by
 * code.
 */
#include "core/prices/nhom_nhan_cong.h"

#include <array>

namespace velor {

namespace {

// Readers of the span see this order. The array size must change together with the entries: with
// fewer entries than the size, the rest would be blank groups that match an empty code.
constexpr std::array<NhomNhanCong, 16> kNhom{{
    {"nhom-1", "Nhân công nhóm 1"},
    {"nhom-2", "Nhân công nhóm 2"},
    {"nhom-3", "Nhân công nhóm 3"},
    {"nhom-4", "Nhân công nhóm 4"},
    {"van-hanh-may", "Nhân công vận hành máy, điều khiển máy"},
    {"lai-xe", "Lái xe"},
    {"thuy-thu", "Thủy thủ, thợ máy, thợ điện"},
    {"may-truong-song", "Máy trưởng, máy I, máy II, điện trưởng, kỹ thuật viên cuốc I, kỹ thuật "
                        "viên cuốc II tàu sông"},
    {"may-truong-bien", "Máy trưởng, máy I, máy II, điện trưởng, kỹ thuật viên cuốc I, kỹ thuật "
                        "viên cuốc II tàu biển"},
    {"thuyen-truong", "Thuyền trưởng"},
    {"thuyen-pho", "Thuyền phó"},
    {"ky-su-khao-sat", "Kỹ sư thực hiện khảo sát, thí nghiệm"},
    {"tho-lan", "Thợ lặn"},
    {"nghe-nhan", "Nghệ nhân"},
    {"ham-lo", "Nhân công xây dựng và vận hành máy, thiết bị trong hầm lò"},
    {"co-dien-mo", "Nhân công cơ điện mỏ hầm lò"},
}};

}  // namespace

std::span<const NhomNhanCong> dsNhomNhanCong()
{
    return kNhom;
}

// The code must match exactly, as nothing is trimmed or lower-cased here. The pointer leads into
// the constant table, so it stays valid and must not be freed.
const NhomNhanCong* timNhomNhanCong(std::string_view ma)
{
    for (const NhomNhanCong& nhom : kNhom) {
        if (nhom.ma == ma) {
            return &nhom;
        }
    }
    return nullptr;
}

}  // namespace velor
