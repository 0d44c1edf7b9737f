// The print dialog as a user meets it: the page range and the print button, the printer chosen
// at first, page numbers across the ticked sheets with the outer cover left out, unticking
// everything, the margins, the free print order, paging through the preview, and quick print.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "output/render_texts.h"
#include "print_fixture.h"
#include "sheets/margins.h"
#include "tests/support/pictures.h"
#include "ui/dialog_frame.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/print/export_dialog.h"
#include "ui/print/print_choices.h"
#include "ui/print/print_dialog.h"
#include "ui/print/print_options.h"
#include "ui/print/print_preview.h"
#include "ui/print/print_progress.h"
#include "ui/print/tick_list.h"
#include "ui/title_bar.h"

using namespace velor;
using velor::test::PrintWindow;

namespace {

// Plays a user against a PrintWindow, using simulated clicks, keys and typing, then reads the
// outcome back from the dialog, the document store and the print host. Tests usually open the
// dialog through openDialog, act on it, wait for preparing to end, and only then look at button
// texts, setPages() or the stored JSON. Printing finishes later than the click, so the host's
// order count and page numbers are polled with the QTRY macros. The stored printer choice is
// shared between tests, so storage is cleared before each one. One test builds a real MainWindow
// around its own host, to cover the shortcut and the header buttons.
std::string firstWorkItem(const ui::DocumentStore& store)
{
    return std::string(store.hienTai().get("hangMuc")[0].get("id").stringOr());
}

// Returns null when the command opened no dialog. Preparing gets up to a minute, and a timeout is
// not reported here, so it shows up in the caller's next check. The QTRY macros can't be used in
// this function because they leave with a bare return, which a function with a result does not
// allow.
ui::PrintDialog* openDialog(PrintWindow& w)
{
    w.commands->openPrintDialog();
    ui::PrintDialog* dialog = w.commands->printDialog();
    if (dialog != nullptr) {
        static_cast<void>(QTest::qWaitFor([dialog] { return !dialog->preparing(); }, 60000));
    }
    return dialog;
}

// Call this after a change that prepares the pages again and before reading setPages() or the
// button. By default a failed check returns from this helper only: the test is marked as failed,
// but its remaining lines still run.
void waitPrepared(ui::PrintDialog* dialog)
{
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->preparing(), 60000);
}

// Counts only visible buttons with exactly this text. The increment stands last in the condition,
// so a hidden button or one with another text does not use up an index: index 1 is the second
// visible match. Gives null when there are too few.
QPushButton* buttonNamed(QWidget* parent, const QString& text, int index = 0)
{
    int seen = 0;
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible() && seen++ == index) {
            return button;
        }
    }
    return nullptr;
}

// Selecting everything and pressing Backspace empties the box first, so the old text never mixes
// with the new. Return then ends the edit, and callers read the accepted or corrected value
// straight afterwards.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The worksheet of the first work item also stands in for the outer cover, so that a cover with
// pages is in the set.
ui::DungSheet withCover(const ui::TraMaChungPtr& traMa)
{
    // Captured by value below, because the returned function is called long after this one has
    // ended.
    ui::DungSheet real = ui::dungSheetMacDinh(traMa);
    return [real](const json::Value& duAn, const output::MucCatalog& entry) {
        if (entry.loai != "bia-ngoai") {
            return real(duAn, entry);
        }
        const std::string id(duAn.get("hangMuc")[0].get("id").stringOr());
        output::SheetInPtr sheet = real(duAn, {"cong-trinh:" + id, "Công trình", "cong-trinh", id});
        // The copy takes the cover's key, kind and name, while its pages stay those of the
        // worksheet. Relabelling the copy leaves the sheet that real() returned unchanged.
        auto cover = std::make_shared<output::SheetIn>(*sheet);
        cover->khoa = entry.khoa;
        cover->loai = entry.loai;
        cover->ten = entry.ten;
        return output::SheetInPtr(cover);
    };
}

}  // namespace

// Qt Test runs the private slots in order. A slot ending in _data is not a test itself but fills
// the table for the slot of the same name.
class PrintDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and also before each row of a data table, so a printer
    // remembered by one row cannot decide the next.
    void init() { test::TestFolders::clearStorage(); }
    void rangeDecidesThePagesAndTheButton();
    void firstPrinterFollowsTheRememberedChoice_data();
    void firstPrinterFollowsTheRememberedChoice();
    void pagesAreNumberedAcrossSheetsWithoutTheCover();
    void untickingEverythingLeavesNothingToPrint();
    void marginsAreClampedAndWarnedAbout();
    void freeModeKeepsTheTickingOrder();
    void previewPagesWithKeysAndOpensAtTheOpenSheet();
    void printFailureStaysInTheDialog();
    void windowCommandsOpenTheDialogs();
    void theLeftPanelShowsEveryTick();

private:
    // Lives as long as the test object, so its path is still there for the PDF files that the
    // tests print.
    test::TestFolders folders_;
};

void PrintDialogTest::rangeDecidesThePagesAndTheButton()
{
    PrintWindow w;
    ui::PrintDialog* dialog = openDialog(w);
    QVERIFY(dialog != nullptr);
    const std::size_t total = dialog->setPages().size();
    // The ranges typed below reach page 5 and need a set long enough for them. In a shorter set
    // "2-3; 5" would be refused for running past the end.
    QVERIFY2(total >= 6, qPrintable(QString::number(total)));
    QCOMPARE(dialog->printButton()->text(), QStringLiteral("In %1 trang").arg(total));
    QVERIFY(dialog->printButton()->isEnabled());
    QLineEdit* range = dialog->options()->rangeBox();
    QCOMPARE(range->placeholderText(), QStringLiteral("Tất cả, hoặc gõ như 1-3; 5"));

    // Pages 2, 3 and 5 make three, which the button has to show.
    typeInto(range, QStringLiteral("2-3; 5"));
    QCOMPARE(dialog->printButton()->text(), QStringLiteral("In 3 trang"));
    QVERIFY(dialog->printButton()->isEnabled());
    QCOMPARE(range->property("sai").toBool(), false);

    // One past the last page is the smallest number that is too large. The others in the list are
    // zero, a range running backwards, a part that is no number, and a range without an end. Each
    // must both disable the button and set the box's "sai" property.
    const QString tooMany = QString::number(total + 1);
    for (const QString& wrong : {QStringLiteral("0"), QStringLiteral("4-2"), tooMany,
                                 QStringLiteral("2,x"), QStringLiteral("1-")}) {
        typeInto(range, wrong);
        QVERIFY2(!dialog->printButton()->isEnabled(), qPrintable(wrong));
        QVERIFY2(range->property("sai").toBool(), qPrintable(wrong));
    }
    // Spaces and a comma are accepted as well as the semicolon. This picks positions 1, 2 and 4 of
    // the set, and the one-page cover shifts the numbers by one, so the host later reports none, 1
    // and 3.
    typeInto(range, QStringLiteral(" 1 - 2 ,4"));
    QCOMPARE(dialog->printButton()->text(), QStringLiteral("In 3 trang"));

    // Printing the range hands exactly those pages over.
    w.host.pdfPath = folders_.path() + QStringLiteral("/in.pdf");
    QTest::mouseClick(dialog->printButton(), Qt::LeftButton);
    QTRY_COMPARE(w.host.orders, 1);
    // The set opens with the outer cover, which carries no number: the next page is page 1.
    QCOMPARE(w.host.printedNumbers, (std::vector<std::optional<int>>{std::nullopt, 1, 3}));
    // After a successful print the dialog closes by itself; a failed one keeps it open, as
    // printFailureStaysInTheDialog checks.
    QTRY_VERIFY(w.commands->printDialog() == nullptr);
}

void PrintDialogTest::firstPrinterFollowsTheRememberedChoice_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("choseVirtual");
    QTest::addColumn<QString>("defaultPrinter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("note");
    // QString() is a null string and "" an empty one, and the test tells them apart: null writes
    // nothing to storage, while the empty string in the last row is stored as the printer name. In
    // the expected column an empty string means saving as PDF.
    QTest::newRow("nothing remembered: the default printer") << QString() << false << "Văn phòng"
                                                             << "Văn phòng" << false;
    QTest::newRow("a virtual PDF printer as default: save as PDF")
        << QString() << false << "Microsoft Print to PDF"
        << "" << false;
    QTest::newRow("virtual printer remembered but not chosen: PDF")
        << "Microsoft Print to PDF" << false << "Văn phòng"
        << "" << false;
    // Differs from the row before only in the flag: the same virtual printer is kept once the user
    // has chosen it, and only then does the note appear.
    QTest::newRow("virtual printer chosen before: kept, with the note")
        << "Microsoft Print to PDF" << true << "Văn phòng"
        << "Microsoft Print to PDF" << true;
    QTest::newRow("a printer that is gone: the default") << "Máy cũ" << false << "Văn phòng"
                                                         << "Văn phòng" << false;
    QTest::newRow("PDF remembered") << "" << false << "Văn phòng"
                                    << "" << false;
}

void PrintDialogTest::firstPrinterFollowsTheRememberedChoice()
{
    QFETCH(QString, remembered);
    QFETCH(bool, choseVirtual);
    QFETCH(QString, defaultPrinter);
    QFETCH(QString, expected);
    QFETCH(bool, note);
    if (!remembered.isNull()) {
        // Must be stored before the dialog opens, since the first printer is picked from it. The
        // second placeholder has no quotes, so the flag becomes a JSON boolean, as in {"may":"Máy
        // cũ","chonMayAo":false}.
        ui::writeStored(QString::fromLatin1(ui::kRememberedPrinterKey),
                        QStringLiteral(R"({"may":"%1","chonMayAo":%2})")
                            .arg(remembered, choseVirtual ? "true" : "false"));
    }
    PrintWindow w;
    w.host.printers = {
        {QStringLiteral("Văn phòng"), defaultPrinter == "Văn phòng"},
        {QStringLiteral("Microsoft Print to PDF"), defaultPrinter == "Microsoft Print to PDF"}};
    ui::PrintDialog* dialog = openDialog(w);
    QComboBox* printer = dialog->options()->printerBox();
    QCOMPARE(printer->itemText(0), QStringLiteral("Lưu thành PDF"));
    // The two printers of the host plus the PDF entry in front. In the row with a printer that is
    // gone the count is still three, so the missing one gets no entry of its own.
    QCOMPARE(printer->count(), 3);
    QCOMPARE(printer->currentData().toString(), expected);
    QCOMPARE(dialog->options()->virtualPdfNote()->isVisible(), note);
    // Copies, two-sided and grey scale are offered for a real printer only.
    QCOMPARE(dialog->options()->copiesBox()->isVisible(), !expected.isEmpty());
}

void PrintDialogTest::pagesAreNumberedAcrossSheetsWithoutTheCover()
{
    test::TestFolders::clearStorage();
    PrintWindow w(withCover);
    ui::PrintDialog* dialog = openDialog(w);
    QComboBox* numbering = dialog->options()->numberingBox();
    QCOMPARE(numbering->itemText(0), QStringLiteral("Không đánh số"));
    QVERIFY(!dialog->options()->numberingNote()->isVisible());
    numbering->setFocus();
    numbering->setCurrentIndex(1);
    // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so the
    // signal is sent by hand. Without it the choice would not reach the document.
    emit numbering->activated(1);
    QCOMPARE(output::viTriSoCua(w.store.hienTai()), std::string("duoi-giua"));
    QVERIFY(dialog->options()->numberingNote()->isVisible());
    waitPrepared(dialog);

    const std::vector<output::TrangBo>& pages = dialog->setPages();
    QVERIFY(pages.size() > 3);
    QCOMPARE(pages.front().sheet->loai, std::string("bia-ngoai"));
    const std::size_t coverPages = pages.front().sheet->soTrang();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The cover's pages carry no number and counting starts after them. With a two-page cover,
        // indexes 0 and 1 have none, index 2 is page 1 and index 3 is page 2.
        const std::optional<int> expected =
            i < coverPages ? std::nullopt
                           : std::optional<int>(static_cast<int>(i - coverPages) + 1);
        QCOMPARE(pages[i].so, expected);
    }

    // Printing pages after the cover keeps the set's numbers.
    const QString first = QString::number(coverPages + 2);
    // The range box counts positions in the whole set from 1, cover included, not the printed
    // numbers. With a two-page cover this types "4-5", which are indexes 3 and 4 and print as 2
    // and 3.
    const QString second = QString::number(coverPages + 3);
    typeInto(dialog->options()->rangeBox(), first + QStringLiteral("-") + second);
    w.host.pdfPath = folders_.path() + QStringLiteral("/so.pdf");
    QTest::mouseClick(dialog->printButton(), Qt::LeftButton);
    QTRY_COMPARE(w.host.orders, 1);
    QCOMPARE(w.host.printedNumbers, (std::vector<std::optional<int>>{2, 3}));
    // The cover's own pages are printed without a number.
    ui::PrintDialog* again = openDialog(w);
    typeInto(again->options()->rangeBox(), QStringLiteral("1"));
    QTest::mouseClick(again->printButton(), Qt::LeftButton);
    QTRY_COMPARE(w.host.orders, 2);
    QCOMPARE(w.host.printedNumbers, (std::vector<std::optional<int>>{std::nullopt}));
}

void PrintDialogTest::untickingEverythingLeavesNothingToPrint()
{
    PrintWindow w;
    ui::PrintDialog* dialog = openDialog(w);
    QPushButton* noneCommon = buttonNamed(dialog->tickList(), QStringLiteral("Bỏ tích hết"), 0);
    QVERIFY(noneCommon != nullptr);
    QTest::mouseClick(noneCommon, Qt::LeftButton);
    // The common sheets and the work items each have a button with this same text, so only the
    // index tells them apart. Index 1 finds the second group because the first button stays
    // visible after its click.
    QPushButton* noneItems = buttonNamed(dialog->tickList(), QStringLiteral("Bỏ tích hết"), 1);
    QVERIFY(noneItems != nullptr);
    QTest::mouseClick(noneItems, Qt::LeftButton);
    waitPrepared(dialog);
    QVERIFY(output::sheetDaTich(w.store.hienTai()).empty());
    QVERIFY(!dialog->printButton()->isEnabled());
    QCOMPARE(dialog->printButton()->text(), QStringLiteral("In 0 trang"));
    QCOMPARE(dialog->preview()->description(), QStringLiteral("Chưa tích sheet nào."));
    QCOMPARE(dialog->summary()->text(), QStringLiteral("0 sheet · A4 ngang"));
    // Every group box is clear, none mixed.
    for (QCheckBox* box : dialog->tickList()->findChildren<QCheckBox*>()) {
        if (box->isVisible()) {
            QCOMPARE(box->checkState(), Qt::Unchecked);
        }
    }

    // Ticking one work item's worksheet leaves its column and row groups mixed.
    const std::string key = "cong-trinh:" + firstWorkItem(w.store);
    // A sheet's key is its kind, a colon and the work item's id; the tick list finds the box by
    // that key.
    auto* cell = qobject_cast<QCheckBox*>(dialog->tickList()->widgetFor(key));
    QVERIFY(cell != nullptr);
    QVERIFY(cell->toolTip().startsWith(QStringLiteral("HM1 · Công trình · ")));
    QTest::mouseClick(cell, Qt::LeftButton);
    waitPrepared(dialog);
    QVERIFY(ui::daTich(w.store.hienTai(), key));
    // Exactly two: the group of the whole work item and the group of this kind across the work
    // items. The tooltips prove that it is these two and not some other pair.
    int mixed = 0;
    for (QCheckBox* box : dialog->tickList()->findChildren<QCheckBox*>()) {
        if (box->isVisible() && box->checkState() == Qt::PartiallyChecked) {
            ++mixed;
            QVERIFY(box->toolTip() == QStringLiteral("Cả bộ HM1") ||
                    box->toolTip() == QStringLiteral("Công trình của mọi hạng mục"));
        }
    }
    QCOMPARE(mixed, 2);
    QVERIFY(dialog->printButton()->isEnabled());
    dialog->closeFrame();

    // Quick print with nothing ticked says why in its own small dialog.
    w.store.doi([](const json::Value& duAn) {
        // The dialog is closed by now, so the tick set above is removed directly in the store.
        // This leaves nothing ticked again for the quick print.
        const std::string all[] = {"cong-trinh:" +
                                   std::string(duAn.get("hangMuc")[0].get("id").stringOr())};
        return ui::tichMuc(duAn, all, false);
    });
    w.commands->quickPrint();
    ui::DialogFrame* message = nullptr;
    // The macro evaluates the condition again on each poll, so message is looked up anew until the
    // frame exists and is visible. The lines after it rely on the pointer left by the last poll.
    QTRY_VERIFY((message = w.window.findChild<ui::DialogFrame*>()) != nullptr &&
                message->isVisible());
    QCOMPARE(message->box()->accessibleName(), QStringLiteral("Không in được"));
    auto* text = message->findChild<QLabel*>(QStringLiteral("thongDiep"));
    QCOMPARE(text->text().toStdString(), std::string(output::kChuaCoTrang));
    // The empty set is refused before anything is handed to the host.
    QCOMPARE(w.host.orders, 0);
}

void PrintDialogTest::marginsAreClampedAndWarnedAbout()
{
    PrintWindow w;
    ui::PrintDialog* dialog = openDialog(w);
    ui::PrintOptions* options = dialog->options();
    QVERIFY(!options->resetMarginsButton()->isVisible());
    QVERIFY(!options->marginWarning()->isVisible());

    struct Case {
        std::size_t box;
        const char* typed;
        const char* shown;
        double stored;
    };
    const Case cases[] = {
        {0, "75", "50", 50},        // top: above the most allowed
        {2, "31,3", "31,5", 31.5},  // left: to the nearest half millimetre
        {3, "-4", "0", 0},          // right: below nothing
        {1, "abc", "20", 20},       // bottom: not a number keeps what there was
    };
    // Each value is checked twice, as shown in the box and as stored. The decimal sign is a comma:
    // 31,3 lies between 31 and 31,5 and is closer to the latter, so both box and document get
    // 31.5. Correction happens as the edit ends, so no separate confirmation is needed.
    for (const Case& c : cases) {
        typeInto(options->marginBox(c.box), QString::fromUtf8(c.typed));
        QCOMPARE(options->marginBox(c.box)->text(), QString::fromUtf8(c.shown));
        QCOMPARE(ui::leThu(sheets::leCua(w.store.hienTai()), c.box), c.stored);
    }
    QVERIFY(options->resetMarginsButton()->isVisible());
    // Only two sides are named: top at 50 and right at 0. Left at 31.5 and bottom at 20 raise no
    // warning, so the text lists just the sides that are out of range.
    QCOMPARE(
        options->marginWarning()->text(),
        QStringLiteral("Lề trên, phải ngoài khoảng của Nghị định 30/2020/NĐ-CP. Vẫn in được."));

    // Numbers at the bottom need room there.
    typeInto(options->marginBox(1), QStringLiteral("5"));
    // The index travels with the signal, so the combo box itself need not be changed first. The
    // note depends on both settings together: numbers at the bottom and a bottom margin of 5,
    // which is under the 8 mm it names.
    emit options->numberingBox()->activated(2);
    QVERIFY(options->numberingRoomNote()->isVisible());
    QCOMPARE(options->numberingRoomNote()->text(),
             QStringLiteral("Lề dưới dưới 8 mm không đủ chỗ cho số trang."));

    QTest::mouseClick(options->resetMarginsButton(), Qt::LeftButton);
    QCOMPARE(sheets::leCua(w.store.hienTai()), sheets::Le{});
    // Resetting removes the margins from the document instead of writing the defaults into it, and
    // leCua() then gives the default Le. The room note goes too, although the numbering stays
    // chosen, because the bottom margin is large enough again.
    QVERIFY(w.store.hienTai().get("inAn").get("le").isNull());
    QVERIFY(!options->resetMarginsButton()->isVisible());
    QVERIFY(!options->marginWarning()->isVisible());
    QVERIFY(!options->numberingRoomNote()->isVisible());
    QCOMPARE(options->marginBox(0)->text(), QStringLiteral("20"));
}

void PrintDialogTest::freeModeKeepsTheTickingOrder()
{
    PrintWindow w;
    ui::PrintDialog* dialog = openDialog(w);
    QPushButton* free = buttonNamed(dialog->tickList(), QStringLiteral("Tùy ý"));
    QVERIFY2(free != nullptr, "the tree mode points at the free mode's other sheets");
    QTest::mouseClick(free, Qt::LeftButton);
    QVERIFY(output::cheDoTuyY(w.store.hienTai()));
    QVERIFY(dialog->options()->freeModeButton()->isChecked());
    waitPrepared(dialog);
    // Free mode keeps its own list, which starts empty whatever was ticked in tree mode.
    QVERIFY(output::sheetDaTich(w.store.hienTai()).empty());

    const std::string id = firstWorkItem(w.store);
    // Deliberately the reverse of the tree order, in which the "cong-trinh" sheet comes first.
    // Ticking them the other way round would pass even if the clicking order were ignored.
    const std::string order[] = {"hao-phi-vt:" + id, "cong-trinh:" + id};
    for (const std::string& key : order) {
        // The box is looked up again for each key, and the wait lets the set settle before the
        // next click, so the order of the ticks is certain.
        QTest::mouseClick(dialog->tickList()->widgetFor(key), Qt::LeftButton);
        waitPrepared(dialog);
    }
    std::vector<std::string> ticked;
    for (const output::MucCatalog& entry : output::sheetDaTich(w.store.hienTai())) {
        ticked.push_back(entry.khoa);
    }
    QCOMPARE(ticked, std::vector<std::string>(std::begin(order), std::end(order)));
    QVERIFY(
        dialog->tickList()->widgetFor(order[0])->toolTip().endsWith(QStringLiteral("Thứ tự in 1")));
    QCOMPARE(dialog->setPages().front().sheet->khoa, order[0]);

    velor::test::savePicture(dialog->grab(), QStringLiteral("print-free-mode.png"));
    QTest::mouseClick(buttonNamed(dialog->tickList(), QStringLiteral("Xếp theo cây thư mục")),
                      Qt::LeftButton);
    waitPrepared(dialog);
    // Sorting by the tree swaps the two, so the sheet ticked second now leads both the ticked list
    // and the prepared pages.
    QCOMPARE(output::sheetDaTich(w.store.hienTai()).front().khoa, order[1]);
    QCOMPARE(dialog->setPages().front().sheet->khoa, order[1]);

    // Back to the tree: its own unticked list was kept.
    QTest::mouseClick(dialog->options()->treeModeButton(), Qt::LeftButton);
    QVERIFY(!output::cheDoTuyY(w.store.hienTai()));
    // Leaving free mode changes the mode but does not delete inAn.thuTu from the document.
    QVERIFY(!w.store.hienTai().get("inAn").get("thuTu").isNull());
}

void PrintDialogTest::previewPagesWithKeysAndOpensAtTheOpenSheet()
{
    PrintWindow w;
    const std::string id = firstWorkItem(w.store);
    // Set before the dialog opens, since the open sheet decides what the preview shows first.
    w.openKey = "hao-phi-vt:" + id;  // not in the tree set
    ui::PrintDialog* dialog = openDialog(w);
    ui::PrintPreview* preview = dialog->preview();
    QVERIFY(preview->description().startsWith(
        QStringLiteral("Chưa có trong bộ in · Hạng mục 1 · Hao phí vật tư · trang 1/")));
    QVERIFY(dialog->showSetButton()->isVisible());
    QCOMPARE(dialog->printOpenButton()->toolTip(), QStringLiteral("Hao phí vật tư"));

    // Switches the preview from the single open sheet to the set. The button then hides, as there
    // is nothing left to switch to, and paging starts again at index 0.
    QTest::mouseClick(dialog->showSetButton(), Qt::LeftButton);
    waitPrepared(dialog);
    QVERIFY(!dialog->showSetButton()->isVisible());
    QCOMPARE(preview->currentPage(), std::size_t{0});
    // The set opens at its first sheet, the outer cover.
    QVERIFY2(preview->description().startsWith(QStringLiteral("Hồ sơ chung · Bìa ngoài · ")),
             qPrintable(preview->description()));

    // PageDown and PageUp turn pages from a button, not from a text box.
    dialog->printOpenButton()->setFocus();
    QTest::keyClick(dialog->printOpenButton(), Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), std::size_t{1});
    QTest::keyClick(dialog->printOpenButton(), Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), std::size_t{0});
    dialog->options()->rangeBox()->setFocus();
    // With the focus in the range box the same key must leave the preview where it is. It stands
    // on the first page, so PageDown is the key that would show a change.
    QTest::keyClick(dialog->options()->rangeBox(), Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), std::size_t{0});

    // Zoom steps from the fitted size, and back.
    QVERIFY(preview->fitting());
    preview->zoomIn();
    QVERIFY(!preview->fitting());
    const double stepped = preview->zoom();
    // The fitted size can be any factor, but the first step away from it has to land on an entry
    // of the table. The search compares doubles exactly, so the zoom must be the table's own value
    // and not one worked out by multiplying.
    QVERIFY(std::find(std::begin(ui::PrintPreview::kZoomSteps),
                      std::end(ui::PrintPreview::kZoomSteps),
                      stepped) != std::end(ui::PrintPreview::kZoomSteps));
    preview->zoomIn();
    QVERIFY(preview->zoom() > stepped);
    preview->fitFrame();
    QVERIFY(preview->fitting());

    velor::test::savePicture(dialog->grab(), QStringLiteral("print-dialog.png"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(w.commands->printDialog() == nullptr);
}

void PrintDialogTest::printFailureStaysInTheDialog()
{
    PrintWindow w;
    w.host.printers = {{QStringLiteral("Văn phòng"), true}};
    ui::PrintDialog* dialog = openDialog(w);
    QCOMPARE(dialog->options()->printerBox()->currentData().toString(),
             QStringLiteral("Văn phòng"));
    w.host.realPrint = true;  // the printer is not there, so the print system refuses
    QTest::mouseClick(dialog->printButton(), Qt::LeftButton);
    // The host counts the order even though printing fails, so the count alone says nothing about
    // success. The wait for the run to end has to come next, because the error line is read after
    // it.
    QTRY_COMPARE(w.host.orders, 1);
    QTRY_VERIFY(!w.commands->run().running());
    QVERIFY(w.commands->printDialog() != nullptr);
    QVERIFY(dialog->errorLine()->isVisible());
    QVERIFY(!dialog->errorLine()->text().isEmpty());

    // A printer list that cannot be read says so and leaves saving as PDF.
    dialog->closeFrame();
    // Set between the two dialogs, so the second one meets the error while opening. The host still
    // has a printer in its list, yet the box offers only the PDF entry.
    w.host.listError = QStringLiteral("CUPS không chạy");
    ui::PrintDialog* again = openDialog(w);
    QTRY_VERIFY(again->errorLine()->isVisible());
    QCOMPARE(again->errorLine()->text(),
             QStringLiteral("Không đọc được danh sách máy in: CUPS không chạy"));
    QCOMPARE(again->options()->printerBox()->count(), 1);
}

void PrintDialogTest::windowCommandsOpenTheDialogs()
{
    // Declared before the window and so destroyed after it, because the services hold only a
    // pointer to it.
    test::PrintHost host;
    host.printers = {{QStringLiteral("Văn phòng"), true}};
    ui::WindowServices services;
    services.host = &host;
    // Answers for the sample project alone; any other path gets no data.
    services.data = [](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kSampleFile)) {
            return test::sourceFile("data/du-lieu/mau/du-an-mau.json");
        }
        return std::nullopt;
    };
    ui::MainWindow window(std::move(services));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ui::PrintCommands* commands = window.printCommands();
    QVERIFY(commands != nullptr);

    // Ctrl+P anywhere in the window, previewing the sheet that is open there.
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(commands->printDialog() != nullptr);
    const std::string open =
        "cong-trinh:" +
        std::string(window.session().store().hienTai().get("hangMuc")[0].get("id").stringOr());
    QCOMPARE(commands->printDialog()->previewed(), open);
    QTest::keyClick(commands->printDialog(), Qt::Key_Escape);
    QTRY_VERIFY(commands->printDialog() == nullptr);

    // The header's buttons.
    const auto headerButton = [&window](const char* name) {
        return window.titleBar()->findChild<QToolButton*>(QString::fromLatin1(name));
    };
    for (const char* name : {"in", "inNhanh", "xuatExcel"}) {
        QVERIFY2(headerButton(name) != nullptr && headerButton(name)->isEnabled(), name);
    }
    QTest::mouseClick(headerButton("in"), Qt::LeftButton);
    QTRY_VERIFY(commands->printDialog() != nullptr);
    // From the print dialog on to the export, which takes its place.
    QTest::mouseClick(commands->printDialog()->exportButton(), Qt::LeftButton);
    // Both conditions are polled together: the export must be open and the print dialog gone, so
    // the two never count as shown side by side here.
    QTRY_VERIFY(commands->printDialog() == nullptr && commands->exportDialog() != nullptr);
    commands->exportDialog()->closeFrame();
    QTest::mouseClick(headerButton("xuatExcel"), Qt::LeftButton);
    QTRY_VERIFY(commands->exportDialog() != nullptr);
    commands->exportDialog()->closeFrame();

    // Quick print uses the remembered printer without a dialog.
    ui::writeStored(QString::fromLatin1(ui::kRememberedPrinterKey),
                    QStringLiteral(R"({"may":"Văn phòng","haiMat":true})"));
    QTest::mouseClick(headerButton("inNhanh"), Qt::LeftButton);
    QTRY_COMPARE(host.orders, 1);
    QVERIFY(commands->printDialog() == nullptr);
    QCOMPARE(host.lastOrder->may, QStringLiteral("Văn phòng"));
    // The two-sided setting comes from the stored JSON too, so quick print takes over the
    // remembered options and not just the printer's name.
    QVERIFY(host.lastOrder->haiMat);
    QTRY_VERIFY(!commands->run().running());
    QVERIFY(commands->progress()->text().startsWith(QStringLiteral("Đã gửi ")));
    velor::test::savePicture(window.grab(), QStringLiteral("print-quick.png"));

    // "In bảng": a table its view prepared, to the same printer, every page of it.
    const std::vector<output::MucCatalog> ticked =
        output::sheetDaTich(window.session().store().hienTai());
    // Index 5 needs at least six ticked sheets in the sample project. The sheet comes from the
    // cache that the commands use themselves, so it is laid out as it would be for printing.
    output::SheetInPtr table = commands->cache().lay(window.session().store().hienTai(), ticked[5]);
    QVERIFY(table != nullptr);
    commands->printShown({table});
    QTRY_COMPARE(host.orders, 2);
    QCOMPARE(host.printedPages.size(), table->soTrang());
    QCOMPARE(host.lastOrder->may, QStringLiteral("Văn phòng"));
}

// With many work items the panel is wide enough for every column of ticks: none is cut off at the
// right.
void PrintDialogTest::theLeftPanelShowsEveryTick()
{
    PrintWindow w;
    const json::Value doc = w.store.hienTai();
    const json::Value item = doc.get("hangMuc")[0];
    json::Array items = *doc.get("hangMuc").asArray();
    // Four copies of the first work item, each with its own id from "them0" to "them3", because
    // sheet keys are built from the id. The result of push_back is assigned back, as it returns
    // the extended array.
    for (int k = 0; k < 4; ++k) {
        items = items.push_back(json::setIn(item, {"id"}, "them" + std::to_string(k)));
    }
    // Stored before the dialog opens, so the panel is built with all the columns.
    w.store.dat(json::setIn(doc, {"hangMuc"}, items));
    ui::PrintDialog* dialog = openDialog(w);
    QVERIFY(dialog != nullptr);
    auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("cotTraiIn"));
    QVERIFY(area != nullptr);
    // The content's smallest width must fit into the visible part of the scroll area; anything
    // wider would be cut off at the right. On failure both widths are printed.
    QVERIFY2(area->widget()->minimumSizeHint().width() <= area->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(area->widget()->minimumSizeHint().width())
                            .arg(area->viewport()->width())));
    velor::test::savePicture(w.window, QStringLiteral("print-many-items.png"));
}

// Supplies main() with an application object and runs the class above. The moc output is included
// after it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(PrintDialogTest)
#include "print_dialog_test.moc"
