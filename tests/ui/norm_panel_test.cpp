// The norm panel under the worksheet grid, used as an estimator would: its remembered height, its
// states, the consumption table with mixes, and the boxes that override consumption, take
// announced prices and the project coefficients.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "tests/norms/fixture.h"
#include "tests/support/pictures.h"
#include "tests/ui/test_folders.h"
#include "ui/document_store.h"
#include "ui/local_storage.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/worksheet/norm_panel.h"
#include "ui/worksheet/norm_panel_coefficients.h"
#include "ui/worksheet/norm_panel_input.h"
#include "ui/worksheet/norm_panel_table.h"

using namespace velor;

namespace {

// A concrete task with a mix, labour and one machine three times, and tasks without norm.
constexpr const char* kDocument = R"({
  "dinhDang": "du-toan/1", "ten": "Nhà A", "boDinhMuc": "TT38/2026",
  "gia": {"V001": "1.500", "V002": "200.000", "V003": "300.000", "V004": "10",
          "N001": "250.000", "M108.0307": "500.000"},
  "heSoDinhMuc": {"vl": "1", "nc": "1", "m": "1"},
  "hangMuc": [{"id": "hm1", "ten": "Móng", "dong": [
    {"id": "t1", "loai": "congtac", "ma": "AF.11213", "ten": "Bê tông móng", "klNhap": "2"},
    {"id": "d1", "loai": "diengiai", "ten": "2x1"},
    {"id": "t3", "loai": "congtac", "ma": "TT01", "ten": "Cửa nhôm"},
    {"id": "t4", "loai": "congtac", "ma": "XX.99999", "ten": "Việc lạ"},
    {"id": "t5", "loai": "congtac", "ten": "Dọn dẹp"}
  ]}]
})";

// The item that init() opens in the store. It has to match the id of the only entry under
// "hangMuc" in kDocument, since the row ids t1 to t5 and d1 are looked up there.
const QString kItem = QStringLiteral("hm1");

// Parses the fixture norms on the first call and keeps the result for the rest of the run. The
// reference stays valid because the object is a function static and not part of the temporary load
// result.
const ThuVien& library()
{
    // The load result is dereferenced unchecked, so fixture::kNorms has to be a library that
    // loads.
    static const ThuVien loaded = *taiThuVien(fixture::kNorms).thuVien;
    return loaded;
}

// For texts known to be valid JSON only: the parse result is dereferenced without a look at
// errors.
json::Value parsed(const char* text)
{
    return *json::parse(text).value;
}

QString storedText(const json::Value& document, std::initializer_list<std::string_view> path)
{
    // A pointer, because it moves to a deeper value with each key; a reference could not be
    // rebound.
    const json::Value* at = &document;
    for (std::string_view key : path) {
        at = &at->get(key);
    }
    return at->isString() ? QString::fromStdString(std::string(at->stringOr()))
                          : QStringLiteral("<none>");
}

// Row t1, found by position: first item, first row. A row put before it in kDocument would
// silently turn the checks to another task. The result refers into the document passed in, so the
// tests use it within the same expression.
const json::Value& taskRow(const json::Value& document)
{
    return document.get("hangMuc")[0].get("dong")[0];
}

}  // namespace

// Each test gets a fresh document from init() and builds its own window with makePanel(), often
// after preparing storage or the document. select() then shows a row, typeInto() edits a box as a
// user would, and the outcome is read twice: from the store with storedText() and from the table
// with cell().
class NormPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void heightSurvivesARestart();
    void storedHeightFallsBackToTheDefault_data();
    void storedHeightFallsBackToTheDefault();
    void heightStaysWithinTheRoomAndDoubleClickRestores();
    void defaultHeightFollowsTheWindowUntilTheUserSetsOne();
    void statesWithoutNorm_data();
    void statesWithoutNorm();
    void whileTheLibraryLoadsNoCodeIsCalledMissing();
    void consumptionTableListsGroupsLinesAndMixes();
    void typedConsumptionIsStoredCanonicalAndPricesTheTask();
    void clearingTheConsumptionRemovesTheOverride();
    void unreadableConsumptionAndEscapeStoreNothing();
    void announcedPriceIsStoredAsTyped();
    void projectCoefficientChangesTheUnitCost();
    void hiddenPanelCatchesUpWhenShown();
    void pictureOfThePanel();

private:
    void makePanel(int windowHeight = 900);
    void select(const char* rowId);
    QString cell(int row, int column) const;
    int rowOf(const QString& code) const;
    // Clicks into the box, types the text over the selection and presses Enter.
    void typeInto(ui::NormInput* box, const QString& text);

    // Made once in initTestCase() and kept for the whole run, while the storage inside is emptied
    // before each test.
    std::unique_ptr<test::TestFolders> folders_;
    // Owns the whole widget tree, so panel_ and area_ are plain pointers into it and dangle once
    // it is reset.
    std::unique_ptr<QWidget> window_;
    // The panel works on this store, so the store has to outlive window_. Members are destroyed in
    // reverse order, which would end the store first; cleanup() therefore takes both down by hand.
    std::unique_ptr<ui::DocumentStore> store_;
    ui::NormPanel* panel_ = nullptr;
    QWidget* area_ = nullptr;
    // The lookup handed to the panel with each row. A default-made one counts as a library still
    // loading, so initTestCase() fills it before the first test.
    TraMa traMa_;
};

void NormPanelTest::initTestCase()
{
    folders_ = std::make_unique<test::TestFolders>();
    ui::CaiDat caiDat;
    caiDat.hieuUng = false;
    ui::applyTheme(*qApp, caiDat);
    traMa_ = TraMa(library());
}

// Runs before each test and each data row. Without the clearing, a height stored by one test, such
// as the 300 of heightSurvivesARestart, would become the starting height of the next.
void NormPanelTest::init()
{
    test::TestFolders::clearStorage();
    store_ = std::make_unique<ui::DocumentStore>(parsed(kDocument));
    store_->chonHangMuc(kItem.toStdString());
}

// The window goes first because its panel still uses the store. Qt Test calls this after a failed
// test too, so a broken test leaves no panel behind for the next one.
void NormPanelTest::cleanup()
{
    window_.reset();
    panel_ = nullptr;
    store_.reset();
}

// Builds a window with the panel at the bottom of area_, as under the real grid. It may be called
// again within a test: the old widgets go, while the store and the saved settings stay, which is
// how a restart is imitated.
void NormPanelTest::makePanel(int windowHeight)
{
    window_.reset();
    window_ = std::make_unique<QWidget>();
    window_->resize(1280, windowHeight);
    auto* outer = new QVBoxLayout(window_.get());
    // With no margins here, area_ is exactly as high as the window, so the expected heights can be
    // worked out from windowHeight alone.
    outer->setContentsMargins(0, 0, 0, 0);
    area_ = new QWidget(window_.get());
    outer->addWidget(area_);
    auto* column = new QVBoxLayout(area_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch of 1 gives this filler the height the panel does not take.
    column->addWidget(new QWidget(area_), 1);  // where the grid goes
    panel_ = new ui::NormPanel(*store_, area_);
    column->addWidget(panel_);
    window_->show();
    // Clicks, focus and isVisible() mean something only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void NormPanelTest::select(const char* rowId)
{
    panel_->hien(traMa_, QString::fromLatin1(rowId));
}

QString NormPanelTest::cell(int row, int column) const
{
    ui::NormTable* table = panel_->table();
    if (auto* box = qobject_cast<ui::NormInput*>(table->cellWidget(row, column))) {
        return box->text();
    }
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text() : QStringLiteral("<none>");
}

// The first row with this code, or -1. Codes of mix components are indented in the table, hence
// the trimming. For a machine listed three times this is its first line. The tests read the group
// heading from the row above the first line of a group, as rowOf("N001") - 1.
int NormPanelTest::rowOf(const QString& code) const
{
    ui::NormTable* table = panel_->table();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, ui::NormTable::Ma) != nullptr &&
            table->item(row, ui::NormTable::Ma)->text().trimmed() == code) {
            return row;
        }
    }
    return -1;
}

void NormPanelTest::typeInto(ui::NormInput* box, const QString& text)
{
    QVERIFY(box != nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    // Lets whatever the click and the new focus have queued run before the text is selected, so
    // that it cannot disturb the selection.
    QCoreApplication::processEvents();
    box->selectAll();
    // Typing an empty text would send no key at all and leave the old value, so the selection is
    // deleted instead.
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, text);
    }
    // The last use of box here. Storing can update the table, so the tests ask the table for the
    // box again afterwards instead of keeping the old pointer.
    QTest::keyClick(box, Qt::Key_Return);
    // The typed value is stored once the key has been handled.
    QCoreApplication::processEvents();
}

void NormPanelTest::heightSurvivesARestart()
{
    makePanel();
    QCOMPARE(panel_->panelHeight(), 230);
    QCOMPARE(panel_->height(), 230);
    QWidget* bar = panel_->dragBar();
    QCOMPARE(bar->toolTip(), QStringLiteral("Kéo lên xuống để đổi chiều cao khung định mức, nháy "
                                            "đúp để về mặc định"));
    const QPoint grip(bar->width() / 2, 3);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip - QPoint(0, 40));
    QCOMPARE(panel_->height(), 270);  // follows the mouse, stored only when let go
    QCOMPARE(ui::readStored(QString::fromLatin1(ui::kNormPanelHeightKey)), std::nullopt);
    // Let go 70 px above the grip though the last move was at 40: the height counts from where the
    // drag began, 230 + 70 = 300, and the release point itself is taken into account.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip - QPoint(0, 70));
    QCOMPARE(panel_->panelHeight(), 300);
    QCOMPARE(ui::readStored(QString::fromLatin1(ui::kNormPanelHeightKey)), QStringLiteral("300"));

    makePanel();  // the program started again
    QCOMPARE(panel_->panelHeight(), 300);
    QCOMPARE(panel_->height(), 300);
}

// A stored height under 80 is not raised to 80 but dropped for the default, which depends on the
// window: 230 at 900 px, 150 at 700 px. Exactly 80 is still accepted.
void NormPanelTest::storedHeightFallsBackToTheDefault_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("expected");
    QTest::newRow("below the minimum") << QStringLiteral("50") << 900 << 230;
    QTest::newRow("below the minimum, low window") << QStringLiteral("50") << 700 << 150;
    QTest::newRow("not a number") << QStringLiteral("cao") << 900 << 230;
    QTest::newRow("the minimum itself") << QStringLiteral("80") << 900 << 80;
    QTest::newRow("nothing stored, low window") << QString() << 700 << 150;
}

void NormPanelTest::storedHeightFallsBackToTheDefault()
{
    QFETCH(QString, stored);
    QFETCH(int, windowHeight);
    QFETCH(int, expected);
    // A null string stands for "nothing stored", so the key is not written at all; init() has
    // already emptied the storage.
    if (!stored.isNull()) {
        QVERIFY(ui::writeStored(QString::fromLatin1(ui::kNormPanelHeightKey), stored));
    }
    makePanel(windowHeight);
    QCOMPARE(panel_->panelHeight(), expected);
    QCOMPARE(panel_->height(), expected);
}

void NormPanelTest::heightStaysWithinTheRoomAndDoubleClickRestores()
{
    makePanel(700);
    const int room = area_->height();
    panel_->setPanelHeight(5000);
    // At least 150 px stay free above the panel: 700 - 150 = 550 here, however much is asked for.
    QCOMPARE(panel_->panelHeight(), room - 150);
    panel_->setPanelHeight(10);
    // Unlike a stored height that is too small, one set directly is held at the minimum of 80.
    QCOMPARE(panel_->panelHeight(), 80);
    QTest::mouseDClick(panel_->dragBar(), Qt::LeftButton, {}, QPoint(20, 3));
    QCOMPARE(panel_->panelHeight(), 150);
    // The double click also stores the height it restores, the default for this 700 px window.
    QCOMPARE(ui::readStored(QString::fromLatin1(ui::kNormPanelHeightKey)), QStringLiteral("150"));
}

void NormPanelTest::defaultHeightFollowsTheWindowUntilTheUserSetsOne()
{
    makePanel(900);
    QCOMPARE(panel_->panelHeight(), 230);
    window_->resize(1280, 700);
    QTRY_COMPARE(panel_->panelHeight(), 150);
    // From here on the height counts as chosen by the user and no longer follows the window.
    panel_->setPanelHeight(260);
    window_->resize(1280, 900);
    // Waits until the layout has taken the new size. Checked earlier, the 260 would hold simply
    // because the resize had not arrived yet.
    QTRY_COMPARE(area_->height(), 900);
    QCOMPARE(panel_->panelHeight(), 260);
}

// The summary and message expected for rows without a norm to show. The empty row id stands for no
// selection; t3, t4 and t5 are the rows of kDocument with a provisional, an unknown and no code.
void NormPanelTest::statesWithoutNorm_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing selected")
        << QString() << QStringLiteral("Bấm vào một công tác trong bảng để xem định mức")
        << QStringLiteral("Chưa chọn công tác.");
    QTest::newRow("provisional code")
        << QStringLiteral("t3") << QStringLiteral("TT01 Cửa nhôm")
        << QStringLiteral(
               "Mã tạm tính. Gõ đơn giá vào cột Đơn giá trên bảng rồi bấm F7 (chuột "
               "phải › Tạo công tác) để tạo vật liệu, nhân công, máy cùng tên công tác.");
    QTest::newRow("unknown code")
        << QStringLiteral("t4") << QStringLiteral("XX.99999 Việc lạ")
        << QStringLiteral("Mã này không có trong TT38/2026. Có thể gõ đơn giá thẳng vào bảng.");
    QTest::newRow("no code")
        << QStringLiteral("t5") << QStringLiteral("(Chưa có mã) Dọn dẹp")
        << QStringLiteral("Dòng này chưa có mã. Gõ mã hoặc tên công tác ở cột Mã hiệu để tra định "
                          "mức, hoặc gõ đơn giá thẳng vào bảng.");
}

void NormPanelTest::statesWithoutNorm()
{
    QFETCH(QString, row);
    QFETCH(QString, summary);
    QFETCH(QString, message);
    makePanel();
    // Starts from a task with a norm, so that the table is visible first and its absence at the
    // end is the work of the second row.
    select("t1");
    QVERIFY(panel_->table()->isVisible());
    panel_->hien(traMa_, row);
    auto* shown = panel_->findChild<QLabel*>(QStringLiteral("tomTatDinhMuc"));
    QCOMPARE(shown->toolTip(), summary);
    auto* note = panel_->findChild<QLabel*>(QStringLiteral("thongBaoDinhMuc"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), message);
    QVERIFY(!panel_->table()->isVisible());
}

void NormPanelTest::whileTheLibraryLoadsNoCodeIsCalledMissing()
{
    makePanel();
    // A lookup without a library. The code of t1 is in the norms, so calling it missing here would
    // be wrong; the panel has to say that it is still loading.
    panel_->hien(TraMa(), QStringLiteral("t1"));
    QCOMPARE(panel_->findChild<QLabel*>(QStringLiteral("thongBaoDinhMuc"))->text(),
             QStringLiteral("Đang tải định mức…"));
    select("t1");
    QVERIFY(panel_->table()->isVisible());
}

void NormPanelTest::consumptionTableListsGroupsLinesAndMixes()
{
    makePanel();
    select("d1");  // a measurement line shows the task it belongs to
    auto* shown = panel_->findChild<QLabel*>(QStringLiteral("tomTatDinhMuc"));
    QCOMPARE(shown->toolTip(), QStringLiteral("AF.11213 Bê tông móng · 1 m³ · TT38/2026 › PL2 › "
                                              "CHƯƠNG V, trang 202"));
    using C = ui::NormTable;
    // The mix: 342 × 1 500 + 0,469 × 200 000 + 0,878 × 300 000 + 185 × 10 for one m³ of concrete.
    const int mix = rowOf(QStringLiteral("V005"));
    QCOMPARE(cell(mix - 1, C::Ma), QStringLiteral("Vật liệu"));
    // 1,025 × 872 050 = 893 851,25, raised by the 0,5 % line: 898 320,5 → 898 321.
    QCOMPARE(cell(mix - 1, C::ThanhTien), QStringLiteral("898.321"));
    QCOMPARE(cell(mix, C::HaoPhi), QStringLiteral("1,025"));
    QCOMPARE(cell(mix, C::GiaHienTai), QStringLiteral("872.050"));
    QCOMPARE(cell(mix, C::ThanhTien), QStringLiteral("893.851"));
    QCOMPARE(cell(mix, C::GiaThongBao), QString());
    QCOMPARE(panel_->table()->item(mix, C::GiaHienTai)->toolTip(),
             QStringLiteral("Tổng thành phần cấp phối cho 1 đơn vị vữa, không gõ được"));
    QCOMPARE(cell(mix + 1, C::Ma).trimmed(), QStringLiteral("V001"));
    QCOMPARE(cell(mix + 1, C::HaoPhi), QStringLiteral("342"));
    QCOMPARE(cell(mix + 1, C::ThanhTien), QStringLiteral("513.000"));
    QCOMPARE(cell(mix + 2, C::HaoPhi), QStringLiteral("0,469"));
    QCOMPARE(cell(mix + 2, C::GiaGoc), QStringLiteral("200.000"));
    QCOMPARE(panel_->table()->item(mix + 2, C::Ten)->toolTip(),
             QStringLiteral("Cấp phối PL7 cho 1 đơn vị vữa"));
    const int other = rowOf(QStringLiteral("V007"));
    QCOMPARE(cell(other, C::HaoPhi), QStringLiteral("0,5"));
    // A percentage line has no price of its own: its amount is shown as a share of the group, and
    // its current price stays empty.
    QCOMPARE(cell(other, C::ThanhTien), QStringLiteral("0,5% nhóm"));
    QCOMPARE(cell(other, C::GiaHienTai), QString());

    const int labour = rowOf(QStringLiteral("N001"));
    QCOMPARE(cell(labour - 1, C::Ma), QStringLiteral("Nhân công"));
    // 1,64 × 250 000, with both the project and the task coefficient at 1.
    QCOMPARE(cell(labour - 1, C::ThanhTien), QStringLiteral("410.000"));
    QCOMPARE(cell(labour, C::HeSoVT), QStringLiteral("1"));
    QCOMPARE(cell(labour, C::GiaGoc), QStringLiteral("250.000"));
    // The same machine three times: each line has its own consumption key.
    const int machine = rowOf(QStringLiteral("M108.0307"));
    QCOMPARE(cell(machine - 1, C::Ma), QStringLiteral("Máy thi công"));
    // The heading sums all three lines of the machine: at 500 000 a unit, 62 500 means 0,125 in
    // total.
    QCOMPARE(cell(machine - 1, C::ThanhTien), QStringLiteral("62.500"));
    // Repeated codes get "#2" and "#3" added to the key, so an override on one line leaves the
    // others alone.
    QVERIFY(panel_->table()->consumptionBox(QStringLiteral("M108.0307#2")) != nullptr);
    QVERIFY(panel_->table()->consumptionBox(QStringLiteral("M108.0307#3")) != nullptr);
    const int last = panel_->table()->rowCount() - 1;
    QCOMPARE(cell(last, C::Ma), QStringLiteral("Đơn giá công tác = VL + NC + Máy (đã nhân hệ số "
                                               "định mức và hệ số công tác)"));
    // 898 321 + 410 000 + 62 500. This is the cost of one unit: the quantity 2 of the task does
    // not enter.
    QCOMPARE(cell(last, C::ThanhTien), QStringLiteral("1.370.821"));
    QCOMPARE(panel_->table()->item(last, C::ThanhTien)->textAlignment(),
             int(Qt::AlignRight | Qt::AlignVCenter));
}

void NormPanelTest::typedConsumptionIsStoredCanonicalAndPricesTheTask()
{
    makePanel();
    select("t1");
    ui::NormInput* box = panel_->table()->consumptionBox(QStringLiteral("N001"));
    QCOMPARE(box->text(), QStringLiteral("1,64"));
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    typeInto(box, QStringLiteral("2x0,9"));
    // The expression is worked out, 2 × 0,9, and stored with a decimal point, while the box shows
    // the result with a comma.
    QCOMPARE(storedText(taskRow(store_->hienTai()), {"haoPhiSua", "N001"}), QStringLiteral("1.8"));
    const int labour = rowOf(QStringLiteral("N001"));
    // 1,8 × 250 000.
    QCOMPARE(cell(labour - 1, ui::NormTable::ThanhTien), QStringLiteral("450.000"));
    box = panel_->table()->consumptionBox(QStringLiteral("N001"));
    QVERIFY2(box->hasFocus(), "the box keeps the focus after storing");
    QCOMPARE(box->text(), QStringLiteral("1,8"));
    QVERIFY(box->toolTip().startsWith(QStringLiteral("Mức bạn sửa; định mức là 1,64. Xóa trắng")));

    // Typing again in the same box is the same undo step.
    typeInto(panel_->table()->consumptionBox(QStringLiteral("N001")), QStringLiteral("2"));
    QCOMPARE(storedText(taskRow(store_->hienTai()), {"haoPhiSua", "N001"}), QStringLiteral("2"));
    // A single undo takes back both 1,8 and 2, and with them the whole override map.
    QVERIFY(store_->hoanTac().has_value());
    QVERIFY(!taskRow(store_->hienTai()).get("haoPhiSua").isObject());
    QCOMPARE(cell(labour - 1, ui::NormTable::ThanhTien), QStringLiteral("410.000"));
}

void NormPanelTest::clearingTheConsumptionRemovesTheOverride()
{
    std::string text(kDocument);
    const std::string task = R"("klNhap": "2")";
    // Puts the overrides into t1, the only row with this quantity text. They are in the store
    // before the panel is built, so the panel meets them as it would in an opened document.
    text.replace(text.find(task), task.size(),
                 task + R"(, "haoPhiSua": {"N001": "3", "V007": "1"})");
    store_->dat(parsed(text.c_str()));
    makePanel();
    select("t1");
    QCOMPARE(cell(rowOf(QStringLiteral("N001")) - 1, ui::NormTable::ThanhTien),
             QStringLiteral("750.000"));
    typeInto(panel_->table()->consumptionBox(QStringLiteral("N001")), QString());
    // The key itself is removed, not left with an empty text, and the override of V007 beside it
    // is untouched.
    QCOMPARE(storedText(taskRow(store_->hienTai()), {"haoPhiSua", "N001"}),
             QStringLiteral("<none>"));
    QCOMPARE(storedText(taskRow(store_->hienTai()), {"haoPhiSua", "V007"}), QStringLiteral("1"));
    QCOMPARE(cell(rowOf(QStringLiteral("N001")) - 1, ui::NormTable::ThanhTien),
             QStringLiteral("410.000"));
    // The last override gone, the map goes too.
    typeInto(panel_->table()->consumptionBox(QStringLiteral("V007")), QString());
    QVERIFY(!taskRow(store_->hienTai()).get("haoPhiSua").isObject());
    QCOMPARE(panel_->table()->consumptionBox(QStringLiteral("V007"))->toolTip(), QString());
}

void NormPanelTest::unreadableConsumptionAndEscapeStoreNothing()
{
    makePanel();
    select("t1");
    // A copy, so the later comparison covers the whole document and not just the field typed into.
    const json::Value before = store_->hienTai();
    typeInto(panel_->table()->consumptionBox(QStringLiteral("N001")), QStringLiteral("abc"));
    QVERIFY(store_->hienTai().sameAs(before));
    ui::NormInput* box = panel_->table()->consumptionBox(QStringLiteral("N001"));
    QCOMPARE(box->text(), QStringLiteral("1,64"));

    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(box->text(), QStringLiteral("1,64"));
    // Return after Escape confirms the restored text. Being the norm's own value, it must not
    // become an override.
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(store_->hienTai().sameAs(before));
}

void NormPanelTest::announcedPriceIsStoredAsTyped()
{
    makePanel();
    select("t1");
    typeInto(panel_->table()->announcedBox(QStringLiteral("N001")), QStringLiteral(" 300.000 "));
    // Only the spaces around the price are dropped. The thousands dot stays as typed, whereas
    // consumption is stored in canonical form.
    QCOMPARE(storedText(store_->hienTai(), {"giaThongBao", "N001"}), QStringLiteral("300.000"));
    const int labour = rowOf(QStringLiteral("N001"));
    // 1,64 × 300 000
    QCOMPARE(cell(labour - 1, ui::NormTable::ThanhTien), QStringLiteral("492.000"));
    QCOMPARE(cell(labour, ui::NormTable::GiaHienTai), QStringLiteral("300.000"));

    typeInto(panel_->table()->announcedBox(QStringLiteral("V001")), QStringLiteral("1600"));
    QCOMPARE(storedText(store_->hienTai(), {"giaThongBao", "V001"}), QStringLiteral("1600"));
    // The price gets its thousands dot in the display once the focus has left the box, so another
    // box is clicked before the text is read.
    QWidget* away = panel_->table()->consumptionBox(QStringLiteral("N001"));
    QTest::mouseClick(away, Qt::LeftButton);
    QTRY_VERIFY(away->hasFocus());
    QCOMPARE(panel_->table()->announcedBox(QStringLiteral("V001"))->text(),
             QStringLiteral("1.600"));

    // An emptied price stays as an empty entry, and the entered price counts again.
    typeInto(panel_->table()->announcedBox(QStringLiteral("N001")), QString());
    QCOMPARE(storedText(store_->hienTai(), {"giaThongBao", "N001"}), QString());
    QCOMPARE(cell(labour - 1, ui::NormTable::ThanhTien), QStringLiteral("410.000"));
}

void NormPanelTest::projectCoefficientChangesTheUnitCost()
{
    makePanel();
    select("t1");
    ui::NormInput* labour = panel_->coefficients()->box(1);
    QCOMPARE(labour->text(), QStringLiteral("1"));
    typeInto(labour, QStringLiteral("1,1"));
    // Kept with the comma as typed, unlike a consumption value, which is stored with a point.
    QCOMPARE(storedText(store_->hienTai(), {"heSoDinhMuc", "nc"}), QStringLiteral("1,1"));
    QCOMPARE(storedText(store_->hienTai(), {"heSoDinhMuc", "vl"}), QStringLiteral("1"));
    // 1,1 × 410 000.
    QCOMPARE(cell(rowOf(QStringLiteral("N001")) - 1, ui::NormTable::ThanhTien),
             QStringLiteral("451.000"));
    typeInto(panel_->coefficients()->box(1), QStringLiteral("1,2"));
    QVERIFY(store_->hoanTac().has_value());
    // One undo goes past both 1,2 and 1,1 to the value of the document, as the two entries in the
    // same box form one step.
    QCOMPARE(storedText(store_->hienTai(), {"heSoDinhMuc", "nc"}), QStringLiteral("1"));
    QCOMPARE(panel_->coefficients()->box(1)->stored(), QStringLiteral("1"));
}

void NormPanelTest::hiddenPanelCatchesUpWhenShown()
{
    makePanel();
    select("t1");
    panel_->hide();  // F3
    // Changes the document behind the hidden panel's back. The current value is const, so a new
    // document is built from it with the price added.
    store_->doi([](const json::Value& current) {
        return json::Value(
            current.asObject()->set("giaThongBao", json::Object{{"N001", json::Value("300.000")}}));
    });
    // Selected while still hidden, so it is show() that has to bring the table up to the new
    // price: 1,64 × 300 000 = 492 000.
    select("t1");
    panel_->show();
    QCOMPARE(cell(rowOf(QStringLiteral("N001")) - 1, ui::NormTable::ThanhTien),
             QStringLiteral("492.000"));
    QCOMPARE(panel_->table()->announcedBox(QStringLiteral("N001"))->text(),
             QStringLiteral("300.000"));
}

void NormPanelTest::pictureOfThePanel()
{
    makePanel();
    panel_->setPanelHeight(430);
    select("t1");
    typeInto(panel_->table()->consumptionBox(QStringLiteral("N001")), QStringLiteral("1,8"));
    const QImage lightPicture = panel_->grab().toImage();
    velor::test::savePicture(lightPicture, QStringLiteral("norm_panel.png"));
    select("t3");
    velor::test::savePicture(panel_->grab(), QStringLiteral("norm_panel_provisional.png"));

    ui::CaiDat dark;
    dark.chuDe = QStringLiteral("toi");
    dark.hieuUng = false;
    // The theme belongs to the whole application, not to this panel, which is why the light one is
    // put back at the end.
    ui::applyTheme(*qApp, dark);
    select("t1");
    const QImage darkPicture = panel_->grab().toImage();
    velor::test::savePicture(darkPicture, QStringLiteral("norm_panel_dark.png"));
    // The panel's own background, below the coefficients, follows the theme.
    const QPoint besideTable(lightPicture.width() - 20, lightPicture.height() - 20);
    // Lightness runs from 0 to 255, so a gap of more than 100 cannot come from a small shift in
    // shade. The same point serves both pictures because the panel keeps its size between them.
    QVERIFY(darkPicture.pixelColor(besideTable).lightness() + 100 <
            lightPicture.pixelColor(besideTable).lightness());
    ui::CaiDat light;
    light.hieuUng = false;
    ui::applyTheme(*qApp, light);
}

// Supplies main() with a QApplication and runs the private slots as tests. Since the class with
// Q_OBJECT is defined in a .cpp file, its generated moc code has to be included below.
QTEST_MAIN(NormPanelTest)
#include "norm_panel_test.moc"
