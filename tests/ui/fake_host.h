/*
 * Stands in for the host by keeping the promises behind its futures, so a test decides when an
 * opening or a temporary save ends and with what answer. luu_tam logs the text and either answers
 * at once or parks its promise until releaseWrites; mo_tam does the same with savedCopy and
 * answerSavedCopy. holdWrites and failWritesWith have to be called before the write or release
 * they are meant for. One mutex guards the private state, while the other requests return ready
 * futures with fixed answers.
 */
#pragma once

// A host for the window tests: answers the saved copy as told (at once or when released), records
// every temporary save, and can hold writes or fail them. Safe to call from any thread, as the
// autosave calls it from its worker.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QFuture>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QStringList>

#include "host/dich_vu_host.h"

namespace velor::test {

class FakeHost : public host::DichVuHost {
public:
    // The answer of mo_tam; without one, mo_tam waits for answerSavedCopy().
    std::optional<host::KetQuaVanBan> savedCopy = host::KetQuaVanBan::thanhCong(std::nullopt);

    // Does nothing when no opening waits. The promise is dropped once answered, so a second answer
    // is ignored.
    void answerSavedCopy(const host::KetQuaVanBan& answer)
    {
        const QMutexLocker lock(&mutex_);
        if (open_) {
            open_->addResult(answer);
            open_->finish();
            open_.reset();
        }
    }

    // Writes wait until released.
    void holdWrites(bool hold)
    {
        const QMutexLocker lock(&mutex_);
        // Applies to later calls of luu_tam only. Switching it off does not finish the writes
        // already parked.
        hold_ = hold;
    }
    void failWritesWith(const QString& error)
    {
        const QMutexLocker lock(&mutex_);
        // Read when a write is answered, not when it is made, so setting it before releaseWrites
        // also decides the answer of writes already held.
        error_ = error;
    }
    void releaseWrites()
    {
        const QMutexLocker lock(&mutex_);
        for (auto& promise : held_) {
            promise->addResult(answerLocked());
            promise->finish();
            --inFlight_;
        }
        // Cleared only after all promises are finished, as a QPromise destroyed unfinished cancels
        // its future.
        held_.clear();
    }

    QStringList writes() const
    {
        const QMutexLocker lock(&mutex_);
        return writes_;
    }
    int heldWrites() const
    {
        const QMutexLocker lock(&mutex_);
        return static_cast<int>(held_.size());
    }
    int mostAtOnce() const
    {
        const QMutexLocker lock(&mutex_);
        return mostAtOnce_;
    }

    QFuture<host::KetQuaRong> luu_tam(const QString& noiDung) override
    {
        const QMutexLocker lock(&mutex_);
        writes_.append(noiDung);
        // Counts this write before taking the maximum: two held writes give 1, then 2. After their
        // release inFlight_ is 0 again, but mostAtOnce_ stays at 2.
        mostAtOnce_ = std::max(mostAtOnce_, ++inFlight_);
        auto promise = std::make_shared<QPromise<host::KetQuaRong>>();
        promise->start();
        QFuture<host::KetQuaRong> future = promise->future();
        if (hold_) {
            // This shared pointer keeps the promise alive after the call returns.
            held_.push_back(promise);
        } else {
            promise->addResult(answerLocked());
            promise->finish();
            --inFlight_;
        }
        return future;
    }

    QFuture<host::KetQuaVanBan> mo_tam() override
    {
        const QMutexLocker lock(&mutex_);
        // Only one opening can wait at a time, since a new call replaces the promise of the one
        // before.
        open_ = std::make_shared<QPromise<host::KetQuaVanBan>>();
        open_->start();
        QFuture<host::KetQuaVanBan> future = open_->future();
        if (savedCopy) {
            open_->addResult(*savedCopy);
            open_->finish();
            open_.reset();
        }
        return future;
    }

    QFuture<host::KetQuaVanBan> doc_gia(const QString&) override { return none(); }
    QFuture<host::KetQuaRong> ghi_gia(const QString&, const QString&) override { return done(); }
    QFuture<host::KetQuaVanBan> chon_noi_luu_pdf(const QString&) override { return none(); }
    QFuture<host::KetQuaVanBan> chon_noi_luu_excel(const QString&) override { return none(); }
    QFuture<host::KetQuaRong> mo_thu_muc(const QString&) override { return done(); }
    QFuture<host::KetQuaRong> ghi_excel(const QString&, const QString&) override { return done(); }
    QFuture<host::KetQuaMayIn> ds_may_in() override
    {
        return QtFuture::makeReadyFuture(host::KetQuaMayIn::thanhCong({}));
    }
    QFuture<host::KetQuaRong> in_ra(const output::LenhIn&, std::span<const output::TrangBo>,
                                    output::ViTriSo, const output::TienDoTrang&) override
    {
        return done();
    }

private:
    // Takes no lock itself: its callers hold mutex_, and a QMutex can't be locked twice by one
    // thread.
    host::KetQuaRong answerLocked() const { return host::tuLoi(error_); }
    // A success that carries no text, which is different from an error.
    static QFuture<host::KetQuaVanBan> none()
    {
        return QtFuture::makeReadyFuture(host::KetQuaVanBan::thanhCong(std::nullopt));
    }
    static QFuture<host::KetQuaRong> done()
    {
        return QtFuture::makeReadyFuture(host::KetQuaRong::thanhCong({}));
    }

    // Mutable so that the const readers can lock it too.
    mutable QMutex mutex_;
    std::shared_ptr<QPromise<host::KetQuaVanBan>> open_;
    std::vector<std::shared_ptr<QPromise<host::KetQuaRong>>> held_;
    QStringList writes_;
    QString error_;
    bool hold_ = false;
    int inFlight_ = 0;
    int mostAtOnce_ = 0;
};

}  // namespace velor::test
