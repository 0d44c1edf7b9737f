/*
 * Adapts the functions of output to the host's printing interface: the printer list is repacked
 * into host types, while a print order and its result pass through unchanged.
 */
#include "ui/host_printing.h"

#include "output/render_host.h"

namespace velor::ui {

host::KetQuaMayIn HostPrinting::dsMayIn()
{
    const output::KetQuaMayIn listed = output::ds_may_in();
    if (!listed.ok()) {
        // A failed listing passes its error on; an empty list would look like a system without
        // printers.
        return host::KetQuaMayIn::thatBai(listed.loi());
    }
    QList<host::ThongTinMayIn> printers;
    printers.reserve(listed.giaTri().size());
    for (const output::MayIn& may : listed.giaTri()) {
        printers.append({may.ten, may.macDinh});
    }
    return host::KetQuaMayIn::thanhCong(std::move(printers));
}

host::KetQuaRong HostPrinting::inRa(const output::LenhIn& lenh,
                                    std::span<const output::TrangBo> trang, output::ViTriSo viTri,
                                    const host::DaChonTep& daChon, const host::TienDoIn& tienDo)
{
    return output::in_ra(lenh, trang, viTri, daChon, tienDo);
}

}  // namespace velor::ui
