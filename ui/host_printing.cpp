/*
 * Passes the host's printing calls straight to output/: dsMayIn() wraps the printer list as a
 * success, and inRa() turns the outcome of inRaDaChon() into the host's result through tuLoi().
 */
#include "ui/host_printing.h"

#include "output/render_run.h"

namespace velor::ui {

host::KetQuaMayIn HostPrinting::dsMayIn()
{
    return host::KetQuaMayIn::thanhCong(output::dsMayIn());
}

host::KetQuaRong HostPrinting::inRa(const output::LenhIn& lenh,
                                    std::span<const output::TrangBo> trang, output::ViTriSo viTri,
                                    const output::DaChonTep& daChon,
                                    const output::TienDoTrang& tienDo)
{
    return host::tuLoi(output::inRaDaChon(lenh, trang, viTri, daChon, tienDo));
}

}  // namespace velor::ui
