// The wage sheet in the window, driven through the window as a user does: the document choice
// over the carried Thanh Hóa wage document, the location picker typed in Vietnamese (diacritics
// and the "xã"/"phường" prefixes ignored, at most 15 suggestions, the keys, a click outside), the
// suggestion from the site address, the region badge, "Chọn khu vực" and "Xã, phường khác" when
// the province has no commune list, "Xem thay đổi" for a downloaded version, the option bar's
// coefficient and rounding, a row's own coefficient typed into its cell, and "Áp dụng" as one
// undo step. Expected wages are read from the carried document by hand: region III, nhóm 1
// 252 000, nhóm 2 267 000.

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <string_view>

#include "core/document/json.h"
#include "print_fixture.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/apply_button.h"
#include "ui/data_files.h"
#include "ui/dialog_frame.h"
#include "ui/document_store.h"
#include "ui/local_storage.h"
#include "ui/location_picker.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"
#include "ui/wage_sheet_view.h"

using namespace velor;

namespace {

// One norm line uses both labour codes, N01 of nhóm 1 and N02 of nhóm 2, so a single task in the
// document puts two rows on the wage sheet.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"N01": ["NC", "Nhân công bậc 3,0/7 - nhóm 1", "công"],
            "N02": ["NC", "Nhân công bậc 3,5/7 - nhóm 2", "công"]},
  "ma": [
    ["AB.11111", "Đào móng", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["N01", "0.2"], ["N02", "0.5"]], 1]
  ]
})json";

// The prices 240.000 and 250.000 differ from the region III wages, so choosing a commune there
// changes both codes. The address supplies the suggested commune. The text "gia": must stay unique
// here, because the downloaded-version test replaces it to insert a wage record in front.
const QString kDocument = QStringLiteral(
    R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A",)"
    R"("diaDiem":"Thôn Tân Hòa, xã Hà Trung, tỉnh Thanh Hóa",)"
    R"("gia":{"N01":"240.000","N02":"250.000"},"hangMuc":[{"id":"hm1","ten":"Móng","dong":[)"
    R"({"id":"t1","loai":"congtac","ma":"AB.11111","ten":"Đào móng","donVi":"m3","klNhap":"2"}]}]})");

// Compared with the sha256 that applying writes into the wage record, and written into a document
// to tie it to the carried version. It has to follow any change to the carried wage file.
constexpr std::string_view kCarriedSha =
    "302cd26d61b7ce1efdc9427847a0b40c56e74ee169644ad210fffe486214446f";

// The length is passed along because a string_view need not end in a zero byte; an empty view
// gives an empty string.
QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Rows from top to bottom. Callers read the first with value(0), which gives an empty string for
// an empty list, so a missing suggestion fails the comparison instead of stopping the program.
QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k) {
        out << list->item(k)->text();
    }
    return out;
}

}  // namespace

// Each test opens its own window through open(), then sends mouse and key events to that window
// and reads the result from the widgets and the document store. Pending settings (caiDatLuong) and
// the document (hienTai) are checked separately, since choices on the sheet reach the document
// only with "Áp dụng".
class WageSheetViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    // No window is opened here: the tests need different documents, commune lists and store
    // folders, which they hand to open(). Storage has to be cleared before that, so nothing kept
    // by an earlier test shows up in the new window.
    void init() { test::TestFolders::clearStorage(); }

    // Qt Test runs this after a failed test too, so no window is left over when the next test
    // clears the storage.
    void cleanup() { window_.reset(); }

    void thePickerTypedInVietnameseChoosesACommune()
    {
        QVERIFY(open(kDocument));
        QCOMPARE(view()->thongTu()->currentText(), QStringLiteral("37/2026/TT-BXD"));
        QCOMPARE(view()->tinh()->currentText(), QStringLiteral("Thanh Hóa"));
        QCOMPARE(view()->vanBan()->currentText(),
                 QStringLiteral("5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa"));
        // No store folder was given to open(), so there is no newer version to offer.
        QVERIFY(!view()->xemThayDoi()->isVisible());
        QVERIFY(!view()->loi()->isVisible());
        QCOMPARE(view()->huyHieu()->text(), QStringLiteral("Khu vực tự xác định"));
        QVERIFY(view()->goiY()->isVisible());
        QCOMPARE(view()->goiY()->text(), QStringLiteral("Gợi ý: Xã Hà Trung"));
        QCOMPARE(view()->goiY()->toolTip(),
                 QStringLiteral("Theo địa điểm ghi ở Thông tin công trình"));
        QVERIFY(!view()->chonVung()->isVisible());  // the province lists its communes
        // The button is off until there are pending settings, waits (Cho) once a commune or region
        // is chosen, and is done (Xong) after applying.
        QCOMPARE(view()->apDung()->trangThai(), NutApDung::Tat);
        QVERIFY(!view()->apDung()->isEnabled());
        QCOMPARE(view()->trangThai()->text(), QStringLiteral("Chưa chọn khu vực"));
        QCOMPARE(view()->heSoChung()->text(), QStringLiteral("1"));
        QCOMPARE(view()->lamTron()->currentText(), QStringLiteral("đến đồng"));

        ui::LocationPicker* picker = view()->chonXa();
        QLineEdit* box = picker->oChu();
        QCOMPARE(box->placeholderText(),
                 QStringLiteral("Gõ tên hoặc bấm mũi tên để chọn xã, phường"));
        QCOMPARE(picker->nutMo()->toolTip(), QStringLiteral("Mở danh sách xã, phường"));
        click(box);
        // Keys are sent to the window, which passes them to the focused widget, so all the typing
        // below depends on the box having focus.
        QVERIFY(box->hasFocus());

        // Without diacritics, behind "phuong": the ward; Escape closes without choosing.
        test::typeInto(windowOf(), QStringLiteral("phuong hac"));
        QVERIFY(picker->moDanhSach());
        QCOMPARE(items(picker->danhSach()).value(0), QStringLiteral("Phường Hạc Thành"));
        test::press(windowOf(), Qt::Key_Escape);
        QVERIFY(!picker->moDanhSach());
        // Typing and closing the list leave no pending settings behind; only taking a suggestion
        // creates them.
        QVERIFY(!store().trangThai().caiDatLuong().has_value());

        // One letter: at most 15 suggestions; nothing matching: the one line saying so, and Enter
        // takes nothing.
        clearBox();
        test::typeInto(windowOf(), QStringLiteral("h"));
        // The province has more than 15 communes, checked further down, so exactly 15 rows shows
        // the limit at work.
        QCOMPARE(picker->danhSach()->count(), 15);
        clearBox();
        test::typeInto(windowOf(), QStringLiteral("zzq"));
        // Comparing the whole list also proves that the message is the only row.
        QCOMPARE(
            items(picker->danhSach()),
            QStringList{QStringLiteral("Không tìm thấy xã, phường này trong danh sách của tỉnh.")});
        test::press(windowOf(), Qt::Key_Return);
        QVERIFY(!store().trangThai().caiDatLuong().has_value());

        // With diacritics and the "xã" prefix; Down and Up move, Enter takes the highlighted one.
        clearBox();
        test::typeInto(windowOf(), QStringLiteral("xã Hà Tr"));
        QVERIFY(picker->moDanhSach());
        QCOMPARE(items(picker->danhSach()).value(0), QStringLiteral("Xã Hà Trung"));
        test::savePicture(window_->grab().toImage(), QStringLiteral("luong-nc-goi-y.png"));
        const int shown = picker->danhSach()->count();
        test::press(windowOf(), Qt::Key_Down);
        // The first row is already highlighted when the list opens, so Down goes to row 1; with a
        // single suggestion there is nowhere to go and row 0 stays.
        QCOMPARE(picker->danhSach()->currentRow(), shown > 1 ? 1 : 0);
        test::press(windowOf(), Qt::Key_Up);
        QCOMPARE(picker->danhSach()->currentRow(), 0);
        test::press(windowOf(), Qt::Key_Return);
        QVERIFY(!picker->moDanhSach());
        const std::optional<json::Value>& pending = store().trangThai().caiDatLuong();
        QVERIFY(pending.has_value());
        // The region was never chosen by hand: it follows from the commune. The pending settings
        // keep the wage region "III", while the badge also shows the document's own numbering,
        // "Khu vực 2".
        QCOMPARE(text(pending->get("maVung").stringOr()), QStringLiteral("III"));
        QCOMPARE(text(pending->get("diaBan").stringOr()), QStringLiteral("Hà Trung"));
        QCOMPARE(box->text(), QStringLiteral("Hà Trung"));
        QCOMPARE(view()->huyHieu()->text(), QStringLiteral("Khu vực 2 · Vùng III"));
        QVERIFY(
            view()->huyHieu()->toolTip().startsWith(QStringLiteral("Các xã Hà Trung, Hà Long")));
        QVERIFY(!view()->goiY()->isVisible());
        QCOMPARE(view()->apDung()->trangThai(), NutApDung::Cho);
        QCOMPARE(view()->trangThai()->text(), QStringLiteral("2 nhân công sẽ đổi giá (tô cam)"));
        // Only the pending settings changed: the document has no wage record yet.
        QVERIFY(store().hienTai().get("luongNC").isNull());
        // The sheet already shows the pending wage: nhóm 2 in region III with coefficient 1 and
        // rounding to the đồng, in place of the document's 250.000.
        QCOMPARE(unitWage("N02"), QStringLiteral("267.000"));

        // An emptied box lists every commune; so does the drop-down button; a click outside
        // closes the list.
        clearBox();
        QVERIFY(picker->moDanhSach());
        // The expected count comes from the picker's own data rather than a fixed number. It must
        // exceed 15, or a full list could not be told from a limited one.
        const int all = static_cast<int>(picker->ds()->goiY.ds().size());
        QVERIFY(all > 15);
        QCOMPARE(picker->danhSach()->count(), all);
        test::press(windowOf(), Qt::Key_Escape);
        QVERIFY(!picker->moDanhSach());
        QTest::mouseClick(windowOf(), Qt::LeftButton, {}, at(picker->nutMo()));
        QVERIFY(picker->moDanhSach());
        QCOMPARE(picker->danhSach()->count(), all);
        // The status label serves as a neutral place outside both the box and its list.
        QTest::mouseClick(windowOf(), Qt::LeftButton, {}, at(view()->trangThai()));
        QVERIFY(!picker->moDanhSach());
        test::savePicture(window_->grab().toImage(), QStringLiteral("luong-nc-chon-xa.png"));
    }

    void optionsAndACodeCoefficientThenApplyAsOneUndoStep()
    {
        QVERIFY(open(kDocument));
        // Clicking the suggestion chooses the commune directly, with the same region as picking it
        // from the list, so this test needs no typing in the picker.
        QTest::mouseClick(windowOf(), Qt::LeftButton, {}, at(view()->goiY()));
        QCOMPARE(view()->huyHieu()->text(), QStringLiteral("Khu vực 2 · Vùng III"));

        // "Làm tròn" by the keyboard: three steps down is "đến nghìn đồng".
        view()->lamTron()->setFocus(Qt::TabFocusReason);
        for (int k = 0; k < 3; ++k) {
            test::press(windowOf(), Qt::Key_Down);
        }
        QCOMPARE(view()->lamTron()->currentText(), QStringLiteral("đến nghìn đồng"));
        // The setting is stored as a power of ten: -3 rounds to 10³, so 264 600 becomes 265 000.
        QCOMPARE(store().trangThai().caiDatLuong()->get("lamTron").numberOr(0), -3);

        // "Hệ số chung" typed: a refused text puts the settings back.
        click(view()->heSoChung());
        // Selecting everything first makes the typed text replace the old coefficient instead of
        // being added to it.
        test::press(windowOf(), Qt::Key_A, Qt::ControlModifier);
        test::typeInto(windowOf(), QStringLiteral("abc"));
        test::press(windowOf(), Qt::Key_Return);
        QCOMPARE(view()->heSoChung()->text(), QStringLiteral("1"));
        // There is no second click: the box has to keep the focus after Return for these keys to
        // reach it.
        test::press(windowOf(), Qt::Key_A, Qt::ControlModifier);
        test::typeInto(windowOf(), QStringLiteral("1,05"));
        test::press(windowOf(), Qt::Key_Return);
        // The coefficient is kept as the text typed, decimal comma included, not as a number.
        QCOMPARE(text(store().trangThai().caiDatLuong()->get("heSo").stringOr()),
                 QStringLiteral("1,05"));
        // 252 000 × 1,05 = 264 600 and 267 000 × 1,05 = 280 350, to thousands.
        QCOMPARE(unitWage("N01"), QStringLiteral("265.000"));
        QCOMPARE(unitWage("N02"), QStringLiteral("280.000"));

        // The row's own coefficient typed into its cell: 1,1 × 1,05 = 1,155; 267 000 × 1,155 =
        // 308 385, to thousands.
        const auto factor = test::findCell(view()->luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.sua() == "lg.N02.heSo";
        });
        QVERIFY(factor);
        view()->luoi()->chonO(factor->row, factor->column);
        // Choosing the cell is not enough for typing: the key events go to the focused widget, so
        // the inner table must take the focus from the coefficient box.
        view()->luoi()->bang()->setFocus(Qt::MouseFocusReason);
        test::typeInto(windowOf(), QStringLiteral("1,1"));
        test::press(windowOf(), Qt::Key_Return);
        // The edit may reach the store only after further events, hence the retry. A row's
        // coefficient is filed under its code in heSoMa and multiplies the common heSo; it does
        // not replace it.
        QTRY_COMPARE(
            text(json::getIn(*store().trangThai().caiDatLuong(), {"heSoMa", "N02"}).stringOr()),
            QStringLiteral("1,1"));
        QCOMPARE(unitWage("N02"), QStringLiteral("308.000"));
        // Even after the cell edit only the pending settings have changed, so the record can first
        // appear with the apply below.
        QVERIFY(store().hienTai().get("luongNC").isNull());

        // "In bảng" prints the shown page, with the pending wages, on the chosen printer at once.
        QSignalSpy printed(view(), &ui::WageSheetView::printShown);
        QCOMPARE(view()->inBang()->toolTip(),
                 QStringLiteral("In bảng đang hiện ra máy in đã chọn ở hộp In (Ctrl+P)"));
        // The printer is set up just before the click, as the button prints without asking for
        // one.
        host_.printers = {{QStringLiteral("Văn phòng"), true}};
        click(view()->inBang());
        QCOMPARE(printed.count(), 1);
        // The signal carries the sheet itself, so the page can be examined cell by cell apart from
        // what the host receives.
        const auto sheet = printed.at(0).at(0).value<output::SheetInPtr>();
        QVERIFY(sheet && sheet->trang);
        QCOMPARE(QString::fromStdString(sheet->khoa), QStringLiteral("luong-nc"));
        bool pendingWageShown = false;
        for (std::size_t r = 0; r < sheet->trang->hien.soDong(); ++r) {
            for (const sheets::O& cell : sheet->trang->hien.row(r).o) {
                // Key and text must match in the same cell: 308.000 under "luong.N02" is the
                // pending wage, which the document does not hold yet.
                pendingWageShown =
                    pendingWageShown || (cell.khoa == "luong.N02" && cell.gt == "308.000");
            }
        }
        QVERIFY(pendingWageShown);
        // The order can reach the host after the click has returned, so the count is polled.
        QTRY_COMPARE(host_.orders, 1);
        QCOMPARE(host_.lastOrder->may, QStringLiteral("Văn phòng"));
        QCOMPARE(host_.printedPages.size(), std::size_t{1});
        // The result over the window, closed with Escape.
        QPointer<ui::DialogFrame> result;
        // The dialog is looked up again on each try because it may open later than the order. The
        // QPointer turns null if closing deletes the dialog, so the check after Escape accepts
        // either a deleted or a hidden one.
        QTRY_VERIFY((result = window_->findChild<ui::DialogFrame*>()) != nullptr &&
                    result->isVisible());
        QCOMPARE(result->box()->accessibleName(), QStringLiteral("Đã gửi tới máy in"));
        test::press(windowOf(), Qt::Key_Escape);
        QTRY_VERIFY(result.isNull() || !result->isVisible());

        // Nothing can be undone yet: the commune, the rounding and both coefficients were set
        // without adding undo steps.
        QVERIFY(!store().coTheHoanTac());
        QTest::mouseClick(windowOf(), Qt::LeftButton, {}, at(view()->apDung()));
        const json::Value& applied = store().hienTai();
        // The published price is stored as plain digits, "308000"; the dots seen on the sheet
        // belong to its display.
        QCOMPARE(text(json::getIn(applied, {"giaThongBao", "N02"}).stringOr()),
                 QStringLiteral("308000"));
        QCOMPARE(text(json::getIn(applied, {"giaThongBao", "N01"}).stringOr()),
                 QStringLiteral("265000"));
        // The record keeps the choices behind the prices: region, coefficient, rounding and the
        // hash of the wage document used.
        const json::Value& record = applied.get("luongNC");
        QCOMPARE(text(record.get("maVung").stringOr()), QStringLiteral("III"));
        QCOMPARE(text(record.get("heSo").stringOr()), QStringLiteral("1,05"));
        QCOMPARE(record.get("lamTron").numberOr(0), -3);
        QCOMPARE(text(record.get("sha256").stringOr()), text(kCarriedSha));
        QCOMPARE(view()->apDung()->trangThai(), NutApDung::Xong);
        QCOMPARE(view()->apDung()->toolTip(), QStringLiteral("Đã áp dụng"));
        QCOMPARE(view()->trangThai()->text(),
                 QStringLiteral("2 giá nhân công lấy từ bảng lương (chữ xanh)"));
        test::savePicture(window_->grab().toImage(), QStringLiteral("luong-nc-da-ap.png"));
        // In a small window with the large letters the status goes on in a second line instead
        // of being cut under "Hệ số chung".
        {
            ui::CaiDat large;
            large.coChu = QStringLiteral("lon");
            window_->applySettings(large);
            window_->resize(1024, 700);
            const QLabel* status = view()->trangThai();
            // A wrapped label is whole when it is as high as its text needs at the present width;
            // an unwrapped one when it is as wide as its size hint. Checking the width alone would
            // reject a label that has correctly gone on to a second line.
            const auto whole = [status] {
                return status->wordWrap()
                           ? status->height() >= status->heightForWidth(status->width())
                           : status->width() >= status->sizeHint().width();
            };
            // The new layout follows the settings and the resize through later events, so the
            // label is measured until it fits; on failure the message gives both widths.
            QTRY_VERIFY2(whole(), qPrintable(QStringLiteral("%1 px for %2 px")
                                                 .arg(status->width())
                                                 .arg(status->sizeHint().width())));
            test::savePicture(window_->grab().toImage(), QStringLiteral("luong-nc-hep.png"));
            // The default settings return here, so the undo checks below do not run with the large
            // letters.
            window_->applySettings(ui::CaiDat{});
        }

        // One undo step takes the whole apply back; the settings stay chosen, so the button waits.
        QVERIFY(store().hoanTac().has_value());
        // With one undo made and none left, both prices and the wage record must have been written
        // as a single step.
        QVERIFY(!store().coTheHoanTac());
        QVERIFY(store().hienTai().get("luongNC").isNull());
        QCOMPARE(view()->apDung()->trangThai(), NutApDung::Cho);
        // The shown wage comes from the pending settings, which undo leaves alone, so it stays at
        // 308.000 although the document has lost its published prices.
        QCOMPARE(unitWage("N02"), QStringLiteral("308.000"));
    }

    void withoutACommuneListTheRegionIsChosenAndAnOtherCommuneTyped()
    {
        // Hiding the commune list leaves the wage document in place, so the regions are still
        // known but no commune can be matched to one.
        QVERIFY(open(kDocument, /*communeList=*/false));
        QComboBox* regions = view()->chonVung();
        QVERIFY(regions->isVisible());
        // The "Chưa chọn" entry and the three regions II, III and IV.
        QCOMPARE(regions->count(), 4);
        QCOMPARE(regions->itemText(0), QStringLiteral("Chưa chọn"));
        QCOMPARE(regions->currentIndex(), 0);
        QCOMPARE(view()->huyHieu()->text(), QStringLiteral("Chưa chọn khu vực"));
        regions->setFocus(Qt::TabFocusReason);
        // From index 0, three steps down reach index 3, the last region.
        for (int k = 0; k < 3; ++k) {
            test::press(windowOf(), Qt::Key_Down);
        }
        QCOMPARE(regions->currentText(), QStringLiteral("Khu vực 3 (Vùng IV)"));
        QCOMPARE(view()->huyHieu()->text(), QStringLiteral("Khu vực 3 · Vùng IV"));
        QCOMPARE(view()->huyHieu()->toolTip(), QStringLiteral("Các xã, phường còn lại"));
        QCOMPARE(text(store().trangThai().caiDatLuong()->get("maVung").stringOr()),
                 QStringLiteral("IV"));

        ui::LocationPicker* picker = view()->chonXa();
        click(picker->oChu());
        test::typeInto(windowOf(), QStringLiteral("xóm mới"));
        // Here an unknown name is a row that can be taken, unlike the message shown when the
        // province has a list.
        QCOMPARE(items(picker->danhSach()),
                 QStringList{QStringLiteral("Không có tên trong văn bản → Xã, phường khác")});
        test::press(windowOf(), Qt::Key_Return);
        const json::Value& pending = *store().trangThai().caiDatLuong();
        // The typed commune keeps the region chosen before it. The settings hold the name as
        // typed, "xóm mới"; only the box shows it with a capital.
        QCOMPARE(text(pending.get("maVung").stringOr()), QStringLiteral("IV"));
        QCOMPARE(text(pending.get("diaBan").stringOr()), QStringLiteral("xóm mới"));
        QCOMPARE(picker->oChu()->text(), QStringLiteral("Xóm mới"));
        // Choosing a region again empties the box.
        regions->setFocus(Qt::TabFocusReason);
        test::press(windowOf(), Qt::Key_Up);
        QCOMPARE(regions->currentText(), QStringLiteral("Khu vực 2 (Vùng III)"));
        QCOMPARE(picker->oChu()->text(), QString());
        // "Chưa chọn" cannot be chosen.
        test::press(windowOf(), Qt::Key_Up);
        test::press(windowOf(), Qt::Key_Up);
        // The first of the two steps goes from index 2 to 1; the second would reach "Chưa chọn" at
        // index 0 and is refused, so region 1 stays.
        QCOMPARE(regions->currentText(), QStringLiteral("Khu vực 1 (Vùng II)"));
        test::savePicture(window_->grab().toImage(), QStringLiteral("luong-nc-chon-vung.png"));
    }

    void aDownloadedVersionIsOfferedWithXemThayDoi()
    {
        QTemporaryDir storeFolder;
        QVERIFY(storeFolder.isValid());
        const std::optional<QByteArray> carried = ui::resourceDataFiles()(
            QStringLiteral("/du-lieu/bang-gia/01-thanh-hoa/nhan-cong-2026-07.json"));
        QVERIFY(carried.has_value());
        // Only the document number changes, so wages and communes stay the same while the hash
        // differs from the carried file's.
        QByteArray newer = *carried;
        newer.replace("5190/SXD-KTVL", "6001/SXD-KTVL");
        QDir(storeFolder.path()).mkpath(QStringLiteral("ky"));
        write(storeFolder.filePath(QStringLiteral("ky/nc.json")), newer);
        // The index describes the file just written: same province, kind and period as the carried
        // one, but phienBan 2. The hash is computed from the very bytes saved, so editing the
        // replacement above needs no change here.
        write(storeFolder.filePath(QStringLiteral("danh-sach.json")),
              R"({"dinhDang":"ky-gia/1","ky":[{"ma":"thanh-hoa/nhan-cong/2026-07",)"
              R"("maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","loai":"nhan-cong","ky":"2026-07",)"
              R"("vanBan":"6001/SXD-KTVL","ngay":"2026-08-01","tep":"ky/nc.json","sha256":")" +
                  QCryptographicHash::hash(newer, QCryptographicHash::Sha256).toHex() +
                  R"(","soDong":48,"phienBan":2}]})");
        // The inserted record names the carried version by its hash, as if the wages had been
        // applied from it before the newer one was downloaded.
        QString document = kDocument;
        document.replace(
            QStringLiteral(R"("gia":)"),
            QStringLiteral(R"("luongNC":{"maTinh":"thanh-hoa","ky":"2026-07",)"
                           R"("sha256":"%1","maVung":"III","diaBan":"Hà Trung"},"gia":)")
                .arg(text(kCarriedSha)));
        QVERIFY(open(document, true, storeFolder.path()));
        QVERIFY(view()->xemThayDoi()->isVisible());
        // At the window's smallest size the controls still fit beside each other.
        window_->resize(ui::MainWindow::kMinimumSize);
        // Gives the resized window time to lay itself out before the picture is taken.
        QTest::qWait(20);
        test::savePicture(window_->grab().toImage(), QStringLiteral("luong-nc-ban-moi.png"));
        // The recorded version stays selected although a newer one is present; only the click
        // below changes it.
        QCOMPARE(view()->vanBan()->currentText(),
                 QStringLiteral("5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa"));
        QTest::mouseClick(windowOf(), Qt::LeftButton, {}, at(view()->xemThayDoi()));
        QCOMPARE(view()->vanBan()->currentText(),
                 QStringLiteral("6001/SXD-KTVL ngày 01/8/2026 của Thanh Hóa, phiên bản 2"));
        QVERIFY(!view()->xemThayDoi()->isVisible());
        // The same period: the commune and its region stay.
        QCOMPARE(view()->huyHieu()->text(), QStringLiteral("Khu vực 2 · Vùng III"));
        QCOMPARE(view()->chonXa()->oChu()->text(), QStringLiteral("Hà Trung"));
        // Switching versions is a pending change like any other and still has to be applied.
        QCOMPARE(view()->apDung()->trangThai(), NutApDung::Cho);
    }

private:
    // Opens the window on the wage sheet and reports whether it is ready for input. An empty
    // storeFolder means no downloaded versions. Tests wrap the call in QVERIFY, because view() and
    // store() use window_ without checking it.
    bool open(const QString& document, bool communeList = true, const QString& storeFolder = {})
    {
        // The norms above, and the carried price files, the commune list hidden when asked.
        const auto data = [communeList](const QString& path) -> std::optional<QByteArray> {
            if (path == QLatin1String(ui::kNormsFile)) {
                return QByteArray(kNorms);
            }
            // Of the other data files only the carried price tables are passed on; any other path
            // counts as absent. Without a commune list, dia-gioi.json is withheld in the same way.
            if (!path.startsWith(QLatin1String("/du-lieu/bang-gia/")) ||
                (!communeList && path.endsWith(QLatin1String("/dia-gioi.json")))) {
                return std::nullopt;
            }
            return ui::resourceDataFiles()(path);
        };
        window_ = test::openWindowWith(host_, document, data, storeFolder);
        if (window_ == nullptr) {
            return false;
        }
        window_->selectSheet(QStringLiteral("luong-nc"));
        // The view is checked first, since another kind of sheet gives null; then the window must
        // be exposed before mouse and key events are sent to it.
        return view() != nullptr && QTest::qWaitForWindowExposed(window_.get());
    }

    // QVERIFY returns from the function it stands in, so this one must return void. The file is
    // closed, and its bytes flushed, when it goes out of scope, before the window is opened.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Looked up on each call rather than kept, so it follows the window when a test opens it; null
    // when the sheet shown is not the wage sheet.
    ui::WageSheetView* view() const
    {
        return qobject_cast<ui::WageSheetView*>(window_->sheetArea()->view());
    }
    ui::DocumentStore& store() const { return window_->session().store(); }
    QWindow* windowOf() const { return test::windowOf(window_.get()); }
    // The widget's centre in window coordinates. The click is sent to the window at that point, so
    // it lands on whatever lies there, as a user's would.
    QPoint at(const QWidget* widget) const
    {
        return widget->mapTo(window_.get(), widget->rect().center());
    }
    void click(QWidget* widget) const
    {
        QTest::mouseClick(windowOf(), Qt::LeftButton, {}, at(widget));
    }
    // Works on the focused widget, so the picker's box must have been clicked before.
    void clearBox() const
    {
        test::press(windowOf(), Qt::Key_A, Qt::ControlModifier);
        test::press(windowOf(), Qt::Key_Backspace);
    }
    // The shown unit wage of a labour code.
    QString unitWage(std::string_view code) const
    {
        // Builds the same kind of key as the printed page uses: "N02" gives "luong.N02". A code
        // without a row gives an empty string, which fails the comparison in the test.
        const std::string key = "luong." + std::string(code);
        const ui::MoHinhTrang& model = view()->luoi()->moHinh();
        const auto found = test::cellWithKey(model, key);
        return found ? QString::fromStdString(model.o(found->row, found->column).gt) : QString();
    }

    // Members are destroyed in reverse order, so the window goes first, while the host and the
    // folders it was opened with still exist.
    test::TestFolders folders_;
    test::PrintHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

QTEST_MAIN(WageSheetViewTest)
#include "wage_sheet_view_test.moc"
