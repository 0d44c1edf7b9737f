// The export dialog "Xuất Excel": the order and set of the exported sheets in both print modes,
// the modes and ticks kept in the document, the buttons, and the result line after an export.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "output/export_choices.h"
#include "output/xlsx_export.h"
#include "print_fixture.h"
#include "tests/support/pictures.h"
#include "ui/print/export_dialog.h"
#include "ui/print/export_run.h"
#include "ui/print/print_choices.h"
#include "ui/print/tick_list.h"

using namespace velor;
using velor::test::PrintWindow;

namespace {

// Copies the keys in the order given and keeps duplicates, so a comparison with the result checks
// the order of the sheets as well as the set.
std::vector<std::string> keysOf(const std::vector<output::MucCatalog>& entries)
{
    std::vector<std::string> keys;
    for (const output::MucCatalog& entry : entries) {
        keys.push_back(entry.khoa);
    }
    return keys;
}

// Two work items, ids a and b.
json::Value twoItems()
{
    // setIn hands back the changed value, so the calls nest: the inner one sets the id on an empty
    // value and the outer one adds the name to that result.
    json::Value duAn = json::setIn(json::Value(), {"ten"}, json::Value("Nhà B"));
    json::Value a = json::setIn(json::setIn(json::Value(), {"id"}, json::Value("a")), {"ten"},
                                json::Value("Móng"));
    json::Value b = json::setIn(json::setIn(json::Value(), {"id"}, json::Value("b")), {"ten"},
                                json::Value("Thân"));
    // The array holds a before b, which is why the whole block of a comes before that of b in the
    // expected tree order.
    return json::setIn(duAn, {"hangMuc"}, json::Value(json::Array::of({a, b})));
}

}  // namespace

// Qt Test runs each private slot as a test, except init, which it calls before each of them. The
// tests go from the plain ordering functions, through the dialog of a full window, to an ExportRun
// built by hand whose sheet maker the test controls.
class ExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::TestFolders::clearStorage(); }
    void exportOrderFollowsThePrintMode();
    void ticksAndModeAreKeptInTheDocument();
    void exportWritesTheWorkbookAndSaysWhat();
    void stopShowsProgressAndLeavesTheEarlierFile();
    void failureOnTheWorkerIsAFailedExport();

private:
    // Lives as long as the test object, so the folder behind path() serves all the tests. They use
    // different file names in it.
    test::TestFolders folders_;
};

void ExportDialogTest::exportOrderFollowsThePrintMode()
{
    // The document stores no mode and no ticks, so the first check covers the order that follows
    // when nothing has been chosen.
    const json::Value tree = twoItems();
    // Tree mode: the ticked print sheets, each work item's summary first.
    const std::vector<std::string> treeOrder = keysOf(output::thuTuXuat(tree));
    // Four sheets for the whole project and five for each of the two work items: 4 + 2 × 5 = 14.
    const std::vector<std::string> expectedTree = {
        "bia-ngoai",    "bia-trong",  "thuyet-minh", "tmdt",           "thdt-hang-muc:a",
        "cong-trinh:a", "vat-lieu:a", "nhan-cong:a", "may-thi-cong:a", "thdt-hang-muc:b",
        "cong-trinh:b", "vat-lieu:b", "nhan-cong:b", "may-thi-cong:b"};
    QCOMPARE(treeOrder, expectedTree);

    // Free mode: the print order first, then the rest of the free catalog that is ticked.
    json::Value free = ui::doiCheDo(tree, true);
    // The sheet of b stands before that of a, the reverse of the tree order, so the check can tell
    // the order of ticking from the order of the catalog.
    const std::string picked[] = {"cong-trinh:b", "thdt-hang-muc:a"};
    free = ui::tichMuc(free, picked, true);
    // No export tick has been made yet, so the export set is still taken from the print ticks.
    QCOMPARE(keysOf(output::thuTuXuat(free)),
             std::vector<std::string>(std::begin(picked), std::end(picked)));
    // Listed with hao-phi-vt:a first, but expected back with bia-ngoai first: what is ticked only
    // for export follows the catalog, not the order of this list.
    const std::string more[] = {"hao-phi-vt:a", "bia-ngoai"};
    free = output::tichXuat(free, more, true);
    QCOMPARE(
        keysOf(output::thuTuXuat(free)),
        (std::vector<std::string>{"cong-trinh:b", "thdt-hang-muc:a", "bia-ngoai", "hao-phi-vt:a"}));
    // Once ticked for export, the set no longer follows the print ticks.
    const std::string dropped[] = {"cong-trinh:b"};
    free = ui::tichMuc(free, dropped, false);
    // Only the print tick of this sheet was removed. The earlier tichXuat call gave the export its
    // own set, and that must still hold the key.
    QVERIFY(output::xuatDaTich(free).contains("cong-trinh:b"));
}

void ExportDialogTest::ticksAndModeAreKeptInTheDocument()
{
    PrintWindow w;
    w.commands->openExportDialog();
    ui::ExportDialog* dialog = w.commands->exportDialog();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->box()->accessibleName(), QStringLiteral("Xuất Excel"));
    QVERIFY(dialog->linkedButton()->isChecked());
    // Counted from the document instead of written as a number, so the test holds whatever the
    // fixture ticks. It is also the base for the ticked + 1 below.
    const std::size_t ticked = output::thuTuXuat(w.store.hienTai()).size();
    QCOMPARE(dialog->exportButton()->text(), QStringLiteral("Xuất %1 sheet").arg(ticked));

    // On its round box, as a user aims.
    QTest::mouseClick(dialog->plainButton(), Qt::LeftButton, {},
                      QPoint(8, dialog->plainButton()->height() / 2));
    // The document is checked before the button, as the choice has to be stored and not merely
    // shown.
    QCOMPARE(output::cachXuatCua(w.store.hienTai()), xlsx::CachXuat::SoChet);
    QVERIFY(dialog->plainButton()->isChecked());

    // A name toggles its own tick here.
    const std::string id(w.store.hienTai().get("hangMuc")[0].get("id").stringOr());
    const std::string key = "hao-phi-vt:" + id;
    // The click below toggles, so the key must be absent first; otherwise the click would remove
    // it.
    QVERIFY(!output::xuatDaTich(w.store.hienTai()).contains(key));
    QPushButton* name = nullptr;
    // Hidden buttons with the same text are passed over. There is no break, so among several
    // visible matches the last one is clicked, and it has to belong to the work item whose id is
    // in key.
    for (QPushButton* button : dialog->tickList()->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Hao phí vật tư") && button->isVisible()) {
            name = button;
        }
    }
    QVERIFY(name != nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(output::xuatDaTich(w.store.hienTai()).contains(key));
    QCOMPARE(dialog->exportButton()->text(), QStringLiteral("Xuất %1 sheet").arg(ticked + 1));
    // Print ticks are untouched.
    QVERIFY(!ui::daTich(w.store.hienTai(), key));

    // Each round looks the buttons up again and clicks the visible match numbered group. seen++
    // runs only after the text and visibility tests have passed, so other buttons are not counted:
    // in round 1 the first match compares 0 with 1 and is skipped, the second compares 1 with 1
    // and is clicked.
    for (int group = 0; group < 2; ++group) {
        int seen = 0;
        for (QPushButton* button : dialog->tickList()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Bỏ tích hết") && button->isVisible() &&
                seen++ == group) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
    }
    QVERIFY(output::xuatDaTich(w.store.hienTai()).empty());
    QVERIFY(!dialog->exportButton()->isEnabled());
    QCOMPARE(dialog->exportButton()->text(), QStringLiteral("Xuất 0 sheet"));
}

void ExportDialogTest::exportWritesTheWorkbookAndSaysWhat()
{
    PrintWindow w;
    const std::string id(w.store.hienTai().get("hangMuc")[0].get("id").stringOr());
    // Set before the dialog is opened, so that the button for the open sheet already has this
    // sheet when its tooltip is read.
    w.openKey = "cong-trinh:" + id;
    w.commands->openExportDialog();
    ui::ExportDialog* dialog = w.commands->exportDialog();
    QCOMPARE(dialog->exportOpenButton()->toolTip(), QStringLiteral("Công trình"));
    // Counts the ends of exports: 1 after the cancelled one, 2 after the one that writes a file.
    QSignalSpy finished(dialog, &ui::ExportDialog::finished);

    // A cancelled save dialog ends quietly.
    QTest::mouseClick(dialog->exportOpenButton(), Qt::LeftButton);
    // The signal also comes after a cancel, so there is something to wait for before checking that
    // no result is shown.
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!dialog->result()->isVisible());

    // From here on the host has a path to answer with, so the same button leads to a real export.
    w.host.excelPath = folders_.path() + QStringLiteral("/mot.xlsx");
    QTest::mouseClick(dialog->exportOpenButton(), Qt::LeftButton);
    // Checked right after the click without waiting, so the dialog must enter its busy state while
    // it handles the click.
    QVERIFY(!dialog->exportButton()->isEnabled());
    QCOMPARE(dialog->exportButton()->text(), QStringLiteral("Đang xuất…"));
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 2, 60000);
    QVERIFY(dialog->result()->isVisible());
    QVERIFY2(dialog->result()->text().startsWith(QStringLiteral("Đã lưu 1 sheet vào ") +
                                                 w.host.excelPath),
             qPrintable(dialog->result()->text()));
    // An xlsx file is a zip archive, so its parts can be listed. The test needs the unzip program
    // on the path.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), w.host.excelPath});
    QVERIFY(unzip.waitForFinished());
    const QString listing = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY2(listing.contains(QStringLiteral("xl/worksheets/sheet1.xml")), qPrintable(listing));
    // The missing second sheet shows that only the open sheet was exported, not all the ticked
    // ones.
    QVERIFY(!listing.contains(QStringLiteral("xl/worksheets/sheet2.xml")));

    // Only a sheet of a work item that is not there: nothing to export, nothing to press.
    w.store.doi([](const json::Value& duAn) {
        json::Value next = output::tichXuat(duAn, std::vector<std::string>(), true);
        return json::setIn(next, {"xuatExcel", "sheet"},
                           json::Value(json::Array::of({json::Value("cong-trinh:khong-co")})));
    });
    // One key is stored, yet the count is 0: the button counts the sheets that the keys lead to,
    // not the keys. The open dialog picks the change up from the store by itself.
    QCOMPARE(dialog->exportButton()->text(), QStringLiteral("Xuất 0 sheet"));
    QVERIFY(!dialog->exportButton()->isEnabled());
    velor::test::savePicture(dialog->grab(), QStringLiteral("export-dialog.png"));
}

void ExportDialogTest::stopShowsProgressAndLeavesTheEarlierFile()
{
    PrintWindow w;
    const std::string id(w.store.hienTai().get("hangMuc")[0].get("id").stringOr());
    w.host.excelPath = folders_.path() + QStringLiteral("/cu.xlsx");
    {
        // The inner block closes the file, so its bytes are on disk before the export starts.
        QFile earlier(w.host.excelPath);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // A file that can't be opened gives an empty array, which equals neither "earlier" nor a zip
    // header, so a lost file fails the checks too.
    const auto contentOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Preparing the sheet waits until the test lets it go on, as a large sheet takes its time.
    std::atomic<bool> release = false;
    const ui::DungSheetXuat real = ui::dungSheetXuatMacDinh(w.lookup);
    // Declared after what the sheet maker captures and before the run, so on leaving the function
    // the dialog goes first, then the run, then the pool, and only then release and real.
    QThreadPool pool;
    ui::ExportRun run(
        w.host,
        [&](const json::Value& duAn, const output::MucCatalog& entry) {
            // The wait is bounded at 20000 rounds of at least 1 ms, about 20 s. A failed check
            // returns from the test before release is set, and without the bound the worker would
            // then never end.
            for (int waited = 0; !release && waited < 20000; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return real(duAn, entry);
        },
        pool);
    // Gone before the run it shows.
    const std::unique_ptr<ui::ExportDialog> dialog =
        std::make_unique<ui::ExportDialog>(&w.window, w.store, run, "cong-trinh:" + id);
    dialog->open();
    QSignalSpy finished(dialog.get(), &ui::ExportDialog::finished);

    QVERIFY(!dialog->stopButton()->isVisible());
    QTest::mouseClick(dialog->exportOpenButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog->progress()->isVisible());
    // One sheet is exported and its maker is still held, so the text stays at 1/1 and 0% for as
    // long as the check needs.
    QCOMPARE(dialog->progress()->text(), QStringLiteral("Đang dựng sheet 1/1 · 0%"));
    QVERIFY(dialog->stopButton()->isVisible());
    velor::test::savePicture(dialog->grab(), QStringLiteral("export-progress.png"));
    // Stop is pressed while the sheet is held, and release comes after it. In the other order the
    // export could finish before the request was made.
    QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
    release = true;
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(dialog->result()->text(), QStringLiteral("Đã dừng xuất, không ghi file nào."));
    QCOMPARE(contentOf(w.host.excelPath), QByteArray("earlier"));
    QVERIFY(!dialog->stopButton()->isVisible());
    QVERIFY(!dialog->progress()->isVisible());

    // The next export is not stopped by the earlier request.
    QTest::mouseClick(dialog->exportOpenButton(), Qt::LeftButton);
    // release stays true, so this export runs through without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
    QVERIFY2(dialog->result()->text().startsWith(QStringLiteral("Đã lưu 1 sheet vào ")),
             qPrintable(dialog->result()->text()));
    // Zip files begin with PK, so the earlier text has been replaced by a workbook.
    QVERIFY(contentOf(w.host.excelPath).startsWith("PK"));
}

// Memory running out (or another failure) while the worker makes the workbook: the export ends as
// failed with a message, writes nothing over the earlier file, and the next export runs.
void ExportDialogTest::failureOnTheWorkerIsAFailedExport()
{
    // What the sheet maker throws, and the full result line expected for it.
    struct Case {
        std::function<void()> fail;
        QString message;
    };
    // Running out of memory has a sentence of its own, while another exception has its what() text
    // put in brackets.
    const std::vector<Case> cases{
        {[] { throw std::bad_alloc(); },
         QStringLiteral("Không đủ bộ nhớ để xuất Excel, không ghi file nào.")},
        {[] { throw std::runtime_error("workbook part too large"); },
         QStringLiteral("Không xuất được Excel (workbook part too large), không ghi file nào.")},
    };
    for (const Case& c : cases) {
        PrintWindow w;
        const std::string id(w.store.hienTai().get("hangMuc")[0].get("id").stringOr());
        w.host.excelPath = folders_.path() + QStringLiteral("/hong.xlsx");
        {
            QFile earlier(w.host.excelPath);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        // A plain bool is enough here: it changes only after finished has come and the run says it
        // is no longer running, so no export reads it at that moment. The release flag of the stop
        // test changes during an export and is atomic.
        bool failing = true;
        const ui::DungSheetXuat real = ui::dungSheetXuatMacDinh(w.lookup);
        QThreadPool pool;
        ui::ExportRun run(
            w.host,
            [&](const json::Value& duAn, const output::MucCatalog& entry) {
                if (failing) {
                    c.fail();
                }
                return real(duAn, entry);
            },
            pool);
        const std::unique_ptr<ui::ExportDialog> dialog =
            std::make_unique<ui::ExportDialog>(&w.window, w.store, run, "cong-trinh:" + id);
        dialog->open();
        QSignalSpy finished(dialog.get(), &ui::ExportDialog::finished);
        QTest::mouseClick(dialog->exportOpenButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(dialog->result()->text(), c.message);
        // The exception must not leave the run marked as busy, or the second export below could
        // not start.
        QVERIFY(!run.running());
        QFile kept(w.host.excelPath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("earlier"));
        // Closed so that this handle is not still open on the file when the next export replaces
        // it.
        kept.close();

        // The same dialog and run are used again, which shows that the failure left nothing behind
        // in them.
        failing = false;
        QTest::mouseClick(dialog->exportOpenButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
        QVERIFY2(dialog->result()->text().startsWith(QStringLiteral("Đã lưu 1 sheet vào ")),
                 qPrintable(dialog->result()->text()));
    }
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ExportDialogTest)
#include "export_dialog_test.moc"
