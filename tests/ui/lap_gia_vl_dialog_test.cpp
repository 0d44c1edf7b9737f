// "Lắp giá vật liệu" in the window, opened from the material summary's bar and used with keys and
// clicks sent to the window: the table and area, a sure match, a line taken in the chooser with
// its factor typed, a typed price, the apply as one undoable change with the choices remembered
// on this machine, a cancel that changes nothing, and the table read off the interface thread.

#include <condition_variable>
#include <memory>
#include <mutex>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "core/document/json.h"
#include "core/prices/nguon_gia.h"
#include "fake_host.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/prices/vat_lieu_fixture.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cost_sheet_view.h"
#include "ui/lap_gia_vl_dialog.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// One task of each material: stone and sand in m³, steel and paint in kg, tiles per piece.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"DA": ["VL", "Đá 1x2", "m3"], "THEP": ["VL", "Thép tròn D10", "kg"],
            "SON": ["VL", "Sơn chống thấm", "kg"], "GACH": ["VL", "Gạch ốp lát", "viên"]},
  "ma": [
    ["AF.11111", "Bê tông", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["DA", "0.9"], ["THEP", "10"]], 1],
    ["AK.11111", "Sơn, ốp", "1 m²", "PL2", "CHƯƠNG X", "", 300, [["SON", "0.3"], ["GACH", "20"]], 1]
  ]
})json";

// The estimate has one task for each norm, so four materials need prices: DA and THEP from the
// first, SON and GACH from the second. Only DA and THEP already have one, written with a dot for
// thousands, which gives the dialog something to compare with.
QString document()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","diaDiem":"Thanh Hóa",)"
        R"("gia":{"DA":"300.000","THEP":"14.000"},"hangMuc":[{"id":"hm1","ten":"Móng",)"
        R"("dong":[{"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông","klNhap":"1"},)"
        R"({"id":"t2","loai":"congtac","ma":"AK.11111","ten":"Sơn","klNhap":"1"}]}]})");
}

// A list with a single material table for Thanh Hóa. Its tep is relative to /du-lieu/bang-gia/,
// where files() serves the table, and HeldTable recognises the file by the same relative name.
constexpr const char* kCatalogue =
    R"({"dinhDang":"ky-gia/1","capNhat":"2026-12-01T00:00:00Z","ky":[{"ma":"thanh-hoa/vat-lieu/2026-07",)"
    R"("maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","loai":"vat-lieu","ky":"2026-07",)"
    R"("vanBan":"1234/CB-SXD","ngay":"2026-07-15","tep":"th/vl-2026-07.json",)"
    R"("sha256":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","soDong":8}]})";

// The built-in data for these tests: norms, price list and one material table taken from the
// shared fixture. Any other path gives nullopt.
ui::DataFiles files()
{
    return [](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kNormsFile)) {
            return QByteArray(kNorms);
        }
        if (path == QLatin1String("/du-lieu/bang-gia/danh-sach.json")) {
            return QByteArray(kCatalogue);
        }
        if (path == QLatin1String("/du-lieu/bang-gia/th/vl-2026-07.json")) {
            return QByteArray(vat_lieu_fixture::kTable);
        }
        return std::nullopt;
    };
}

// Clicks the box first because keys are sent to the window and go to whichever widget has the
// focus. Text already in the box is not cleared.
void typeInto(QWidget* box, const QString& text)
{
    test::clickThroughWindow(box);
    QVERIFY(box->hasFocus());
    test::typeInto(test::windowOf(box), text);
}

// Prices in the document are plain digits, such as "350000", while the dialog shows "350.000".
std::string published(const json::Value& duAn, const char* code)
{
    return std::string(duAn.get("giaThongBao").get(code).stringOr());
}

}  // namespace

// The program's price files, the material table's file held back until the test lets it through.
class HeldTable final : public NguonGia {
public:
    explicit HeldTable(std::shared_ptr<const NguonGia> real) : real_(std::move(real)) {}

    // Runs on the thread that reads the table and blocks there, for this one file only. asked_ is
    // set before the wait, so the test can tell that the reader has arrived. The lock is released
    // before the real read.
    Result<std::string> docNhung(std::string_view tep) const override
    {
        if (tep == "th/vl-2026-07.json") {
            std::unique_lock lock(mutex_);
            asked_ = true;
            // The condition makes the wait ignore stray wake-ups, and return at once if
            // letThrough() was called earlier.
            opened_.wait(lock, [this] { return open_; });
        }
        return real_->docNhung(tep);
    }
    Result<std::optional<std::string>> docKho(std::string_view tep) const override
    {
        return real_->docKho(tep);
    }
    // Opens the gate for good. The flag is changed under the mutex, so a reader about to wait
    // cannot miss it. A second call changes nothing, which lets the test call it and its scope
    // guard call it again.
    void letThrough()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    bool asked() const
    {
        const std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    std::shared_ptr<const NguonGia> real_;
    // Mutable because docNhung() is const in the interface and still has to lock, wait and note
    // that it was asked.
    mutable std::mutex mutex_;
    mutable std::condition_variable opened_;
    mutable bool asked_ = false;
    bool open_ = false;
};

// Collects the texts the notice area holds now, leaving out empty labels, so a test can compare
// the whole notice at once.
QStringList noticeTexts(const ui::LapGiaVatLieuDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.thongBao()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

class LapGiaVatLieuDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    // Every test starts from empty storage, so choices remembered by one cannot turn into sure
    // matches in another.
    void init()
    {
        test::TestFolders::clearStorage();
        window_ = test::openWindowWith(host_, document(), files());
        QVERIFY(window_ != nullptr);
    }

    void cleanup() { window_.reset(); }

    // The whole path of a user: choose an area, take a near line, type a factor and a price,
    // apply, undo, and open again. The four materials cover four cases: DA matched by area, THEP
    // matched at once, SON picked by hand, GACH priced by hand.
    void matchTypeAndApplyAsOneChange()
    {
        ui::LapGiaVatLieuDialog* dialog = openDialog();
        QVERIFY(dialog != nullptr);
        // The address names no area: all areas, the options row open by itself.
        QCOMPARE(dialog->phuDe()->text(),
                 QStringLiteral("Thanh Hóa, kỳ 07/2026, tất cả khu vực. "));
        QCOMPARE(dialog->nutDoi()->text(), QStringLiteral("Thu gọn"));
        QVERIFY(dialog->chonKhuVuc()->isVisible());
        QCOMPARE(dialog->chonBang()->currentText(),
                 QStringLiteral("Thanh Hóa, kỳ 07/2026 (1234/CB-SXD)"));

        // The city: its stone line is the sure match, 350 000 against 300 000.
        const int city = dialog->chonKhuVuc()->findText(QStringLiteral("Thành phố Thanh Hóa"));
        // Index 0 would mean the city is the first entry; it must come after another one, since
        // the dialog starts on all areas.
        QVERIFY(city > 0);
        test::clickThroughWindow(dialog->chonKhuVuc());
        QTest::qWait(20);
        auto* popup = QApplication::activePopupWidget();
        QVERIFY(popup != nullptr);
        // The list opens with the current entry marked, so one Down for each place between it and
        // the city lands on the city.
        for (int k = dialog->chonKhuVuc()->currentIndex(); k < city; ++k) {
            test::press(popup->windowHandle(), Qt::Key_Down);
        }
        test::press(popup->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(dialog->model().khuVucChon(), std::string("tp"));
        QCOMPARE(dialog->phuDe()->text(),
                 QStringLiteral("Thanh Hóa, kỳ 07/2026, Thành phố Thanh Hóa. "));
        QCOMPARE(dialog->nutDong("DA")->text(), QStringLiteral("Đá 1x2"));
        QCOMPARE(dialog->giaMoi("DA")->text(), QStringLiteral("350.000"));
        QVERIFY(dialog->dangDung("DA")->text().startsWith(QStringLiteral("Đang dùng 300.000")));
        // From 300 000 to 350 000 is 50 000 more; 50 000 / 300 000 = 16.7 %.
        QVERIFY(dialog->dangDung("DA")->text().contains(QStringLiteral("+16,7%")));
        QCOMPARE(dialog->giaMoi("THEP")->text(), QStringLiteral("15.000"));
        QCOMPARE(dialog->nutDong("SON")->text(), QStringLiteral("Có 1 giá gần giống, bấm để xem"));
        // DA and THEP have prices by now; the two still missing are SON and GACH.
        QCOMPARE(dialog->chanTrang()->text(), QStringLiteral("Còn 2 vật liệu chưa có giá"));

        // The paint's one near line, taken with Enter in the chooser's box; its packing has no
        // factor, typed then: 1 kg of paint is 1 kg of the table's.
        test::clickThroughWindow(dialog->nutDong("SON"));
        ui::ChonDongGia* chooser = dialog->boChon();
        QVERIFY(chooser != nullptr);
        QVERIFY(chooser->oTim()->hasFocus());
        QCOMPARE(chooser->danhSach()->count(), 1);
        test::press(test::windowOf(chooser), Qt::Key_Return);
        QTRY_VERIFY(dialog->boChon() == nullptr);
        QCOMPARE(dialog->nutDong("SON")->text(), QStringLiteral("Sơn chống thấm"));
        QVERIFY(dialog->oQuyDoi("SON")->isVisible());
        QVERIFY(dialog->canhBao("SON")->text().contains(QStringLiteral("Thùng 18 kg")));
        // The table prices the paint by a unit that names an 18 kg drum, and no factor can be read
        // from it. With the factor typed as 1 the table's price is taken as it stands, 95.000, and
        // the warning goes away.
        typeInto(dialog->oQuyDoi("SON"), QStringLiteral("1"));
        QCOMPARE(dialog->giaMoi("SON")->text(), QStringLiteral("95.000"));
        QVERIFY(dialog->canhBao("SON")->isHidden());

        // Tiles are not in the table: a typed price, marked while it is no number.
        QCOMPARE(dialog->nutDong("GACH")->text(), QStringLiteral("Không có trong bảng giá"));
        typeInto(dialog->oGia("GACH"), QStringLiteral("abc"));
        // One price that is not a number is enough to block applying for the whole dialog, not
        // just for its row.
        QVERIFY(!dialog->nutLapGia()->isEnabled());
        QVERIFY(dialog->oGia("GACH")->property("sai").toBool());
        // One Backspace for each letter of "abc"; the box still has the focus, so the new price
        // can be typed straight after.
        for (int k = 0; k < 3; ++k) {
            test::press(test::windowOf(dialog), Qt::Key_Backspace);
        }
        test::typeInto(test::windowOf(dialog), QStringLiteral("1.200"));
        QVERIFY(!dialog->oGia("GACH")->property("sai").toBool());
        QCOMPARE(dialog->oGia("GACH")->text(), QStringLiteral("1.200"));
        QVERIFY(dialog->nutLapGia()->isEnabled());
        QCOMPARE(dialog->nutDong("GACH")->text(), QStringLiteral("Giá gõ tay"));
        QCOMPARE(dialog->chanTrang()->text(), QStringLiteral("Vật liệu nào cũng đã có giá"));
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("lap-gia-vl.png"));

        const json::Value before = window_->session().store().hienTai();
        test::clickThroughWindow(dialog->nutLapGia());
        QTRY_VERIFY(window_->findChild<ui::LapGiaVatLieuDialog*>() == nullptr);
        const json::Value after = window_->session().store().hienTai();
        QCOMPARE(published(after, "DA"), std::string("350000"));
        QCOMPARE(published(after, "THEP"), std::string("15000"));
        QCOMPARE(published(after, "SON"), std::string("95000"));
        QCOMPARE(published(after, "GACH"), std::string("1200"));
        // Applying also records where the prices came from: the table's name in bangGia and the
        // area's code in giaVL.khuVuc.
        QCOMPARE(std::string(after.get("bangGia").stringOr()),
                 std::string("Thanh Hóa, kỳ 07/2026"));
        QCOMPARE(std::string(json::getIn(after, {"giaVL", "khuVuc"}).stringOr()),
                 std::string("tp"));
        // This machine remembers the paint with its factor for the province.
        const std::optional<QString> stored =
            ui::readStored(QString::fromLatin1(ui::kRememberedLinesKey));
        QVERIFY(stored.has_value());
        const json::Value remembered = *json::parse(stored->toStdString()).value;
        // Remembered choices are kept by province, then by the material's name in lower case
        // joined to its unit. The factor is stored with the line, since the line alone would give
        // no price.
        QCOMPARE(
            std::string(
                json::getIn(remembered, {"thanh-hoa", "sơn chống thấm|kg", "quyDoi"}).stringOr()),
            std::string("1"));

        // One step back undoes it all.
        window_->session().store().hoanTac();
        QVERIFY(window_->session().store().hienTai().get("giaThongBao").isNull());
        QVERIFY(window_->session().store().hienTai().get("giaVL").isNull());
        QVERIFY(before.get("giaThongBao").isNull());

        // Opened again, the remembered paint line is the sure match with its factor.
        dialog = openDialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->giaMoi("SON")->text(), QStringLiteral("95.000"));
    }

    // Covers the chooser's keyboard use, its texts when nothing is found, clearing a choice, and
    // the ways to close it. No area is chosen here, so DA has two near prices and starts
    // unmatched.
    void chooserKeysEmptyTextsAndCancel()
    {
        ui::LapGiaVatLieuDialog* dialog = openDialog();
        QVERIFY(dialog != nullptr);
        // Searching words of another line; Down into the list and Up back to the box.
        test::clickThroughWindow(dialog->nutDong("DA"));
        ui::ChonDongGia* chooser = dialog->boChon();
        QVERIFY(chooser != nullptr);
        QVERIFY(chooser->width() >= 420);
        // The chooser has to stay inside the dialog with at least 8 pixels to spare on the right,
        // while being wide enough for its lines.
        QVERIFY(chooser->geometry().right() <= dialog->width() - 8);
        QVERIFY(chooser->nutBoChon()->isHidden());  // two prices: nothing matched yet
        test::typeInto(test::windowOf(chooser), QStringLiteral("xyzw"));
        QVERIFY(chooser->danhSach()->isHidden());
        QCOMPARE(chooser->trong()->text(), QStringLiteral("Không tìm thấy, thử từ ngắn hơn."));
        // Four Backspaces for the four letters of "xyzw".
        for (int k = 0; k < 4; ++k) {
            test::press(test::windowOf(chooser), Qt::Key_Backspace);
        }
        test::typeInto(test::windowOf(chooser), QStringLiteral("da"));
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("chon-dong.png"));
        // Added to what is there, the search reads "da 2x4". Words without diacritics find "Đá
        // 2x4", and that leaves one line.
        test::typeInto(test::windowOf(chooser), QStringLiteral(" 2x4"));
        QCOMPARE(chooser->danhSach()->count(), 1);
        test::press(test::windowOf(chooser), Qt::Key_Down);
        QVERIFY(chooser->danhSach()->hasFocus());
        test::press(test::windowOf(chooser), Qt::Key_Up);
        QVERIFY(chooser->oTim()->hasFocus());
        test::press(test::windowOf(chooser), Qt::Key_Down);
        // Return takes the line marked in the list, while in the first test it was pressed in the
        // search box; both ways must work.
        test::press(test::windowOf(chooser), Qt::Key_Return);
        QTRY_VERIFY(dialog->boChon() == nullptr);
        QCOMPARE(dialog->nutDong("DA")->text(), QStringLiteral("Đá 2x4"));
        QCOMPARE(dialog->giaMoi("DA")->text(), QStringLiteral("300.000"));

        // "Bỏ chọn" now offered; clearing gives the near lines back.
        test::clickThroughWindow(dialog->nutDong("DA"));
        chooser = dialog->boChon();
        QVERIFY(chooser != nullptr);
        QVERIFY(chooser->nutBoChon()->isVisible());
        test::clickThroughWindow(chooser->nutBoChon());
        QTRY_VERIFY(dialog->boChon() == nullptr);
        QCOMPARE(dialog->nutDong("DA")->text(), QStringLiteral("Chọn 1 trong 2 giá"));

        // A press outside closes the chooser; Escape in it closes only the chooser.
        test::clickThroughWindow(dialog->nutDong("GACH"));
        QVERIFY(dialog->boChon() != nullptr);
        QCOMPARE(dialog->boChon()->trong()->text(),
                 QStringLiteral("Bảng giá không có dòng nào gần tên này. Gõ từ khác để tìm."));
        // The footer is only a place to press outside the chooser; nothing there reacts to the
        // click.
        test::clickThroughWindow(dialog->chanTrang());
        QTRY_VERIFY(dialog->boChon() == nullptr);
        test::clickThroughWindow(dialog->nutDong("GACH"));
        QVERIFY(dialog->boChon() != nullptr);
        // Escape must be used up by the chooser. If it went on to the dialog, the dialog would
        // close too, which the check after the next line rules out.
        test::press(test::windowOf(dialog), Qt::Key_Escape);
        QTRY_VERIFY(dialog->boChon() == nullptr);
        QVERIFY(window_->findChild<ui::LapGiaVatLieuDialog*>() != nullptr);

        // "Hủy" leaves the document as it was.
        const json::Value before = window_->session().store().hienTai();
        // A price is typed first so that there is something to throw away; cancelling an untouched
        // dialog would prove little.
        typeInto(dialog->oGia("GACH"), QStringLiteral("5"));
        QPushButton* cancel = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Hủy")) {
                cancel = button;
            }
        }
        QVERIFY(cancel != nullptr);
        test::clickThroughWindow(cancel);
        QTRY_VERIFY(window_->findChild<ui::LapGiaVatLieuDialog*>() == nullptr);
        // Compares identity, not content: cancelling must leave the very same document value in
        // place, so a change that writes back equal data would fail here too.
        QVERIFY(window_->session().store().hienTai().identity() == before.identity());
    }

    // Holds the table's file back to look at the dialog half way through loading, then lets it go
    // and checks that the rows fill in. Were the file read on the interface thread, opening the
    // dialog would block and the first checks would not be reached.
    void tableReadOffTheInterfaceThread()
    {
        // Wraps the program's present source, so everything except the held file is read as usual.
        auto held = std::make_shared<HeldTable>(nguonGiaChuongTrinh());
        datNguonGiaChuongTrinh(held);
        // Never leaves the window's pool waiting, whatever fails below.
        const auto release = qScopeGuard([held] { held->letThrough(); });

        // Must not wait for the table here: the gate is still closed, so the wait would run out
        // and return null.
        ui::LapGiaVatLieuDialog* dialog = openDialog(false);
        QVERIFY(dialog != nullptr);
        // The window answers while the table is read: the dialog says so, and offers nothing yet.
        QTRY_VERIFY(held->asked());
        QTest::qWait(20);
        QVERIFY(dialog->model().dangDoc());
        QCOMPARE(noticeTexts(*dialog), QStringList{QStringLiteral("Đang mở bảng giá…")});
        QVERIFY(dialog->thongBao()->isVisible());
        QVERIFY(!dialog->nutLapGia()->isEnabled());
        QVERIFY(dialog->chanTrang()->text().isEmpty());
        // Rows exist only once the table is read, so asking for one gives null for now.
        QVERIFY(dialog->nutDong("DA") == nullptr);
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("dang-mo-bang-gia.png"));

        held->letThrough();
        QTRY_VERIFY(!dialog->model().dangDoc());
        QVERIFY(!noticeTexts(*dialog).contains(QStringLiteral("Đang mở bảng giá…")));
        QVERIFY(dialog->nutDong("DA") != nullptr);
        QCOMPARE(dialog->nutDong("DA")->text(), QStringLiteral("Chọn 1 trong 2 giá"));
        QCOMPARE(dialog->giaMoi("THEP")->text(), QStringLiteral("15.000"));
        QVERIFY(!dialog->chanTrang()->text().isEmpty());
        QVERIFY(dialog->nutLapGia()->isEnabled());
    }

private:
    // Opened from the material summary's bar; by default once its table is read.
    ui::LapGiaVatLieuDialog* openDialog(bool waitForTable = true)
    {
        // Goes the way a user does: selects the material sheet, then clicks the button in its bar.
        // Gives null when the view or the button is missing, so the caller's QVERIFY stops the
        // test there.
        window_->selectSheet(QStringLiteral("vat-lieu"));
        auto* view = qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
        if (view == nullptr || view->nutThanh(QStringLiteral("Lắp giá vật liệu")) == nullptr) {
            return nullptr;
        }
        test::clickThroughWindow(view->nutThanh(QStringLiteral("Lắp giá vật liệu")));
        QTest::qWait(10);
        auto* dialog = window_->findChild<ui::LapGiaVatLieuDialog*>();
        // A table that is still loading when the wait runs out is reported as null as well, so a
        // test never works on a half-filled dialog.
        if (dialog != nullptr && waitForTable &&
            !QTest::qWaitFor([dialog] { return !dialog->model().dangDoc(); })) {
            return nullptr;
        }
        return dialog;
    }

    test::TestFolders folders_;
    // Shared by all tests of the class; only the window is made anew each time. Declared before
    // window_, so it outlives it.
    FakeHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

QTEST_MAIN(LapGiaVatLieuDialogTest)
#include "lap_gia_vl_dialog_test.moc"
