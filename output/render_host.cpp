/*
 * Wraps the printing functions' plain results in the host's result type and checks a PDF path
 * before passing the order on.
 */
#include "output/render_host.h"

#include "output/render_run.h"

namespace velor::output {

KetQuaMayIn ds_may_in()
{
    return KetQuaMayIn::thanhCong(dsMayIn());
}

host::KetQuaRong in_ra(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
                       const DaChonTep& daChon, const TienDoTrang& tienDo)
{
    if (lenh.may.isEmpty()) {
        // A missing checker counts as a refusal; calling an empty std::function would throw.
        if (!lenh.tep || lenh.tep->isEmpty() || !daChon || !daChon(*lenh.tep)) {
            return host::KetQuaRong::thatBai(QString::fromUtf8(kTepChuaChon));
        }
    }
    const QString error = inRaMacDinh(lenh, pages, viTri, tienDo);
    return error.isEmpty() ? host::KetQuaRong::thanhCong({}) : host::KetQuaRong::thatBai(error);
}

}  // namespace velor::output
