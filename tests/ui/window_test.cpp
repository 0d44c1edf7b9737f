// The main window: start-up, the left column and its remembered groups, the settings, the sheet
// pages, the undo keys, the file commands, closing, and pictures of the window in both themes.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <stdexcept>

#include "core/document/document.h"
#include "core/worksheet/compute_work_item.h"
#include "fake_host.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/confirm_dialog.h"
#include "ui/group_header.h"
#include "ui/left_column.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/print/print_commands.h"
#include "ui/settings.h"
#include "ui/sheet_area.h"
#include "ui/sheet_catalog.h"
#include "ui/status_bar.h"
#include "ui/theme.h"
#include "ui/title_bar.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_view.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// Three codes; one m³ of AF.11111 takes 218 kg of cement and 10 % other materials.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"XM": ["VL", "Xi măng PCB30", "kg"], "VLK": ["VL", "Vật liệu khác", "%"],
            "NC1": ["NC", "Nhân công 3,5/7", "công"]},
  "ma": [
    ["AF.11111", "Bê tông lót móng", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["XM", "218"], ["VLK", "10", 1]], 1],
    ["AB.11111", "Đào móng", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["NC1", "0.5"]], 1],
    ["NC.00001", "Công nhật", "1 công", "PL2", "CHƯƠNG X", "", 301, [["NC1", "1"]], 1]
  ]
})json";

// The price list holds a price for XM alone, so the second line, which uses NC1, adds nothing to
// the total. The work item hm2 has no rows; it is there so that tests can select something other
// than the first item.
QString pricedDocument()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"Thanh Hóa – 07/2026",)"
        R"("gia":{"XM":"1.500"},"hangMuc":[{"id":"hm1","ten":"Móng","dong":[)"
        R"({"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót móng","donVi":"m3",)"
        R"("klNhap":"1"},{"id":"t2","loai":"congtac","ma":"AB.11111","ten":"Đào móng",)"
        R"("donVi":"m3","klNhap":"2"}]},{"id":"hm2","ten":"Thân","dong":[]}]})");
}

// Some 6 000 rows, more than the window computes while it waits: a task measured by one line, then
// tasks with typed quantities.
QString largeDocument()
{
    // t1 carries no typed quantity: its 6 comes from the line l1 under it, 2x3. Changing l1's text
    // therefore changes t1 as well, which is what the test of large estimates watches.
    QString rows = QStringLiteral(
        R"({"id":"t1","loai":"congtac","ma":"AB.11111","ten":"Đào móng","donVi":"m3"},)"
        R"({"id":"l1","loai":"diengiai","ten":"2x3"})");
    // The ids run from f0 to f5999, so none clashes with t1 or l1, and the estimate has 6002 rows
    // in all.
    for (int k = 0; k < 6000; ++k) {
        rows += QStringLiteral(R"(,{"id":"f%1","loai":"congtac","ma":"NC.00001",)"
                               R"("ten":"Công nhật","donVi":"công","klNhap":"1"})")
                    .arg(k);
    }
    return QStringLiteral(R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà lớn",)"
                          R"("hangMuc":[{"id":"hm1","ten":"Móng","dong":[)") +
           rows + QStringLiteral("]}]}");
}

// Keeps the one thread of a pool busy until released: work started there meanwhile waits.
class HeldPool {
public:
    // The pool must be limited to one thread. With a second thread, work started after this task
    // would run at once instead of queueing behind it. The task uses this object's gate through
    // its address, so the object has to stay in place while the task waits.
    explicit HeldPool(QThreadPool& pool)
    {
        pool.start([this] { gate_.acquire(); });
    }
    // The waiting task knows the gate of this very object. A copy would have a gate of its own
    // that no task waits on, and releasing it would free nothing.
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;
    ~HeldPool() { release(); }
    // May be called again after the hold has ended: the flag turns later calls, such as the one
    // from the destructor after an explicit release, into no-ops, so the gate gets one permit and
    // no more.
    void release()
    {
        if (!released_) {
            released_ = true;
            gate_.release();
        }
    }

private:
    // Starts with no permits, so the task's acquire() blocks until release() gives one.
    QSemaphore gate_;
    bool released_ = false;
};

// Answers for the norms file alone; any other path gives nullopt, the sign for data that cannot be
// read. With `withNorms` false the norms file gives nullopt too, and the status bar then reports a
// failed load.
ui::DataFiles smallData(bool withNorms = true)
{
    return [withNorms](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kNormsFile) && withNorms) {
            return QByteArray(kNorms);
        }
        return std::nullopt;
    };
}

// The small data files, with the norms file held back until the gate is released.
ui::DataFiles heldNorms(std::shared_ptr<QSemaphore> gate)
{
    // The test keeps its own share of the gate to release it later. Each acquire() takes one
    // permit, so one release lets one read of the norms through. The read has to happen off the
    // test's thread, or making the window would block before the test could release anything.
    return [gate = std::move(gate), data = smallData()](const QString& path) {
        if (path == QLatin1String(ui::kNormsFile)) {
            gate->acquire();
        }
        return data(path);
    };
}

// Overwrites the host, the data and the autosave delay of the services handed in, and leaves the
// rest, such as file choosers or a compute pool, as the test set them. The host is passed by
// address, so tests declare it before the window and it is destroyed after it. What the window
// should find in storage must be written before this call.
std::unique_ptr<ui::MainWindow> makeWindow(FakeHost& host, ui::DataFiles data,
                                           ui::WindowServices services = {})
{
    services.host = &host;
    services.data = std::move(data);
    // A few milliseconds, so that tests which wait for an autosave see it almost at once.
    services.autosaveDelayMs = 5;
    auto window = std::make_unique<ui::MainWindow>(std::move(services));
    window->start();
    return window;
}

// Needed before a test relies on keyboard focus: a widget's hasFocus() stays false while its
// window is not the active one. Gives false when activation does not come within Qt Test's time
// limit, so callers wrap it in QVERIFY.
bool showAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Runs the event loop until the session has settled and the norms have left the Loading state. A
// failed load ends the wait just as a good one does, so tests that need the norms check the state
// themselves. Gives false on a timeout.
bool waitSettled(ui::MainWindow& window)
{
    return QTest::qWaitFor([&] {
        return window.session().settled() &&
               window.session().norms() != ui::Session::Norms::Loading;
    });
}

// Reads the name from the document in the store and not from the title bar's box, so that a test
// can compare the two.
QString bangGiaOf(ui::MainWindow& window)
{
    return QString::fromUtf8(window.session().store().hienTai().get("bangGia").stringOr());
}

// Looks through the children at any depth and takes the first visible one. Visibility matters
// because a closed dialog can remain a child for a while before it is deleted; it must count as
// gone. Gives nullptr when no dialog of that type is showing.
template <class T = ui::DialogFrame>
T* openDialog(QWidget& window)
{
    for (T* dialog : window.findChildren<T*>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

QString labelText(QWidget* parent, const char* name)
{
    auto* label = parent->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

// A sheet that fails to draw the first `failures` times it is shown.
class FlakySheet : public ui::SheetView {
public:
    // The counter belongs to the test and is reached through a pointer, so the count goes on even
    // when a retry builds a new sheet. The int must outlive every sheet made with it.
    FlakySheet(QWidget* parent, int* failures) : ui::SheetView(parent), failures_(failures) {}
    // Counts down before it throws. With a count of 2 the first showing leaves 1 and fails, the
    // second leaves 0 and fails, and the third goes through.
    void showInputs(const ui::SheetInputs&) override
    {
        if (*failures_ > 0) {
            --*failures_;
            throw std::runtime_error("Thiếu dữ liệu tổng mức");
        }
    }

private:
    int* failures_;
};

}  // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before and
// cleanup() after each test or data row. Storage is the main channel into a window: a test writes
// settings or a document there, then calls makeWindow, which brings the window up from it.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, on the application object that QTEST_MAIN has created.
    void initTestCase() { ui::prepareApplication(*qApp); }
    // Windows write settings, open groups and the document copy to storage. Without this a test
    // would start from what the one before it left there.
    void init() { test::TestFolders::clearStorage(); }
    void worksheetMenuOpensThePrintDialog();
    void ctrlPInTheGridOpensThePrintDialog();
    // The look is the application's: each test starts from the defaults.
    void cleanup() { ui::applyTheme(*qApp, ui::CaiDat{}); }

    void catalogHoldsTwentySevenSheets();
    void openGroupsAreRemembered();
    void settingsFallBackToDefaults_data();
    void settingsFallBackToDefaults();
    void settingsApplyAndAreStored();
    void startsOnTheFirstWorkItemsWorksheet();
    void statusBarTellsTheNormsState();
    void statusBarShowsTheProjectTotal();
    void statusBarTotalHoldsEveryGroupOfEveryWorkItem();
    void placeholderPages_data();
    void placeholderPages();
    void failedSheetOffersRetry();
    void undoKeysSkipTextFields();
    void typingInThePriceBoxIsOneStep();
    void confirmDialogKeys();
    void newDocumentAsksFirst();
    void openingAFile_data();
    void openingAFile();
    void aFileOpenedAtStartOutlivesTheSavedCopy();
    void openingWhatIsNoFile();
    void openingAnEstimateWhoseTextsReferToThemselves();
    void editsOfALargeEstimateShowOnceComputed();
    void savingAFileOffersTheProjectName();
    void addedWorkItemIsSelected();
    void closingWaitsForTheWriteUnderWay();
    void closingWarnsWhenTheProjectIsNotSafe();
    void windowInBothThemes();

private:
    // One folder serves the whole run, so files of different tests and data rows lie side by side
    // in it and need names of their own.
    test::TestFolders folders_;
};

// Counts the entries and also collects their ids in a set: an id used twice would still give 27
// entries but only 26 ids. The group titles are compared in order, so moving a group fails the
// test as well.
void WindowTest::catalogHoldsTwentySevenSheets()
{
    std::set<QString> ids;
    std::size_t count = 0;
    QStringList groups;
    for (const ui::SheetGroup& group : ui::sheetGroups()) {
        groups.append(QString::fromUtf8(group.ten));
        for (const ui::SheetEntry& entry : group.sheets) {
            ids.insert(QString::fromLatin1(entry.id));
            ++count;
            QVERIFY(entry.coSan);
        }
    }
    QCOMPARE(count, 27u);
    QCOMPARE(ids.size(), 27u);
    QCOMPARE(groups, QStringList({"Tổng hợp công trình", "Tổng hợp hạng mục", "Đấu thầu", "Dự toán",
                                  "Vật liệu và cước", "Nhân công và máy"}));
    QCOMPARE(ui::sheetTitle(QStringLiteral("vl-len-cao")),
             QStringLiteral("Vật liệu vận chuyển lên cao"));
    // An id that is not in the catalog comes back unchanged as its own title.
    QCOMPARE(ui::sheetTitle(QStringLiteral("khong-co")), QStringLiteral("khong-co"));
}

// Each new LeftColumn reads the stored groups when it is built, so making another one stands in
// for a restart of the program.
void WindowTest::openGroupsAreRemembered()
{
    // Storage is empty here, so the column shows the defaults: two groups open and the others
    // closed.
    ui::LeftColumn column;
    for (const ui::SheetGroup& group : ui::sheetGroups()) {
        const QString name = QString::fromUtf8(group.ten);
        const bool open =
            name == QStringLiteral("Tổng hợp công trình") || name == QStringLiteral("Dự toán");
        QCOMPARE(column.isGroupOpen(name), open);
    }
    QTest::mouseClick(column.groupHeader(QStringLiteral("Đấu thầu")), Qt::LeftButton);
    QVERIFY(column.isGroupOpen(QStringLiteral("Đấu thầu")));
    const std::optional<QString> stored = ui::readStored(QString::fromLatin1(ui::kOpenGroupsKey));
    QVERIFY(stored.has_value());
    // The two groups that are open by default are stored beside the one just opened; groups that
    // stayed closed have no entry.
    const std::map<QString, bool> expected = {
        {"Tổng hợp công trình", true}, {"Dự toán", true}, {"Đấu thầu", true}};
    QCOMPARE(ui::readOpenGroups(stored), expected);

    ui::LeftColumn again;
    QVERIFY(again.isGroupOpen(QStringLiteral("Đấu thầu")));
    // The opposite direction: this group is open by default, so its closing has to be stored
    // explicitly. Leaving it out of storage would open it again in the next column.
    QTest::mouseClick(again.groupHeader(QStringLiteral("Dự toán")), Qt::LeftButton);
    QVERIFY(!ui::LeftColumn().isGroupOpen(QStringLiteral("Dự toán")));

    // JSON that breaks off in the middle. The column returns to the defaults as a whole, so the
    // group that was stored as open above is closed again.
    ui::writeStored(QString::fromLatin1(ui::kOpenGroupsKey), QStringLiteral("[1,2"));
    ui::LeftColumn unreadable;
    QVERIFY(unreadable.isGroupOpen(QStringLiteral("Dự toán")));
    QVERIFY(!unreadable.isGroupOpen(QStringLiteral("Đấu thầu")));
}

// Each row gives a stored text and the four values that must come out of it. A bad field falls
// back on its own without spoiling its neighbours: in "unknown theme" the theme returns to "sang"
// while the colour "cam" is kept.
void WindowTest::settingsFallBackToDefaults_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chuDe");
    QTest::addColumn<QString>("mau");
    QTest::addColumn<QString>("coChu");
    QTest::addColumn<bool>("hieuUng");
    QTest::newRow("unknown colour") << R"({"mau":"hong"})"
                                    << "sang"
                                    << "xanh"
                                    << "vua" << true;
    QTest::newRow("large font") << R"({"coChu":"lon"})"
                                << "sang"
                                << "xanh"
                                << "lon" << true;
    QTest::newRow("all set") << R"({"chuDe":"toi","mau":"tim","coChu":"nho","hieuUng":false})"
                             << "toi"
                             << "tim"
                             << "nho" << false;
    // Right names with values of the wrong JSON type. The text given for the last field must not
    // be taken as a truth value, so that field stays at its default, true.
    QTest::newRow("wrong types") << R"({"chuDe":1,"mau":null,"hieuUng":"khong"})"
                                 << "sang"
                                 << "xanh"
                                 << "vua" << true;
    QTest::newRow("unknown theme") << R"({"chuDe":"hong","mau":"cam"})"
                                   << "sang"
                                   << "cam"
                                   << "vua" << true;
    // The key has no quotes and the brace is not closed, so the parse fails and no field can be
    // saved from it.
    QTest::newRow("not json") << "{chuDe:toi"
                              << "sang"
                              << "xanh"
                              << "vua" << true;
    // This parses, but the top level is an array, which has no fields to read.
    QTest::newRow("not an object") << R"(["toi"])"
                                   << "sang"
                                   << "xanh"
                                   << "vua" << true;
}

// Checks each field by itself, so that a failure names the field, and then the round trip.
void WindowTest::settingsFallBackToDefaults()
{
    QFETCH(QString, stored);
    QFETCH(QString, chuDe);
    QFETCH(QString, mau);
    QFETCH(QString, coChu);
    QFETCH(bool, hieuUng);
    const ui::CaiDat read = ui::readSettings(stored);
    QCOMPARE(read.chuDe, chuDe);
    QCOMPARE(read.mau, mau);
    QCOMPARE(read.coChu, coChu);
    QCOMPARE(read.hieuUng, hieuUng);
    // Writing the settings and reading them back must lose nothing, whether the values came from
    // the text or from the defaults.
    QCOMPARE(ui::readSettings(ui::writeSettings(read)), read);
}

// Covers both directions: stored settings reach the font and the style sheet when the window
// starts, and a click in the dialog takes effect and is stored at once, with no separate button to
// accept it.
void WindowTest::settingsApplyAndAreStored()
{
    // Must come before makeWindow: the checks on font and style sheet below expect the stored
    // values right after the start, before the window is even shown.
    ui::writeStored(QString::fromLatin1(ui::kSettingsKey), R"({"coChu":"lon","mau":"ngoc"})");
    FakeHost host;
    auto window = makeWindow(host, smallData());
    QCOMPARE(window->caiDat().coChu, QStringLiteral("lon"));
    QCOMPARE(QApplication::font().pixelSize(), 14);
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#0e7c86")));

    QVERIFY(showAndActivate(*window));
    window->openSettings();
    auto* dialog = openDialog(*window);
    QVERIFY(dialog != nullptr);
    QCOMPARE(labelText(dialog, "tieuDeHop"), QStringLiteral("Cài đặt"));
    // The list is taken once and used for all the clicks, so the dialog has to keep the same
    // buttons while the theme and the font change under it.
    const auto buttons = dialog->findChildren<QPushButton*>();
    const auto find = [&](const QString& text) -> QPushButton* {
        for (QPushButton* button : buttons) {
            if (button->text() == text) {
                return button;
            }
        }
        return nullptr;
    };
    // Checked before use because the lookup gives nullptr when a button's text has changed.
    QVERIFY(find(QStringLiteral("Tối")) != nullptr);
    find(QStringLiteral("Tối"))->click();
    QCOMPARE(ui::loadSettings().chuDe, QStringLiteral("toi"));
    // The panel colour is worked out from the settings just stored, so the check follows the
    // palette if its colours are changed.
    QVERIFY(qApp->styleSheet().contains(ui::coloursFor(ui::loadSettings(), false).panel.name()));
    find(QStringLiteral("Nhỏ (12)"))->click();
    QCOMPARE(QApplication::font().pixelSize(), 12);
    find(QStringLiteral("Về mặc định"))->click();
    // The reset covers the theme, the size and also the colour that the test had stored at the
    // beginning, since the whole struct is compared with a default one.
    QCOMPARE(ui::loadSettings(), ui::CaiDat{});
    QCOMPARE(QApplication::font().pixelSize(), 13);
}

// Uses the data files built into the program, not the small ones. The window is never shown here,
// so the size compared is the one it gave itself.
void WindowTest::startsOnTheFirstWorkItemsWorksheet()
{
    FakeHost host;
    auto window = makeWindow(host, ui::resourceDataFiles());
    QCOMPARE(window->windowTitle(), QStringLiteral("Velor Pro"));
    QCOMPARE(window->size(), ui::MainWindow::kInitialSize);
    QCOMPARE(window->minimumSize(), ui::MainWindow::kMinimumSize);
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(waitSettled(*window));
    const json::Value& duAn = window->session().store().hienTai();
    QCOMPARE(window->selectedSheet(), QStringLiteral("cong-trinh"));
    QCOMPARE(window->selectedWorkItem(), ui::firstWorkItemId(duAn));
    QVERIFY(!window->selectedWorkItem().isEmpty());
    QCOMPARE(window->sheetArea()->page(), ui::SheetArea::Page::Sheet);
    // The cast gives nullptr if another kind of sheet is on the page, so the check below also
    // proves that the worksheet is the one shown.
    auto* sheet = qobject_cast<ui::WorksheetView*>(window->sheetArea()->view());
    QVERIFY(sheet != nullptr);
    // The model must hold exactly the rows of the first work item in the document.
    QCOMPARE(sheet->model()->cacDongHangMuc().size(),
             duAn.get("hangMuc")[0].get("dong").asArray()->size());
    QCOMPARE(window->session().norms(), ui::Session::Norms::Loaded);
}

void WindowTest::worksheetMenuOpensThePrintDialog()
{
    FakeHost host;
    auto window = makeWindow(host, ui::resourceDataFiles());
    QVERIFY(waitSettled(*window));
    auto* sheet = qobject_cast<ui::WorksheetView*>(window->sheetArea()->view());
    QVERIFY(sheet != nullptr);
    QVERIFY(window->printCommands()->printDialog() == nullptr);
    // The menu runs its own loop: the item is chosen from inside it, as a user would.
    bool found = false;
    // Posted before the click, because the click does not return until the menu has closed. The
    // timer fires inside the menu's loop, where the menu is the active popup. If no menu came up,
    // `found` stays false and the check after the click fails.
    QTimer::singleShot(0, [&found] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("In sheet này"))) {
                found = true;
                // The menu is closed first and the action triggered after it. The menu's loop
                // cannot return before this callback ends, so the action is still there to be
                // triggered.
                menu->close();
                action->trigger();
                return;
            }
        }
        // Reached when no item matches. The menu has to be closed here too, or the click would
        // never return and the test would hang instead of failing.
        menu->close();
    });
    const QRect cell = sheet->grid()->hinhO({kSoDongTieuDe, 4});
    // A scroll area gets its mouse events through the viewport, so the click is sent there, with
    // the cell's rectangle used in the viewport's coordinates.
    QTest::mouseClick(sheet->grid()->viewport(), Qt::RightButton, {}, cell.center());
    QVERIFY(found);
    QTRY_VERIFY(window->printCommands()->printDialog() != nullptr);
}

void WindowTest::ctrlPInTheGridOpensThePrintDialog()
{
    FakeHost host;
    auto window = makeWindow(host, ui::resourceDataFiles());
    QVERIFY(waitSettled(*window));
    QVERIFY(showAndActivate(*window));
    auto* sheet = qobject_cast<ui::WorksheetView*>(window->sheetArea()->view());
    QVERIFY(sheet != nullptr);
    // The shortcut is sent to the grid while it has the focus. Focus is waited for because it may
    // arrive only after further events.
    sheet->grid()->setFocus();
    QTRY_VERIFY(sheet->grid()->hasFocus());
    QTest::keyClick(sheet->grid(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(window->printCommands()->printDialog() != nullptr);
}

// Goes through loading, loaded, failed and a failed saved copy, and checks the left text and the
// error mark. The last case uses a host of its own so that its failure does not reach the windows
// made before.
void WindowTest::statusBarTellsTheNormsState()
{
    FakeHost host;
    auto gate = std::make_shared<QSemaphore>();
    // The read of the norms is blocked at the gate, so the loading text cannot be gone before the
    // next line looks at it.
    auto loading = makeWindow(host, heldNorms(gate));
    QCOMPARE(loading->statusBar()->leftText(),
             QStringLiteral("Đang tải định mức… · Tự lưu trên máy"));
    gate->release();
    QVERIFY(waitSettled(*loading));
    QCOMPARE(loading->statusBar()->leftText(),
             QStringLiteral("TT38/2026: 3 mã định mức · Tự lưu trên máy"));
    QVERIFY(!loading->statusBar()->showsError());
    // Checks the grouping of thousands by itself, since the small data, with three codes, never
    // reaches a number that long.
    QCOMPARE(ui::normsSummary(QStringLiteral("TT38/2026"), 18260),
             QStringLiteral("TT38/2026: 18.260 mã định mức"));

    // Here the norms file gives nullopt, which the window reports as a (404) failure.
    auto failed = makeWindow(host, smallData(false));
    QVERIFY(waitSettled(*failed));
    QCOMPARE(failed->statusBar()->leftText(),
             QStringLiteral("Lỗi tải định mức: Không đọc được dữ liệu định mức (404) · Tự lưu "
                            "trên máy"));
    QVERIFY(failed->statusBar()->showsError());

    // A failure of the saved copy takes the norms state's place.
    FakeHost broken;
    // Set before makeWindow, because the window asks the host for its copy as it starts.
    broken.savedCopy = host::KetQuaVanBan::thatBai(QStringLiteral("Is a directory"));
    auto unreadable = makeWindow(broken, smallData());
    QVERIFY(waitSettled(*unreadable));
    QCOMPARE(unreadable->statusBar()->leftText(),
             QStringLiteral("Không mở được dự án đã lưu: Is a directory · Tự lưu trên máy"));
    QVERIFY(unreadable->statusBar()->showsError());
}

// Without a price the bar shows a phrase and not a zero amount. The priced case is looked at
// twice, before and after the norms arrive, to prove that the total is computed again when the
// library comes in.
void WindowTest::statusBarShowsTheProjectTotal()
{
    FakeHost host;
    const QString label = QStringLiteral("Công trình (chưa thuế, theo giá đã nhập): ");
    auto unpriced = makeWindow(host, smallData());
    QVERIFY(waitSettled(*unpriced));
    QCOMPARE(unpriced->statusBar()->totalText(), label + QStringLiteral("Chưa có giá"));

    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), pricedDocument());
    auto gate = std::make_shared<QSemaphore>();
    auto priced = makeWindow(host, heldNorms(gate));
    // Until the library arrives no code is found, so nothing is priced.
    QCOMPARE(priced->statusBar()->totalText(), label + QStringLiteral("Chưa có giá"));
    // Checked after the total to prove that the text above was read while the norms were still
    // missing.
    QCOMPARE(priced->session().norms(), ui::Session::Norms::Loading);
    gate->release();
    QVERIFY(waitSettled(*priced));
    // 1 m³ × 218 kg × 1.500 = 327.000; the 10 % of other materials add 32.700, which gives
    // 359.700.
    QCOMPARE(priced->projectTotal(), Decimal(359700));
    QCOMPARE(priced->statusBar()->totalText(), label + QStringLiteral("359.700 đ"));
}

// Three codes, each consuming one group: materials, labour, machines.
constexpr const char* kGroupNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"XM": ["VL", "Xi măng PCB30", "kg"], "NC1": ["NC", "Nhân công 3,5/7", "công"],
            "MTR": ["M", "Máy trộn bê tông 250 lít", "ca"]},
  "ma": [
    ["AF.11111", "Bê tông lót móng", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["XM", "218"]], 1],
    ["AB.11111", "Đào móng", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["NC1", "0.5"]], 1],
    ["AM.11111", "Trộn bê tông", "1 m³", "PL2", "CHƯƠNG V", "", 201, [["MTR", "0.1"]], 1]
  ]
})json";

void WindowTest::statusBarTotalHoldsEveryGroupOfEveryWorkItem()
{
    // Materials 1 m³ × 218 kg × 1.500 = 327.000 in the first work item; labour 2 m³ × 0,5 công ×
    // 250.000 = 250.000 and machines 3 m³ × 0,1 ca × 800.000 = 240.000 in the second: 817.000.
    ui::writeStored(
        QString::fromLatin1(ui::kDocumentCopyKey),
        QStringLiteral(
            R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"Thanh Hóa – 07/2026",)"
            R"("gia":{"XM":"1.500","NC1":"250.000","MTR":"800.000"},"hangMuc":[)"
            R"({"id":"hm1","ten":"Móng","dong":[{"id":"t1","loai":"congtac","ma":"AF.11111",)"
            R"("ten":"Bê tông lót móng","donVi":"m3","klNhap":"1"}]},)"
            R"({"id":"hm2","ten":"Thân","dong":[{"id":"t2","loai":"congtac","ma":"AB.11111",)"
            R"("ten":"Đào móng","donVi":"m3","klNhap":"2"},{"id":"t3","loai":"congtac",)"
            R"("ma":"AM.11111","ten":"Trộn bê tông","donVi":"m3","klNhap":"3"}]}]})"));
    FakeHost host;
    auto window = makeWindow(host, [](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kNormsFile)) {
            return QByteArray(kGroupNorms);
        }
        return std::nullopt;
    });
    QVERIFY(waitSettled(*window));
    // The three parts differ, so a wrong total tells which one is missing: 490.000 lacks the
    // materials, 567.000 the labour and 577.000 the machines.
    QCOMPARE(window->projectTotal(), Decimal(817000));
    QCOMPARE(window->statusBar()->totalText(),
             QStringLiteral("Công trình (chưa thuế, theo giá đã nhập): 817.000 đ"));
}

void WindowTest::placeholderPages_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("heading");
    QTest::newRow("unknown id") << "khong-co-sheet-nay"
                                << "";
}

void WindowTest::placeholderPages()
{
    QFETCH(QString, sheet);
    QFETCH(QString, heading);
    FakeHost host;
    auto window = makeWindow(host, smallData());
    window->selectSheet(sheet);
    QCOMPARE(window->sheetArea()->page(), ui::SheetArea::Page::Placeholder);
    QCOMPARE(labelText(window->sheetArea(), "tieuDeTrang"), heading);
    QCOMPARE(labelText(window->sheetArea(), "loiNhan"), QString::fromUtf8(ui::kPlaceholderText));
}

// A sheet that throws while it is filled must not take the window down: the area catches the
// exception and shows a failure page with a retry button.
void WindowTest::failedSheetOffersRetry()
{
    FakeHost host;
    auto window = makeWindow(host, smallData());
    // Two failures, so that the first retry fails as well and only the second one succeeds.
    int failures = 2;
    // The factory and the sheets it makes use `failures` by reference; it is a local that lasts to
    // the end of the test.
    window->sheetArea()->setFactory(QStringLiteral("tmdt"), [&failures](QWidget* parent) {
        return new FlakySheet(parent, &failures);
    });
    window->selectSheet(QStringLiteral("tmdt"));
    QCOMPARE(window->sheetArea()->page(), ui::SheetArea::Page::Failure);
    QCOMPARE(labelText(window->sheetArea(), "tieuDeTrang"),
             QStringLiteral("Không hiện được sheet Tổng mức đầu tư"));
    // The exception's own text is what the user reads on the failure page.
    QCOMPARE(labelText(window->sheetArea(), "loiNhan"), QStringLiteral("Thiếu dữ liệu tổng mức"));
    auto* retry = window->sheetArea()->findChild<QPushButton*>(QStringLiteral("thuLai"));
    QVERIFY(retry != nullptr);
    retry->click();
    QCOMPARE(window->sheetArea()->page(), ui::SheetArea::Page::Failure);
    // Looked up again because the failed retry may have built the page anew; the old pointer might
    // no longer be valid.
    retry = window->sheetArea()->findChild<QPushButton*>(QStringLiteral("thuLai"));
    retry->click();
    QCOMPARE(window->sheetArea()->page(), ui::SheetArea::Page::Sheet);

    // Choosing another sheet clears a failure too.
    failures = 1;
    window->sheetArea()->setFactory(QStringLiteral("tmdt"), [&failures](QWidget* parent) {
        return new FlakySheet(parent, &failures);
    });
    // "tmdt" is the current sheet at this point, so another one is chosen in between to have it
    // shown afresh.
    window->selectSheet(QStringLiteral("bia-ngoai"));
    window->selectSheet(QStringLiteral("tmdt"));
    QCOMPARE(window->sheetArea()->page(), ui::SheetArea::Page::Failure);
    window->selectSheet(QStringLiteral("cong-trinh"));
    QCOMPARE(window->sheetArea()->page(), ui::SheetArea::Page::Sheet);
}

// The same keys mean two things: inside a text box they edit the box, and in the grid they walk
// the document's history. The test presses them in both places and watches the store.
void WindowTest::undoKeysSkipTextFields()
{
    FakeHost host;
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), pricedDocument());
    auto window = makeWindow(host, smallData());
    QVERIFY(showAndActivate(*window));
    QVERIFY(waitSettled(*window));
    QLineEdit* box = window->titleBar()->priceTableBox();
    box->setFocus();
    // Puts the cursor at the end, so that the letter is appended and does not replace or split the
    // text.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "x");
    QCOMPARE(bangGiaOf(*window), QStringLiteral("Thanh Hóa – 07/2026x"));
    ui::DocumentStore& store = window->session().store();
    QVERIFY(store.coTheHoanTac());

    // Inside the box the keys belong to the box: the document's history is not touched.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // An undo of the document would have left something to redo, so an empty redo list shows that
    // the store's history was not walked back.
    QVERIFY(!store.coTheLamLai());

    auto* sheet = qobject_cast<ui::WorksheetView*>(window->sheetArea()->view());
    QVERIFY(sheet != nullptr);
    sheet->grid()->setFocus();
    QTRY_VERIFY(sheet->grid()->hasFocus());
    // Undoes until the history is empty instead of counting the steps, since the keys pressed
    // inside the box may have changed its text, and with it the document, more than once. The loop
    // ends because each press in the grid has to take a step off the history.
    while (store.coTheHoanTac()) {
        QTest::keyClick(sheet->grid(), Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(bangGiaOf(*window), QStringLiteral("Thanh Hóa – 07/2026"));
    QCOMPARE(box->text(), QStringLiteral("Thanh Hóa – 07/2026"));
    QVERIFY(
        window->statusBar()->leftText().endsWith(QStringLiteral(" · Đã hoàn tác: tên bảng giá")));
    QTest::keyClick(sheet->grid(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(
        window->statusBar()->leftText().endsWith(QStringLiteral(" · Đã làm lại: tên bảng giá")));
    // A single redo empties the redo list, so everything typed in the box had been kept as one
    // step.
    QVERIFY(!store.coTheLamLai());
    QTest::keyClick(sheet->grid(), Qt::Key_Z, Qt::ControlModifier);
    // The second way to redo: after one undo, Ctrl+Shift+Z has to bring the step back just as
    // Ctrl+Y did.
    QTest::keyClick(sheet->grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!store.coTheLamLai());
    QCOMPARE(box->text(), bangGiaOf(*window));
}

// Three keystrokes change the document three times but have to merge into one step, so that one
// undo takes back the whole word.
void WindowTest::typingInThePriceBoxIsOneStep()
{
    FakeHost host;
    auto window = makeWindow(host, smallData());
    QVERIFY(showAndActivate(*window));
    QLineEdit* box = window->titleBar()->priceTableBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "Hue");
    QCOMPARE(bangGiaOf(*window), QStringLiteral("Hue"));
    window->undo();
    // Nothing may be left to undo after that one step; three separate steps would leave two.
    QVERIFY(!window->session().store().coTheHoanTac());
    QCOMPARE(box->text(), bangGiaOf(*window));
    // Needed beside the comparison above, which would also hold if the undo had done nothing at
    // all.
    QVERIFY(box->text() != QStringLiteral("Hue"));
}

// A plain widget is enough as the dialog's parent. The two counters run through all three dialogs,
// so each check also shows that the other callback was not called.
void WindowTest::confirmDialogKeys()
{
    QWidget window;
    window.resize(800, 600);
    QVERIFY(showAndActivate(window));
    int confirmed = 0;
    int cancelled = 0;
    ui::askToConfirm(
        &window, QStringLiteral("Xóa?"), QStringLiteral("Xóa"), [&] { ++confirmed; },
        [&] { ++cancelled; });
    auto* dialog = openDialog<ui::ConfirmDialog>(window);
    QVERIFY(dialog != nullptr);
    QCOMPARE(labelText(dialog, "tieuDeHop"), QStringLiteral("Xác nhận"));
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    // Sent to whatever holds the focus, as a real key would be, so the dialog must have taken the
    // focus itself when it opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(cancelled, 1);
    QCOMPARE(confirmed, 0);
    QVERIFY(openDialog<ui::ConfirmDialog>(window) == nullptr);

    ui::askToConfirm(
        &window, QStringLiteral("Xóa?"), QStringLiteral("Xóa"), [&] { ++confirmed; },
        [&] { ++cancelled; });
    dialog = openDialog<ui::ConfirmDialog>(window);
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("huy"));
    // Return confirms even with the focus on the cancel button, so the dialog must handle the key
    // before the button does.
    cancel->setFocus();
    QTRY_VERIFY(cancel->hasFocus());
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(confirmed, 1);
    QCOMPARE(cancelled, 1);

    // A press on the backdrop closes, one on the box does not.
    ui::askToConfirm(
        &window, QStringLiteral("Xóa?"), QStringLiteral("Xóa"), [&] { ++confirmed; },
        [&] { ++cancelled; });
    dialog = openDialog<ui::ConfirmDialog>(window);
    // The event goes to the dialog itself, which also forms the backdrop, at a point inside the
    // box. The dialog has to tell the two apart by position; the box's geometry is in the dialog's
    // coordinates.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->box()->geometry().center());
    QVERIFY(dialog->isVisible());
    // Near the corner of an 800 × 600 window and thus outside the box. It counts as a cancel,
    // which raises the counter from 1 to 2.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(cancelled, 2);
}

void WindowTest::newDocumentAsksFirst()
{
    FakeHost host;
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), pricedDocument());
    auto window = makeWindow(host, smallData());
    QVERIFY(showAndActivate(*window));
    // The second work item is selected first, so that the check at the end proves that the
    // selection moves to the new document's first item.
    window->selectWorkItem(QStringLiteral("hm2"));
    window->findChild<QToolButton*>(QStringLiteral("moi"))->click();
    auto* dialog = openDialog<ui::ConfirmDialog>(*window);
    QVERIFY(dialog != nullptr);
    QCOMPARE(
        labelText(dialog, "cauHoi"),
        QStringLiteral("Tạo dự toán mới? Dự toán đang mở vẫn được giữ nếu bạn đã lưu ra file."));
    // Refusing must leave the open document as it was.
    dialog->findChild<QPushButton*>(QStringLiteral("huy"))->click();
    QCOMPARE(QString::fromUtf8(window->session().store().hienTai().get("ten").stringOr()),
             QStringLiteral("Nhà A"));

    window->findChild<QToolButton*>(QStringLiteral("moi"))->click();
    dialog = openDialog<ui::ConfirmDialog>(*window);
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("dongY"))->text(),
             QStringLiteral("Tạo mới"));
    dialog->findChild<QPushButton*>(QStringLiteral("dongY"))->click();
    const json::Value& duAn = window->session().store().hienTai();
    QCOMPARE(QString::fromUtf8(duAn.get("ten").stringOr()), QStringLiteral("Công trình mới"));
    // A new document starts with an empty history: undo must not lead back into the one it
    // replaced.
    QVERIFY(!window->session().store().coTheHoanTac());
    QCOMPARE(window->selectedWorkItem(), ui::firstWorkItemId(duAn));
}

// "<parser>" stands for a message whose wording belongs to the JSON parser; the test then asks
// only that it is not empty. Other failures are compared word for word.
void WindowTest::openingAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");  // empty when the file opens
    QTest::newRow("not json") << QByteArray("{\"dinhDang\": ") << "<parser>";
    QTest::newRow("another format")
        << QByteArray(R"({"dinhDang":"du-toan/2","ten":"X"})") << "Không phải file dự toán";
    QTest::newRow("estimate") << pricedDocument().toUtf8() << "";
}

// Each row makes an edit, clicks open, checks that nothing happens while the file is unread, then
// feeds the bytes and looks at the outcome: a replaced document with an empty history, or a
// message with the edited document still in place.
void WindowTest::openingAFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    FakeHost host;
    // A named pipe as the file: reading it waits until the test writes, so a window that read on
    // its own thread would stand still right in the click.
    const QString path =
        QDir(folders_.path())
            .filePath(
                QStringLiteral("mo-thu-%1.json").arg(QString::fromLatin1(QTest::currentDataTag())));
    // mkfifo fails if the name already exists, which is why the path contains the tag of the data
    // row.
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    ui::WindowServices services;
    services.chooseFileToOpen = [&](QWidget*) { return std::optional<QString>(path); };
    auto window = makeWindow(host, smallData(), std::move(services));
    QVERIFY(showAndActivate(*window));
    // Gives the old document a name and an undo step of its own. Afterwards both show whether the
    // document was replaced or kept.
    window->session().store().doi([](const json::Value& duAn) {
        return json::setIn(duAn, {"ten"}, json::Value("Đang sửa"));
    });
    window->findChild<QToolButton*>(QStringLiteral("mo"))->click();
    // The click returns while the file is still being read, the document still the one being
    // edited, and the window keeps answering.
    QCOMPARE(QString::fromUtf8(window->session().store().hienTai().get("ten").stringOr()),
             QStringLiteral("Đang sửa"));
    QVERIFY(openDialog(*window) == nullptr);
    QTest::qWait(20);
    QVERIFY(openDialog(*window) == nullptr);
    {
        // Opening a pipe for writing waits until somebody has opened it for reading, so getting
        // past this line means that the window's reader is at work. Closing the pipe at the end of
        // the block gives the reader its end of file; without that it would go on waiting for
        // more.
        const int pipe = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        QVERIFY(pipe >= 0);
        QCOMPARE(::write(pipe, bytes.constData(), static_cast<std::size_t>(bytes.size())),
                 static_cast<ssize_t>(bytes.size()));
        ::close(pipe);
    }
    // Reads the store anew at each call, because opening a file replaces the document while the
    // test is waiting.
    const auto name = [&] {
        return QString::fromUtf8(window->session().store().hienTai().get("ten").stringOr());
    };
    // The two outcomes show in different places: success changes the document's name, a failure
    // brings up a dialog.
    if (failure.isEmpty()) {
        QTRY_COMPARE(name(), QStringLiteral("Nhà A"));
    } else {
        QTRY_VERIFY(openDialog(*window) != nullptr);
    }
    const json::Value& duAn = window->session().store().hienTai();
    ui::DialogFrame* dialog = openDialog(*window);
    if (failure.isEmpty()) {
        QVERIFY(dialog == nullptr);
        QCOMPARE(QString::fromUtf8(duAn.get("ten").stringOr()), QStringLiteral("Nhà A"));
        QVERIFY(!window->session().store().coTheHoanTac());
        QCOMPARE(window->selectedWorkItem(), QStringLiteral("hm1"));
        return;
    }
    QVERIFY(dialog != nullptr);
    QCOMPARE(labelText(dialog, "tieuDeHop"), QStringLiteral("Không mở được file"));
    const QString message = labelText(dialog, "thongDiep");
    if (failure == QLatin1String("<parser>")) {
        QVERIFY(!message.isEmpty());
    } else {
        QCOMPARE(message, failure);
    }
    QCOMPARE(QString::fromUtf8(duAn.get("ten").stringOr()), QStringLiteral("Đang sửa"));
    // The step made before the click can still be undone, so a failed opening leaves the history
    // alone too.
    QVERIFY(window->session().store().coTheHoanTac());
}

// A file given on the command line is asked for before the host's saved copy answers; the copy,
// when it comes, must not replace it.
void WindowTest::aFileOpenedAtStartOutlivesTheSavedCopy()
{
    FakeHost host;
    // No saved copy yet: the host gives its answer only when the test calls answerSavedCopy, which
    // fixes the order of the two arrivals.
    host.savedCopy = std::nullopt;
    const QString path = QDir(folders_.path()).filePath(QStringLiteral("dong-lenh.dutoan.json"));
    {
        // The inner block closes the file, and so flushes it to the disk, before the window is
        // asked to read it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pricedDocument().toUtf8());
    }
    auto window = makeWindow(host, smallData());
    window->openPath(path);
    QTest::qWait(50);
    // The session stays unsettled as long as the host has not answered, even though the wait gave
    // the file time to be read.
    QVERIFY(!window->session().settled());
    host.answerSavedCopy(host::KetQuaVanBan::thanhCong(
        QStringLiteral(R"({"dinhDang":"du-toan/1","ten":"Bản lưu","hangMuc":[]})")));
    const auto name = [&] {
        return QString::fromUtf8(window->session().store().hienTai().get("ten").stringOr());
    };
    QTRY_COMPARE(name(), QStringLiteral("Nhà A"));
    QVERIFY(window->session().settled());
    // Leaves time for a late replacement to happen; without the wait the check below could pass
    // too early.
    QTest::qWait(50);
    QCOMPARE(name(), QStringLiteral("Nhà A"));
    QCOMPARE(window->selectedWorkItem(), QStringLiteral("hm1"));
}

// What typing =G9+G9 into row 9's "Dài" stores, and a circle of two lines through a range: the
// file opens, the worksheet shows the other rows' numbers and says the item has a circle.
void WindowTest::openingAnEstimateWhoseTextsReferToThemselves()
{
    FakeHost host;
    const QString path = QDir(folders_.path()).filePath(QStringLiteral("vong.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The texts use the raw string delimiter j because the formula SUM(…) is followed by a quote:
    // the pair )" would end a plain raw string there.
    file.write(
        R"j({"dinhDang":"du-toan/1","ten":"Vòng","hangMuc":[{"id":"hm1","ten":"Móng","dong":[)j"
        R"j({"id":"t1","loai":"congtac","ten":"Đào"},)j"
        R"j({"id":"l1","loai":"diengiai","ten":"","dai":"{l1!dai}+{l1!dai}"},)j"
        R"j({"id":"l2","loai":"diengiai","ten":"","dai":"SUM({l2!dai}:{l3!dai})"},)j"
        R"j({"id":"l3","loai":"diengiai","ten":"","dai":"{l2!dai}*2"},)j"
        R"j({"id":"l4","loai":"diengiai","ten":"2x3"}]}]})j");
    // Closing writes out what is still buffered; the window opens the same path later.
    file.close();
    ui::WindowServices services;
    services.chooseFileToOpen = [&](QWidget*) { return std::optional<QString>(path); };
    auto window = makeWindow(host, smallData(), std::move(services));
    QVERIFY(showAndActivate(*window));
    window->findChild<QToolButton*>(QStringLiteral("mo"))->click();
    QTRY_COMPARE(QString::fromUtf8(window->session().store().hienTai().get("ten").stringOr()),
                 QStringLiteral("Vòng"));
    QTRY_COMPARE(window->selectedWorkItem(), QStringLiteral("hm1"));
    const json::Value& duAn = window->session().store().hienTai();
    // Computes the work item directly as well, to check the numbers apart from what the worksheet
    // displays.
    const auto result = computeWorkItem(*json::getIn(duAn, {"hangMuc", 0, "dong"}).asArray(), duAn,
                                        window->session().traMa());
    QVERIFY(result->vongLap);
    QVERIFY(!result->kq("l1")->kl.has_value());
    // The lines caught in a circle have no value and add nothing, so the quantity comes from l4
    // alone: 2x3 = 6.
    QCOMPARE(result->kq("t1")->kl->toString(), std::string("6"));
    // The worksheet view may be replaced while the opened document settles: look the line up
    // afresh at every try instead of keeping a pointer that can dangle.
    const auto warning = [&] {
        const auto* below = window->findChild<QWidget*>(QStringLiteral("dongDuoiBang"));
        if (below == nullptr) {
            return false;
        }
        for (const QLabel* label : below->findChildren<QLabel*>()) {
            if (label->isVisible() &&
                label->text().startsWith(QStringLiteral("Có công thức tham chiếu vòng"))) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY(warning());
}

// A large estimate is computed on the pool after an edit, the grid showing the values before until
// the new ones are in; edits typed in quick succession end at the newest document's values.
void WindowTest::editsOfALargeEstimateShowOnceComputed()
{
    FakeHost host;
    // Declared before the window, so that it is destroyed after it and the window never holds a
    // pool that is gone.
    QThreadPool computing;
    // One thread, so that a HeldPool can stop the whole pool.
    computing.setMaxThreadCount(1);
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), largeDocument());
    ui::WindowServices services;
    services.computePool = &computing;
    auto window = makeWindow(host, smallData(), std::move(services));
    QVERIFY(showAndActivate(*window));
    QVERIFY(waitSettled(*window));
    const ui::ShownDocument& shown = window->shownDocument();
    const ui::DocumentStore& store = window->session().store();
    // Being idle is not enough: right after an edit the shown document may still be the old one.
    // The document and the norms it was computed with must also be those of the session now.
    const auto caughtUp = [&] {
        return !shown.dangTinh() && shown.duAn().sameAs(store.hienTai()) &&
               shown.traMa().sameAs(window->session().traMa());
    };
    QTRY_VERIFY(caughtUp());
    // The worksheet view may be replaced when the document is: looked up afresh every time.
    const auto worksheet = [&] {
        return qobject_cast<ui::WorksheetView*>(window->sheetArea()->view());
    };
    // Gives the text that the model holds for a row id and a column name. A missing worksheet, row
    // or column gives a marker text, so a comparison fails with a reason instead of reading
    // outside the row.
    const auto cell = [&](std::string_view rowId, std::string_view column) {
        const ui::WorksheetView* sheet = worksheet();
        if (sheet == nullptr) {
            return QStringLiteral("<no worksheet>");
        }
        const ui::WorksheetModel& model = *sheet->model();
        const int row = model.dongCua(rowId);
        const int col = model.cotCua(column);
        if (row < 0 || col < 0) {
            return QStringLiteral("<no cell>");
        }
        return QString::fromStdString(model.o(row)[static_cast<std::size_t>(col)].chu);
    };
    // Sends the keys to the window and not to the grid, since the first letter may open an editor
    // that takes the focus and the following ones must go there. It returns nothing because
    // QVERIFY and QTRY_VERIFY leave a function with a plain return.
    const auto typeLine = [&](const QString& typed) {
        ui::WorksheetView* sheet = worksheet();
        QVERIFY(sheet != nullptr);
        sheet->grid()->setFocus();
        QTRY_VERIFY(sheet->grid()->hasFocus());
        sheet->grid()->denO("l1", "ten");
        QWindow* target = test::windowOf(sheet->grid());
        test::typeInto(target, typed);
        test::press(target, Qt::Key_Return);
    };
    // Row 1 of the first work item is l1. The text is read from the store, which has the edit at
    // once, while the grid may still lag behind.
    const auto typedText = [&] {
        return QString::fromUtf8(
            json::getIn(store.hienTai(), {"hangMuc", 0, "dong", 1, "ten"}).stringOr());
    };
    QCOMPARE(cell("t1", "kl"), QStringLiteral("6"));

    // Until the pool has computed the new document, the grid shows the one before.
    auto held = std::make_unique<HeldPool>(computing);
    typeLine(QStringLiteral("4x5"));
    QCOMPARE(typedText(), QStringLiteral("4x5"));
    QVERIFY(shown.dangTinh());
    // The whole row is the old one: neither the new text nor its result may appear before the
    // computation is in, or the grid would mix two documents.
    QCOMPARE(cell("l1", "ten"), QStringLiteral("2x3 = 6"));
    QCOMPARE(cell("t1", "kl"), QStringLiteral("6"));
    held->release();
    QTRY_VERIFY(caughtUp());
    QCOMPARE(cell("l1", "ten"), QStringLiteral("4x5 = 20"));
    QCOMPARE(cell("t1", "kl"), QStringLiteral("20"));

    // The new hold is built before the old one is destroyed. That works because the old one has
    // been released already, so the thread is free to take the new task.
    held = std::make_unique<HeldPool>(computing);
    typeLine(QStringLiteral("2x7"));
    typeLine(QStringLiteral("3x9"));
    typeLine(QStringLiteral("5x11"));
    QCOMPARE(typedText(), QStringLiteral("5x11"));
    // Three edits are stored by now, but the pool is still held, so the grid shows the value from
    // before the first of them.
    QCOMPARE(cell("t1", "kl"), QStringLiteral("20"));
    held->release();
    QTRY_VERIFY(caughtUp());
    QCOMPARE(cell("l1", "ten"), QStringLiteral("5x11 = 55"));
    // The result belongs to the newest text, 5 × 11 = 55; the values of the two edits in between,
    // 14 and 27, must not be what remains.
    QCOMPARE(cell("t1", "kl"), QStringLiteral("55"));
    // Each edit was kept: one undo gives the one before the last.
    test::press(test::windowOf(worksheet()->grid()), Qt::Key_Z, Qt::ControlModifier);
    // The undo is computed on the pool like any other edit, so its values have to be waited for
    // too.
    QTRY_VERIFY(caughtUp());
    QCOMPARE(cell("l1", "ten"), QStringLiteral("3x9 = 27"));
    QCOMPARE(cell("t1", "kl"), QStringLiteral("27"));
}

// A name given on the command line may name nothing, or a folder: the message says so in
// Vietnamese and the document stays.
void WindowTest::openingWhatIsNoFile()
{
    FakeHost host;
    auto window = makeWindow(host, smallData());
    QVERIFY(showAndActivate(*window));
    QVERIFY(waitSettled(*window));
    // An edited name shows later that the document was neither replaced nor reset by the failed
    // openings.
    window->session().store().doi([](const json::Value& duAn) {
        return json::setIn(duAn, {"ten"}, json::Value("Đang sửa"));
    });
    const QDir folder(folders_.path());
    const QString missing = folder.filePath(QStringLiteral("khong-co.dutoan.json"));
    // Each path stands with the message it must give. The messages show paths with the separators
    // of the platform, so the expected texts are converted in the same way.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {missing, QStringLiteral("Không tìm thấy file ") + QDir::toNativeSeparators(missing)},
        {folder.path(),
         QDir::toNativeSeparators(folder.path()) + QStringLiteral(" là thư mục, không phải file")},
    };
    for (const auto& item : cases) {
        window->openPath(item.path);
        QTRY_VERIFY(openDialog(*window) != nullptr);
        ui::DialogFrame* dialog = openDialog(*window);
        QCOMPARE(labelText(dialog, "tieuDeHop"), QStringLiteral("Không mở được file"));
        QCOMPARE(labelText(dialog, "thongDiep"), item.message);
        // The message must be gone before the next case, or openDialog would find the old one and
        // compare its text with the wrong path.
        dialog->close();
        QTRY_VERIFY(openDialog(*window) == nullptr);
        QCOMPARE(QString::fromUtf8(window->session().store().hienTai().get("ten").stringOr()),
                 QStringLiteral("Đang sửa"));
    }
}

void WindowTest::savingAFileOffersTheProjectName()
{
    FakeHost host;
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), pricedDocument());
    QString offered;
    const QString path = QDir(folders_.path()).filePath(QStringLiteral("luu-thu.dutoan.json"));
    ui::WindowServices services;
    // Stands in for the file dialog: it keeps the suggested name for the check below and answers
    // with a path in the test's folder.
    services.chooseFileToSave = [&](QWidget*, const QString& suggested) {
        offered = suggested;
        return std::optional<QString>(path);
    };
    auto window = makeWindow(host, smallData(), std::move(services));
    window->findChild<QToolButton*>(QStringLiteral("luuFile"))->click();
    QCOMPARE(offered, QStringLiteral("Nhà A.dutoan.json"));
    // Read without waiting, so the file must be completely written by the time the click returns.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file has to hold exactly the bytes that saveFile gives for the current document.
    QCOMPARE(file.readAll().toStdString(), saveFile(window->session().store().hienTai()));
}

void WindowTest::addedWorkItemIsSelected()
{
    FakeHost host;
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), pricedDocument());
    auto window = makeWindow(host, smallData());
    auto* add = window->leftColumn()->findChild<QPushButton*>(QStringLiteral("themHangMuc"));
    QCOMPARE(add->toolTip(), QStringLiteral("Thêm hạng mục (có đủ bộ bảng biểu)"));
    add->click();
    const json::Value& duAn = window->session().store().hienTai();
    // The stored document has two work items, so the new one is the third and stands at index 2.
    QCOMPARE(duAn.get("hangMuc").asArray()->size(), 3u);
    const QString added = QString::fromUtf8(duAn.get("hangMuc")[2].get("id").stringOr());
    QCOMPARE(window->selectedWorkItem(), added);
    auto* selector = window->leftColumn()->findChild<QComboBox*>(QStringLiteral("chonHangMuc"));
    // The number in front comes from the position in the list, and the new item's own name carries
    // the 3 as well.
    QCOMPARE(selector->currentText(), QStringLiteral("3. Hạng mục 3"));
    // Undoing removes the selected item from the document, so both the selection and the selector
    // have to move to one that still exists.
    window->undo();
    QCOMPARE(window->selectedWorkItem(), QStringLiteral("hm1"));
    QCOMPARE(selector->currentText(), QStringLiteral("1. Móng"));
}

// Closing while a save is under way: the window must wait for that save, then write the newer
// text, and only then go away, without ever running two writes together.
void WindowTest::closingWaitsForTheWriteUnderWay()
{
    FakeHost host;
    auto window = makeWindow(host, smallData());
    QVERIFY(showAndActivate(*window));
    QVERIFY(waitSettled(*window));
    // Set before the typing, so that the very first save of the new text is caught and stays
    // unfinished.
    host.holdWrites(true);
    QLineEdit* box = window->titleBar()->priceTableBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "Hue");
    QVERIFY(QTest::qWaitFor([&] { return host.heldWrites() == 1; }));
    // Changes the document while the first write is held, so that write no longer has the latest
    // text and closing needs a second one.
    QTest::keyClicks(box, " 07");
    window->close();
    QTest::qWait(30);
    QVERIFY(window->isVisible());
    // The wait is longer than the autosave delay, so a second write would have started by now if
    // the window did not wait for the first.
    QCOMPARE(host.writes().size(), 1);
    // Holding is switched off before the held write is let go; otherwise the write that follows
    // would be caught in turn and the window would not close.
    host.holdWrites(false);
    host.releaseWrites();
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(host.mostAtOnce(), 1);
    QVERIFY(host.writes().constLast().contains(QStringLiteral("\"bangGia\":\"Hue 07\"")));
}

void WindowTest::closingWarnsWhenTheProjectIsNotSafe()
{
    FakeHost host;
    auto window = makeWindow(host, smallData());
    QVERIFY(showAndActivate(*window));
    QVERIFY(waitSettled(*window));
    // Set after the start has settled, so that the failure meets the save made on closing.
    host.failWritesWith(QStringLiteral("Đĩa đầy"));
    window->close();
    ui::ConfirmDialog* warning = nullptr;
    // The assignment stands inside the condition so that the pointer is the one from the try that
    // succeeded; the outer parentheses keep it a single macro argument.
    QTRY_VERIFY((warning = openDialog<ui::ConfirmDialog>(*window)) != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(
        labelText(warning, "cauHoi").startsWith(QStringLiteral("Không lưu được dự án: Đĩa đầy")));
    QVERIFY(window->statusBar()->showsError());
    // Refusing keeps the window open, and the next attempt to close has to ask again.
    warning->findChild<QPushButton*>(QStringLiteral("huy"))->click();
    QVERIFY(window->isVisible());

    window->close();
    QTRY_VERIFY((warning = openDialog<ui::ConfirmDialog>(*window)) != nullptr);
    QCOMPARE(warning->findChild<QPushButton*>(QStringLiteral("dongY"))->text(),
             QStringLiteral("Vẫn đóng"));
    // Confirming closes the window although the project could not be saved.
    warning->findChild<QPushButton*>(QStringLiteral("dongY"))->click();
    QTRY_VERIFY(!window->isVisible());
}

// Mainly makes pictures for a person to look at; the checks in between cover two pixels per theme,
// the header and the empty part of the grid. Each round stores its settings first, so that the
// window starts in the theme being drawn.
void WindowTest::windowInBothThemes()
{
    for (const char* theme : {"sang", "toi"}) {
        ui::CaiDat caiDat;
        caiDat.chuDe = QString::fromLatin1(theme);
        caiDat.hieuUng = false;
        ui::storeSettings(caiDat);
        FakeHost host;
        auto window = makeWindow(host, ui::resourceDataFiles());
        QVERIFY(showAndActivate(*window));
        QVERIFY(waitSettled(*window));
        QTest::qWait(50);
        const QImage picture = window->grab().toImage();
        velor::test::savePicture(picture, QStringLiteral("cua-so-%1.png").arg(theme));
        const ui::ThemeColours colours = ui::coloursFor(caiDat, false);
        // The header carries the theme's colour; the sheet grid stays white like paper.
        QCOMPARE(picture.pixelColor(400, 3).name(), colours.header.name());
        auto* sheet = qobject_cast<ui::WorksheetView*>(window->sheetArea()->view());
        QVERIFY(sheet != nullptr);
        // The picture shows the whole window, so the point, 4 pixels in from the lower right
        // corner of the viewport, is converted to the window's coordinates.
        const QPoint inGrid = sheet->grid()->viewport()->mapTo(
            window.get(), QPoint(sheet->grid()->viewport()->width() - 4,
                                 sheet->grid()->viewport()->height() - 4));
        const int rows = sheet->model()->soDong();
        // The colour is checked only if the last row ends more than 30 pixels above the bottom of
        // the viewport. In a longer table the point could lie on a cell, which may have a colour
        // of its own.
        if (sheet->grid()->hinhO({rows - 1, 0}).bottom() + 30 <
            sheet->grid()->viewport()->height()) {
            QCOMPARE(picture.pixelColor(inGrid).name(), QStringLiteral("#ffffff"));
        }

        window->resize(ui::MainWindow::kMinimumSize);
        QTest::qWait(30);
        velor::test::savePicture(window->grab(), QStringLiteral("nho-nhat-%1.png").arg(theme));
        // Back to the initial size, so that the pictures which follow are all taken at the same
        // one.
        window->resize(ui::MainWindow::kInitialSize);
        window->openSettings();
        QTest::qWait(30);
        velor::test::savePicture(window->grab(), QStringLiteral("cai-dat-%1.png").arg(theme));
        window->selectSheet(QStringLiteral("bia-ngoai"));
        openDialog(*window)->closeFrame();
        QTest::qWait(30);
        velor::test::savePicture(window->grab(), QStringLiteral("cho-%1.png").arg(theme));
        window->close();
        QTRY_VERIFY(!window->isVisible());

        // The same window over a priced project, to see the amounts laid out.
        ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), pricedDocument());
        auto priced = makeWindow(host, smallData());
        QVERIFY(showAndActivate(*priced));
        QVERIFY(waitSettled(*priced));
        QTest::qWait(50);
        velor::test::savePicture(priced->grab(), QStringLiteral("co-gia-%1.png").arg(theme));
        // The priced project would otherwise be found by the first window of the next round, whose
        // pictures should start from empty storage.
        test::TestFolders::clearStorage();
    }
}

// Supplies main() and the application object. The moc output is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
