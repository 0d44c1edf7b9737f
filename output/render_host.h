#pragma once

// The host's printing commands: the printer list and handing a print order over, with the
// failure texts the window shows unchanged. Printing draws with fonts, so in_ra runs on the
// window's thread; a PDF path is written only when it came from the program's own save dialog.

#include <functional>
#include <span>

#include <QList>
#include <QString>

#include "host/ket_qua.h"
#include "output/render_device.h"

namespace velor::output {

using KetQuaMayIn = host::KetQua<QList<MayIn>>;

// Whether a path was chosen in the program's own save dialog (or, for the command-line tool,
// named on its command line).
using DaChonTep = std::function<bool(const QString&)>;

inline constexpr const char* kTepChuaChon = "Chỉ ghi được vào file đã chọn trong hộp lưu file.";

KetQuaMayIn ds_may_in();

host::KetQuaRong in_ra(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
                       const DaChonTep& daChon, const TienDoTrang& tienDo = {});

}  // namespace velor::output
