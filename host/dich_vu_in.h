#pragma once

// The printing half of the host commands. Drawing pages needs the window's graphics, which the
// host does not link, so the window side supplies the work through DichVuIn; the host decides on
// which thread each call runs and which PDF paths may be written. The print order and the pages
// pass through the host untouched, so it knows them only by name.

#include <span>

#include <QList>

#include "host/ket_qua.h"
#include "output/print_handover.h"

namespace velor::output {
struct LenhIn;
struct TrangBo;
enum class ViTriSo;
}  // namespace velor::output

namespace velor::host {

using KetQuaMayIn = KetQua<QList<output::MayIn>>;

class DichVuIn {
public:
    DichVuIn() = default;
    DichVuIn(const DichVuIn&) = delete;
    DichVuIn& operator=(const DichVuIn&) = delete;
    virtual ~DichVuIn() = default;

    // The printers in the system's order. Called on a worker thread.
    virtual KetQuaMayIn dsMayIn() = 0;
    // Hands the pages to the order's printer, or into its PDF file when daChon allows the path.
    // Called on the window's thread, which owns the fonts.
    virtual KetQuaRong inRa(const output::LenhIn& lenh, std::span<const output::TrangBo> trang,
                            output::ViTriSo viTri, const output::DaChonTep& daChon,
                            const output::TienDoTrang& tienDo) = 0;
};

}  // namespace velor::host
