#pragma once

// The online price store over HTTPS: each file asked for below the store's base address, with the
// trust of every network service (network_trust.h), caching off and a time-out. Blocking: it runs
// its own event loop, so it is used off the window's thread (the store service's worker, the
// command-line tool).

#include <QString>

#include "core/prices/kho_gia.h"

namespace velor::host {

class HttpsPriceStore final : public MangKhoGia {
public:
    // `base`: an https:// address ending in "/". `timeoutMs`: a request that receives nothing for
    // this long is given up.
    explicit HttpsPriceStore(QString base, int timeoutMs = 15000);

    Result<std::string> tai(std::string_view duongDan) override;

private:
    QString base_;
    int timeoutMs_;
};

}  // namespace velor::host
