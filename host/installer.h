#pragma once

// Handing a verified installer to the system. Only the update service calls it, and only with a
// file whose signature it has just checked; after a successful hand-over the program ends and the
// installer takes over.

#include <memory>

#include <QString>

#include "host/ket_qua.h"

namespace velor::host {

class TrinhCaiDat {
public:
    TrinhCaiDat() = default;
    TrinhCaiDat(const TrinhCaiDat&) = delete;
    TrinhCaiDat& operator=(const TrinhCaiDat&) = delete;
    virtual ~TrinhCaiDat() = default;

    // Starts installing the file (an absolute path the program wrote itself) without waiting for
    // it; a failure to start is the system's text.
    virtual KetQuaRong giaoCho(const QString& tep) = 0;
};

// On Windows the Windows Installer in passive mode (progress only, no questions), starting the
// new version when done; elsewhere the Debian package goes to apt-get through pkexec, which asks
// for the administrator's consent, and the program starts again once it is installed.
std::unique_ptr<TrinhCaiDat> trinhCaiDatHeThong();

}  // namespace velor::host
