// The printing commands through the host: the printer list comes from a worker thread, pages are
// printed on the calling thread, and a PDF is written only into a path from the save dialog.

#include <memory>
#include <vector>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "host/desktop_host.h"
#include "output/render_device.h"
#include "ui/host_printing.h"

using namespace velor;

namespace {

// Blocks the calling thread until the answer is there. No events are processed meanwhile, so it
// suits only futures that can finish without the caller's event loop.
template <class T>
T await(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

// The real printing, noting the thread each call ran on.
class NotingPrinting final : public host::DichVuIn {
public:
    // Both stay null until the matching call arrives, so a null pointer after a command means that
    // the printing was never reached.
    QThread* listedOn = nullptr;
    QThread* printedOn = nullptr;

    host::KetQuaMayIn dsMayIn() override
    {
        listedOn = QThread::currentThread();
        return real_.dsMayIn();
    }
    host::KetQuaRong inRa(const output::LenhIn& lenh, std::span<const output::TrangBo> trang,
                          output::ViTriSo viTri, const output::DaChonTep& daChon,
                          const output::TienDoTrang& tienDo) override
    {
        printedOn = QThread::currentThread();
        return real_.inRa(lenh, trang, viTri, daChon, tienDo);
    }

private:
    ui::HostPrinting real_;
};

}  // namespace

class HostPrintingTest : public QObject {
    Q_OBJECT

private slots:
    void printerListComesFromAWorker();
    void pdfOnlyIntoPathsFromTheSaveDialog();
    void withoutPrintingThereIsNothingToPrintOn();
};

// The commands are called through the DichVuHost interface. The list must equal what
// output::dsMayIn() gives directly, in the same order, because the printers differ from machine to
// machine; a machine with none passes with two empty lists.
void HostPrintingTest::printerListComesFromAWorker()
{
    QTemporaryDir dir;
    host::DesktopHost desktop(dir.path());
    auto printing = std::make_shared<NotingPrinting>();
    desktop.setPrinting(printing);
    host::DichVuHost& host = desktop;

    const host::KetQuaMayIn listed = await(host.ds_may_in());
    QVERIFY2(listed.ok(), qPrintable(listed.loi()));
    QVERIFY(printing->listedOn != nullptr);
    QVERIFY(printing->listedOn != QThread::currentThread());

    const QList<output::MayIn> expected = output::dsMayIn();
    QCOMPARE(listed.giaTri().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(listed.giaTri()[i].ten, expected[i].ten);
        QCOMPARE(listed.giaTri()[i].macDinh, expected[i].macDinh);
    }
}

// The same path is refused first and let through later, and only the save dialog comes between. So
// the permission comes from the user's choice in the dialog and not from anything about the path
// itself.
void HostPrintingTest::pdfOnlyIntoPathsFromTheSaveDialog()
{
    QTemporaryDir dir;
    // The chosen file sits in a folder that does not exist, so that writing it fails: the failure
    // then says the host let the order through to the writing.
    const QString chosen = dir.filePath(QStringLiteral("khong-co-thu-muc/bao-cao.pdf"));
    host::DesktopHost desktop(dir.path(), [&chosen](const host::SaveDialog&) { return chosen; });
    auto printing = std::make_shared<NotingPrinting>();
    desktop.setPrinting(printing);
    host::DichVuHost& host = desktop;
    const std::vector<output::TrangBo> none;

    struct Refused {
        const char* name;
        std::optional<QString> tep;
    };
    // Four orders that must all get the same refusal. The second uses the very path the dialog
    // would return, but the dialog has not been shown yet.
    const Refused refused[] = {
        {"never chosen", dir.filePath(QStringLiteral("khong-chon.pdf"))},
        {"chosen one not yet asked for", chosen},
        {"no path", std::nullopt},
        {"empty path", QString()},
    };
    for (const Refused& order : refused) {
        output::LenhIn lenh;
        lenh.tep = order.tep;
        const host::KetQuaRong answer = await(host.in_ra(lenh, none, output::ViTriSo::Khong, {}));
        QVERIFY2(!answer.ok(), order.name);
        QCOMPARE(answer.loi(), QString::fromUtf8(output::kTepChuaChon));
        // A refused order must not leave a file behind. The last two cases have no path to look
        // for.
        if (order.tep && !order.tep->isEmpty()) {
            QVERIFY2(!QFileInfo::exists(*order.tep), order.name);
        }
    }
    // The refused orders did reach inRa, on this thread: the printing itself turns them down, with
    // the help of the daChon check it is handed.
    QCOMPARE(printing->printedOn, QThread::currentThread());

    const host::KetQuaVanBan asked = await(host.chon_noi_luu_pdf(QStringLiteral("bao-cao.pdf")));
    QVERIFY(asked.ok());
    QCOMPARE(asked.giaTri(), std::optional<QString>(chosen));
    output::LenhIn lenh;
    lenh.tep = chosen;
    const host::KetQuaRong answer = await(host.in_ra(lenh, none, output::ViTriSo::Khong, {}));
    // A different error from the refusals above: the path was accepted and the writing failed,
    // since the folder is not there.
    QCOMPARE(answer.loi(), QString::fromUtf8(output::kKhongGhiPdf));
}

// With no setPrinting() call, listing succeeds with an empty list instead of failing, while an
// order naming a printer gets an error.
void HostPrintingTest::withoutPrintingThereIsNothingToPrintOn()
{
    QTemporaryDir dir;
    host::DesktopHost desktop(dir.path());
    host::DichVuHost& host = desktop;
    const host::KetQuaMayIn listed = await(host.ds_may_in());
    QVERIFY(listed.ok());
    QVERIFY(listed.giaTri().isEmpty());

    output::LenhIn lenh;
    lenh.may = QStringLiteral("Máy in");
    const host::KetQuaRong answer = await(host.in_ra(lenh, {}, output::ViTriSo::Khong, {}));
    QCOMPARE(answer.loi(), QString::fromUtf8(output::kLenhInBiNgat));
}

QTEST_MAIN(HostPrintingTest)
#include "host_printing_test.moc"
