/*
 * Serves a fixed table of lookups, each pairing its texts with the function that opens its dialog
 * on the caller's window and store.
 */
#include "ui/tmdt_lookups.h"

#include <array>

#include "ui/cach_tham_dinh_dialog.h"
#include "ui/loai_thiet_ke_dialog.h"
#include "ui/tra_cap_dialog.h"

namespace velor::ui {

std::span<const TraCuuTmdt> traCuuTmdt()
{
    // The static array outlives the call, so the returned span stays valid. The lambdas capture
    // nothing, which lets them convert to the plain function pointer `mo`.
    static const std::array<TraCuuTmdt, 3> kLookups = {{
        {"Tra cấp công trình", "Xác định cấp theo Thông tư 34/2026/TT-BXD", "traCap",
         [](QWidget* window, DocumentStore& store, const TraMa&) { moTraCap(window, store); }},
        {"Cách thẩm định", "Ai thẩm định dự án, thiết kế theo Nghị định 217/2026/NĐ-CP",
         "cachThamDinh",
         [](QWidget* window, DocumentStore& store, const TraMa& traMa) {
             moCachThamDinh(window, store, traMa);
         }},
        {"Loại thiết kế",
         "Thiết kế 1, 2, 3 bước theo Nghị định 217/2026/NĐ-CP, chi phí thiết kế theo TT38",
         "loaiThietKe",
         [](QWidget* window, DocumentStore& store, const TraMa& traMa) {
             moLoaiThietKe(window, store, traMa);
         }},
    }};
    return kLookups;
}

}  // namespace velor::ui
