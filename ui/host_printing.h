#pragma once

// The host's printing, done by the page drawing of output/: the printer list of the print system
// and the pages handed to a printer or written into a PDF file.

#include "host/dich_vu_in.h"

namespace velor::ui {

class HostPrinting final : public host::DichVuIn {
public:
    host::KetQuaMayIn dsMayIn() override;
    host::KetQuaRong inRa(const output::LenhIn& lenh, std::span<const output::TrangBo> trang,
                          output::ViTriSo viTri, const output::DaChonTep& daChon,
                          const output::TienDoTrang& tienDo) override;
};

}  // namespace velor::ui
