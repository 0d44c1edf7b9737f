// The sample project from end to end: printed through the print dialog into a PDF file whose
// pages and text are read back, then exported through the export dialog into a workbook that
// opens as a package of worksheets.

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "output/export_choices.h"
#include "print_fixture.h"
#include "tests/support/pictures.h"
#include "ui/dialog_frame.h"
#include "ui/print/export_dialog.h"
#include "ui/print/print_dialog.h"
#include "ui/print/print_options.h"
#include "ui/print/print_progress.h"

using namespace velor;
using velor::test::PrintWindow;

namespace {

// Runs a command-line tool and returns its standard output as UTF-8 text. A tool that cannot
// start, takes over 60 seconds or exits with a code other than 0 gives an empty string, so the
// caller's check on the text fails instead of the test hanging.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class PrintSampleTest : public QObject {
    Q_OBJECT

private slots:
    void sampleToPdfAndWorkbook();

private:
    test::TestFolders folders_;
};

// The page count read from the dialog is the yardstick for all that follows: the button's label,
// the saved message, the PDF's own page count and the number of page ends in its text must agree
// with it.
void PrintSampleTest::sampleToPdfAndWorkbook()
{
    test::TestFolders::clearStorage();
    PrintWindow w;
    // Without this the host only records the pages and reports success, and there would be no PDF
    // to read back.
    w.host.realPrint = true;
    w.host.pdfPath = folders_.path() + QStringLiteral("/du-toan.pdf");
    const std::string id(w.store.hienTai().get("hangMuc")[0].get("id").stringOr());
    // The commands read this key through the callback given to PrintSetup, so it is set before the
    // dialog opens.
    w.openKey = "cong-trinh:" + id;
    w.commands->openPrintDialog();
    ui::PrintDialog* dialog = w.commands->printDialog();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->preparing() && dialog->printButton()->isEnabled(), 60000);
    velor::test::savePicture(dialog->grab(), QStringLiteral("print-sample-dialog.png"));
    const std::size_t pages = dialog->setPages().size();
    QVERIFY(pages > 0);
    // The machine's ordinary default printer comes first; saving as PDF is picked by hand.
    QCOMPARE(dialog->options()->printerBox()->currentText(), QStringLiteral("Văn phòng"));
    dialog->options()->printerBox()->setCurrentIndex(0);
    QCOMPARE(dialog->options()->printerBox()->currentText(), QStringLiteral("Lưu thành PDF"));
    QCOMPARE(dialog->printButton()->text(), QStringLiteral("In %1 trang").arg(pages));
    QTest::mouseClick(dialog->printButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.commands->printDialog() == nullptr, 120000);

    // The result dialog names the file and offers the folder.
    ui::DialogFrame* result = nullptr;
    // Hidden frames are children of the window too, so only a visible one counts as the result.
    for (ui::DialogFrame* frame : w.window.findChildren<ui::DialogFrame*>()) {
        if (frame->isVisible()) {
            result = frame;
        }
    }
    QVERIFY(result != nullptr);
    QCOMPARE(result->box()->accessibleName(), QStringLiteral("Đã lưu file PDF"));
    const QString said = QStringLiteral("Đã lưu %1 trang vào %2").arg(pages).arg(w.host.pdfPath);
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("thongDiep"))->text(), said);
    // The time taken differs from run to run, so only the start of the text is compared.
    QVERIFY(result->findChild<QLabel*>(QStringLiteral("thoiGianIn"))
                ->text()
                .startsWith(QStringLiteral("Hết ")));
    bool reveal = false;
    for (QPushButton* button : result->findChildren<QPushButton*>()) {
        reveal = reveal || button->text() == QStringLiteral("Mở thư mục");
    }
    QVERIFY(reveal);
    QCOMPARE(w.commands->progress()->text(), said);
    velor::test::savePicture(result->grab(), QStringLiteral("print-result.png"));
    result->closeFrame();

    const QString info = run(QStringLiteral("pdfinfo"), {w.host.pdfPath});
    // The line end in the pattern keeps a shorter number from matching a longer one: 1 page must
    // not pass for "Pages: 12".
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    // 297 mm is 841.9 points and 210 mm is 595.3, rounded here to 842 and 595.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))),
             qPrintable(info));  // A4 landscape
    const QString text = run(QStringLiteral("pdftotext"), {w.host.pdfPath, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("TỔNG HỢP DỰ TOÁN")) ||
                 text.contains(QStringLiteral("Tổng hợp dự toán"), Qt::CaseInsensitive),
             qPrintable(text.left(400)));
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    QCOMPARE(text.count(QLatin1Char('\f')), static_cast<qsizetype>(pages));

    // The same sheets into a workbook.
    w.host.excelPath = folders_.path() + QStringLiteral("/du-toan.xlsx");
    w.commands->openExportDialog();
    ui::ExportDialog* exporting = w.commands->exportDialog();
    // A spy hears only signals sent after it is made, so it comes before the click.
    QSignalSpy finished(exporting, &ui::ExportDialog::finished);
    QTest::mouseClick(exporting->exportButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 120000);
    QVERIFY2(exporting->result()->text().startsWith(QStringLiteral("Đã lưu ")),
             qPrintable(exporting->result()->text()));
    const QString listing = run(QStringLiteral("unzip"), {QStringLiteral("-l"), w.host.excelPath});
    QVERIFY(listing.contains(QStringLiteral("xl/workbook.xml")));
    // The digits must follow "sheet" directly under the worksheets folder, so relationship parts
    // in a subfolder are not counted.
    const qsizetype sheets =
        listing.count(QRegularExpression(QStringLiteral("xl/worksheets/sheet\\d+\\.xml")));
    QVERIFY(sheets >= 2);
    // The number of sheets announced must equal the number of worksheet parts really in the
    // package.
    QVERIFY(exporting->result()->text().contains(QStringLiteral("Đã lưu %1 sheet").arg(sheets)));
    velor::test::savePicture(exporting->grab(), QStringLiteral("export-sample.png"));
}

QTEST_MAIN(PrintSampleTest)
#include "print_sample_test.moc"
