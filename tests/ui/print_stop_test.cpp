// Stopping a print run from the status bar's "Dừng" while its pages are drawn: the click on the
// stop button gets through while other input waits, the run ends as stopped, and a PDF file of that
// name stays as it was, with no scratch file left beside it.

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "output/render_device.h"
#include "print_fixture.h"
#include "tests/support/pictures.h"
#include "ui/print/print_progress.h"
#include "ui/print/print_run.h"
#include "ui/print/sheet_cache.h"

using namespace velor;
using velor::test::PrintWindow;

namespace {

// A click as the window system delivers it: queued, reaching the widget on the next event round.
void postClick(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            widget,
            new QMouseEvent(type, at, global, Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    }
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PrintStopTest : public QObject {
    Q_OBJECT

private slots:
    void stopWhileDrawingKeepsTheEarlierPdf();

private:
    test::TestFolders folders_;
};

void PrintStopTest::stopWhileDrawingKeepsTheEarlierPdf()
{
    test::TestFolders::clearStorage();
    PrintWindow w;
    w.host.realPrint = true;
    const QString folder = folders_.path() + QStringLiteral("/in");
    QVERIFY(QDir().mkpath(folder));
    w.host.pdfPath = folder + QStringLiteral("/du-toan.pdf");
    {
        QFile earlier(w.host.pdfPath);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // The worksheet forty times over: batches of pages to stop between.
    const std::string id(w.store.hienTai().get("hangMuc")[0].get("id").stringOr());
    const output::SheetInPtr sheet = ui::dungSheetMacDinh(w.lookup)(
        w.store.hienTai(), output::MucCatalog{"cong-trinh:" + id, "Công trình", "cong-trinh", id});
    QVERIFY(sheet != nullptr);
    const std::vector<output::SheetInPtr> sheets(40, sheet);
    const std::size_t pages = 40 * sheet->soTrang();
    QVERIFY(pages > 2 * output::kTrangMoiBuoc);

    // Another button of the window, which must not take a click while pages are drawn.
    auto* other = new QPushButton(QStringLiteral("Khác"), &w.window);
    other->setGeometry(10, 10, 80, 30);
    other->show();
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });

    QPushButton* stop = w.commands->progress()->stopButton();
    std::vector<std::size_t> heard;
    w.host.onProgress = [&](std::size_t drawn, std::size_t) {
        heard.push_back(drawn);
        if (heard.size() == 1) {
            QVERIFY(stop->isVisible());
            velor::test::savePicture(w.statusBar->grab(), QStringLiteral("print-progress.png"));
            postClick(other);
            postClick(stop);
        }
    };
    std::optional<output::KetQuaIn> result;
    output::TuyChonIn options;
    QVERIFY(w.commands->run().inSheet(sheets, options,
                                      [&](const output::KetQuaIn& done) { result = done; }));
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 120000);

    QCOMPARE(result->trangThai, output::KetQuaIn::TrangThai::Huy);
    QCOMPARE(result->loi, std::string(output::kDaDungIn));
    // Stopped at the page after the first batch, long before the last.
    QCOMPARE(heard, std::vector<std::size_t>{output::kTrangMoiBuoc});
    QCOMPARE(otherClicks, 0);
    QCOMPARE(contentOf(w.host.pdfPath), QByteArray("earlier"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("du-toan.pdf")});
    QCOMPARE(w.commands->progress()->text(), QStringLiteral("Đã dừng in."));
    QVERIFY(!stop->isVisible());
    QVERIFY(!w.commands->run().running());

    // Input reaches the window again once the run is over, and the next run is not stopped.
    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(otherClicks, 1);
    w.host.onProgress = {};
    result.reset();
    QVERIFY(w.commands->run().inSheet({sheet}, options,
                                      [&](const output::KetQuaIn& done) { result = done; }));
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 120000);
    QCOMPARE(result->trangThai, output::KetQuaIn::TrangThai::Xong);
    QVERIFY(contentOf(w.host.pdfPath).startsWith("%PDF"));
}

QTEST_MAIN(PrintStopTest)
#include "print_stop_test.moc"
