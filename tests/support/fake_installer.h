#pragma once

// An installer for the update tests: records every file it was handed, with the file's bytes at
// that moment, and starts nothing. Called from the update service's worker thread.

#include <memory>

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include "host/installer.h"
#include "tests/support/signing_keys.h"

namespace velor::test {

class FakeInstaller final : public host::TrinhCaiDat {
public:
    struct Record {
        QMutex mutex;
        QStringList paths;
        QByteArray bytes;
    };
    explicit FakeInstaller(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    host::KetQuaRong giaoCho(const QString& tep) override
    {
        const QMutexLocker lock(&record_->mutex);
        record_->paths.append(tep);
        record_->bytes = readFile(tep);
        return host::KetQuaRong::thanhCong({});
    }

private:
    std::shared_ptr<Record> record_;
};

}  // namespace velor::test
