// The investment total's three heading lookups in the window: opened from the sheet's bar, typed
// into and clicked through the window, each applying its result as one undoable change, and
// reopening as it was left.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <string_view>

#include "core/document/json.h"
#include "fake_host.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cach_tham_dinh_dialog.h"
#include "ui/cost_sheet_view.h"
#include "ui/loai_thiet_ke_dialog.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/tra_cap_dialog.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// A small priced estimate: its total is far below 40 billion, so the size rule says an
// economic-technical report.
QString projectDocument()
{
    // The line's code AB.11111 and the price key NC1 must match the norm in kDaoMong, which asks
    // 0.5 of NC1 per unit; the entered 2 therefore uses 2 × 0.5 = 1 of it. The document has no
    // "tmdt" object, so what the tests first see of the record are defaults, and undoing back to
    // the start must bring exactly this document back.
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Trường A","gia":{"NC1":"250.000"},)"
        R"("hangMuc":[{"id":"hm1","ten":"Móng","dong":[{"id":"t2","loai":"congtac",)"
        R"("ma":"AB.11111","ten":"Đào móng","donVi":"m3","klNhap":"2"}]}]})");
}

// The form in which the level lookup stores its chosen item under "traCap"/"mucI". It is compared
// whole, and so also proves that the row clicked after the unaccented search was the school.
constexpr const char* kSchool = "1.1|1.1.1.2|Trường tiểu học";

// Searches the whole tree below the parent by object name and type together, and gives nullptr
// when nothing fits. The type matters: "loaiThietKe" is a push button on the sheet's bar, a combo
// box in the appraisal dialog and a line edit in the design dialog.
template <class T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromUtf8(name));
}

// Matches the exact caption and passes over hidden buttons, so a button of the same text that is
// not on screen is not the one clicked. Gives nullptr when none is shown.
QPushButton* buttonOf(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

QString labelText(QObject* parent, const char* name)
{
    const QLabel* label = child<QLabel>(parent, name);
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

// Clicks a widget and types into it through the window, as a user does.
void typeIn(QWidget* field, const QString& text, bool replace = false)
{
    // The click gives the field the focus, since the keys that follow go to the window and not to
    // the field. It may also leave the cursor in the middle of the text, hence End before
    // appending. With `replace` the old text is selected and deleted first: "699" then "700" gives
    // "700", not "699700".
    QTest::mouseClick(field, Qt::LeftButton);
    QWindow* window = test::windowOf(field);
    if (replace) {
        test::press(window, Qt::Key_A, Qt::ControlModifier);
        test::press(window, Qt::Key_Backspace);
    } else {
        test::press(window, Qt::Key_End);
    }
    test::typeInto(window, text);
}

// The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
// the list. Nothing is scrolled, so the row has to be in sight already; the callers use row 0. A
// failed check leaves only this helper: the failure is recorded, but the calling test runs on.
void clickItem(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    QVERIFY(item != nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// A choice of a combo box by the keyboard: focus, then Down until it shows the text.
void chooseByKeys(QComboBox* box, const QString& text)
{
    // Home first, so that the search by Down starts at the top whatever was chosen before. At most
    // count() steps are made, so a text that is not offered ends in the failed comparison and not
    // in an endless loop. The whole text must match: "Cấp I" does not stop at "Cấp I (theo tra
    // cứu)". The box really passes through the entries in between, so its dialog or bar must cope
    // with them.
    box->setFocus(Qt::MouseFocusReason);
    test::press(test::windowOf(box), Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i) {
        test::press(test::windowOf(box), Qt::Key_Down);
    }
    QCOMPARE(box->currentText(), text);
}

}  // namespace

// Each test function gets its own window on the same document. The three lookup tests share one
// pattern: keep the document as `before`, apply a dialog, check the record, reopen the dialog,
// leave it with Escape, and undo once. The last comparison with `before` covers two rules at a
// time: applying made a single step, and Escape added none.
class TmdtLookupsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first init(), so the application is prepared before any
    // window is built.
    void initTestCase() { ui::prepareApplication(*qApp); }

    // Storage is cleared before the window opens, because openWindowOn writes the settings and the
    // document copy that the window then starts from; clearing later would remove them. The sheet
    // must be selected before view() is asked, as view() is null on a sheet of another view type.
    // A failed check here keeps the test function from running, so the tests use window_ and
    // view() without checking them again.
    void init()
    {
        test::TestFolders::clearStorage();
        window_ = test::openWindowOn(host_, projectDocument(), test::kDaoMong);
        QVERIFY(window_ != nullptr);
        window_->selectSheet(QStringLiteral("tmdt"));
        QVERIFY(view() != nullptr);
    }

    // The window goes before the next init() clears the storage, so its short autosave delay
    // cannot bring the old document back into the cleared storage.
    void cleanup() { window_.reset(); }

    void theBarAndTheMenuOfferTheThreeLookups()
    {
        // `name` is the object name the button is found by. `text` is checked twice, as the
        // button's caption and as a label in the menu, so the two places cannot drift apart.
        struct Expected {
            const char* name;
            const char* text;
            const char* tip;
        };
        const Expected buttons[] = {
            {"traCap", "Tra cấp công trình", "Xác định cấp theo Thông tư 34/2026/TT-BXD"},
            {"cachThamDinh", "Cách thẩm định",
             "Ai thẩm định dự án, thiết kế theo Nghị định 217/2026/NĐ-CP"},
            {"loaiThietKe", "Loại thiết kế",
             "Thiết kế 1, 2, 3 bước theo Nghị định 217/2026/NĐ-CP, chi phí thiết kế theo TT38"},
        };
        for (const Expected& e : buttons) {
            auto* button = child<QPushButton>(view(), e.name);
            QVERIFY2(button != nullptr, e.name);
            QCOMPARE(button->text(), QString::fromUtf8(e.text));
            QCOMPARE(button->toolTip(), QString::fromUtf8(e.tip));
        }
        auto* properties = child<QPushButton>(view(), "thuocTinh");
        QVERIFY(properties != nullptr);
        QCOMPARE(properties->toolTip(),
                 QStringLiteral("Căn cứ, tỷ lệ tra, hệ số, số gõ tay của dòng đang chọn"));
        // Only membership is tested: the menu may hold other entries, in any order.
        QStringList labels;
        for (const ui::MucMenu& entry : view()->menuEntries({})) {
            labels << entry.nhan;
        }
        for (const Expected& e : buttons) {
            QVERIFY2(labels.contains(QString::fromUtf8(e.text)), e.text);
        }
        // Each opens its dialog; Esc closes it and changes nothing.
        const json::Value before = store().hienTai();
        // The dialog is looked for directly after the click, so it must open at once and without
        // blocking the caller. Its disappearance is waited for instead, since it may be deleted
        // only when later events run. Escape goes to the window of the view, so the dialog has to
        // receive it there.
        QTest::mouseClick(child<QPushButton>(view(), "traCap"), Qt::LeftButton);
        QVERIFY(window_->findChild<ui::TraCapDialog*>() != nullptr);
        test::press(test::windowOf(view()), Qt::Key_Escape);
        QTRY_VERIFY(window_->findChild<ui::TraCapDialog*>() == nullptr);
        QTest::mouseClick(child<QPushButton>(view(), "cachThamDinh"), Qt::LeftButton);
        QVERIFY(window_->findChild<ui::CachThamDinhDialog*>() != nullptr);
        test::press(test::windowOf(view()), Qt::Key_Escape);
        QTRY_VERIFY(window_->findChild<ui::CachThamDinhDialog*>() == nullptr);
        QTest::mouseClick(child<QPushButton>(view(), "loaiThietKe"), Qt::LeftButton);
        QVERIFY(window_->findChild<ui::LoaiThietKeDialog*>() != nullptr);
        test::press(test::windowOf(view()), Qt::Key_Escape);
        QTRY_VERIFY(window_->findChild<ui::LoaiThietKeDialog*>() == nullptr);
        QVERIFY(store().hienTai() == before);
    }

    // The bar's kind and level selectors each change the record as one step and follow it.
    void theKindAndLevelSelectorsChangeTheRecord()
    {
        const json::Value before = store().hienTai();
        auto* kind = child<QComboBox>(view(), "loaiCongTrinh");
        auto* level = child<QComboBox>(view(), "capCongTrinh");
        QVERIFY(kind != nullptr && level != nullptr);
        QCOMPARE(kind->count(), 5);
        // The document says nothing of kind or level, so these two texts are the defaults, and the
        // ones both selectors must return to after the undo steps.
        QCOMPARE(kind->currentText(), QStringLiteral("Công trình dân dụng"));
        QCOMPARE(level->currentText(), QStringLiteral("Cấp III"));
        chooseByKeys(kind, QStringLiteral("Công trình giao thông"));
        QTRY_COMPARE(store().hienTai().get("tmdt").get("loai").stringOr(),
                     std::string_view("giao-thong"));
        // The record keeps the code "giao-thong" while the sheet shows the caption, so both are
        // checked.
        QVERIFY(test::findCell(view()->luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.gt == "Công trình giao thông";
        }));
        // The state between the two choices, kept to show that the first undo takes back the level
        // alone. The selectors are looked up anew after each change, so the test does not depend
        // on the bar keeping the same widgets.
        const json::Value kindChosen = store().hienTai();
        chooseByKeys(child<QComboBox>(view(), "capCongTrinh"), QStringLiteral("Cấp I"));
        QTRY_COMPARE(store().hienTai().get("tmdt").get("capCongTrinh").stringOr(),
                     std::string_view("Cấp I"));
        // One choice writes two fields, the caption "Cấp I" and the bare "I". This one is compared
        // without waiting, so both must arrive in the same change, and a single undo has to remove
        // both.
        QCOMPARE(store().hienTai().get("tmdt").get("cap").stringOr(), std::string_view("I"));
        window_->undo();
        QVERIFY(store().hienTai() == kindChosen);
        QTRY_COMPARE(child<QComboBox>(view(), "capCongTrinh")->currentText(),
                     QStringLiteral("Cấp III"));
        window_->undo();
        QVERIFY(store().hienTai() == before);
        QTRY_COMPARE(child<QComboBox>(view(), "loaiCongTrinh")->currentText(),
                     QStringLiteral("Công trình dân dụng"));
    }

    // Follows one works through both appendices. Each gives a level from its chosen item and
    // criteria, the higher of the two is suggested, and a level picked by hand goes into the
    // record in place of the suggestion.
    void theLevelLookupSearchesTypesAndApplies()
    {
        const json::Value before = store().hienTai();
        QTest::mouseClick(child<QPushButton>(view(), "traCap"), Qt::LeftButton);
        auto* dialog = window_->findChild<ui::TraCapDialog*>();
        QVERIFY(dialog != nullptr);
        // The list starts on the table of civil works; a search with accents finds the school.
        auto* list = child<QListWidget>(dialog, "danhSachI");
        QVERIFY(list->count() > 0 && list->item(0)->text().startsWith(QStringLiteral("1.1")));
        typeIn(child<QLineEdit>(dialog, "timI"), QStringLiteral("trường tiểu học"));
        QVERIFY(list->count() > 0);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("1.1.1.2")));
        typeIn(child<QLineEdit>(dialog, "timI"), QStringLiteral("qqqq"), true);
        // An empty result must show its message as well as an empty list, so the user can tell
        // that nothing was found.
        QTRY_VERIFY(child<QLabel>(dialog, "khongCoI")->isVisible());
        QCOMPARE(list->count(), 0);
        typeIn(child<QLineEdit>(dialog, "timI"), QStringLiteral("tieu hoc"), true);
        clickItem(list, 0);
        QVERIFY(child<QPushButton>(dialog, "boChonI")->isVisible());
        QCOMPARE(labelText(dialog, "capMucI"), QStringLiteral("Chưa xác định được cấp: gõ giá trị "
                                                              "hoặc bấm ô ngưỡng."));

        auto* criteria = child<QTableWidget>(dialog, "tieuChiI");
        // A threshold cell clicked decides its column; clicked again, it no longer does.
        QTableWidgetItem* below700 = criteria->item(0, 5);
        QCOMPARE(below700->text(), QStringLiteral("<700"));
        QCOMPARE(below700->toolTip(), QStringLiteral("Bấm để chọn ô này"));
        QTest::mouseClick(criteria->viewport(), Qt::LeftButton, {},
                          criteria->visualItemRect(below700).center());
        QCOMPARE(labelText(dialog, "capMucI"), QStringLiteral("Cấp theo mục này: III"));
        // The user role marks the cell that decides the level, whether it was clicked or follows
        // from a typed number.
        QVERIFY(below700->data(Qt::UserRole).toBool());
        QTest::mouseClick(criteria->viewport(), Qt::LeftButton, {},
                          criteria->visualItemRect(below700).center());
        QCOMPARE(labelText(dialog, "capMucI"), QStringLiteral("Chưa xác định được cấp: gõ giá trị "
                                                              "hoặc bấm ô ngưỡng."));
        // A column without a threshold takes no click.
        QTest::mouseClick(criteria->viewport(), Qt::LeftButton, {},
                          criteria->visualItemRect(criteria->item(0, 2)).center());
        QCOMPARE(labelText(dialog, "capMucI"), QStringLiteral("Chưa xác định được cấp: gõ giá trị "
                                                              "hoặc bấm ô ngưỡng."));
        auto* pupils = qobject_cast<QLineEdit*>(criteria->cellWidget(0, 1));
        QVERIFY(pupils != nullptr);
        QCOMPARE(pupils->placeholderText(), QStringLiteral("Gõ số"));
        // 699 and 700 lie on the two sides of the threshold: 699 meets "<700" and gives III, while
        // 700 itself already meets "≥700" and gives II.
        typeIn(pupils, QStringLiteral("699"));
        QCOMPARE(labelText(dialog, "capMucI"), QStringLiteral("Cấp theo mục này: III"));
        typeIn(pupils, QStringLiteral("700"), true);
        QCOMPARE(labelText(dialog, "capMucI"), QStringLiteral("Cấp theo mục này: II"));
        QCOMPARE(criteria->item(0, 4)->data(Qt::UserRole).toBool(), true);  // "≥700" decides
        // Text that is no number raises the field's "loi" property, and a readable number lowers
        // it again. The field is left at 700, on which the level II expected below depends.
        typeIn(pupils, QStringLiteral("bảy"), true);
        QVERIFY(pupils->property("loi").toBool());
        typeIn(pupils, QStringLiteral("700"), true);
        QVERIFY(!pupils->property("loi").toBool());
        auto* level = child<QComboBox>(dialog, "capApDung");
        QCOMPARE(level->currentText(), QStringLiteral("Cấp II (theo tra cứu)"));
        QCOMPARE(labelText(dialog, "tongKetCap"),
                 QStringLiteral("Phụ lục I: Cấp II; Phụ lục II: chưa xác định; Cấp áp dụng"));

        // The houses of Appendix II by their number: 180 m is level I under H = 200 m and the
        // special level under H = 150 m, which then decides the works.
        typeIn(child<QLineEdit>(dialog, "timII"), QStringLiteral("2.1"));
        clickItem(child<QListWidget>(dialog, "danhSachII"), 0);
        auto* fire = child<QCheckBox>(dialog, "nhomChay");
        QVERIFY(fire->isVisible());
        auto* height =
            qobject_cast<QLineEdit*>(child<QTableWidget>(dialog, "tieuChiII")->cellWidget(0, 1));
        QVERIFY(height != nullptr);
        QCOMPARE(child<QTableWidget>(dialog, "tieuChiII")->item(0, 2)->text(),
                 QStringLiteral(">200"));
        // 180 is not above 200, so this item gives level I. Against level II from the first
        // appendix the higher one wins, and the suggestion moves from II to I.
        typeIn(height, QStringLiteral("180"));
        QCOMPARE(labelText(dialog, "capMucII"), QStringLiteral("Cấp theo mục này: I"));
        QCOMPARE(level->currentText(), QStringLiteral("Cấp I (theo tra cứu)"));
        // The click is aimed near the left edge, at the box itself, because the middle of a wide
        // check box can lie outside the part that reacts. Ticking it lowers the threshold from 200
        // to 150 while the typed 180 stays: 180 is above 150, so the level becomes special without
        // new typing.
        QTest::mouseClick(fire, Qt::LeftButton, {}, QPoint(4, fire->height() / 2));
        QVERIFY(fire->isChecked());
        QCOMPARE(child<QTableWidget>(dialog, "tieuChiII")->item(0, 2)->text(),
                 QStringLiteral(">150"));
        QCOMPARE(labelText(dialog, "capMucII"), QStringLiteral("Cấp theo mục này: đặc biệt"));
        QCOMPARE(level->currentText(), QStringLiteral("Cấp đặc biệt (theo tra cứu)"));
        QCOMPARE(labelText(dialog, "tongKetCap"),
                 QStringLiteral("Phụ lục I: Cấp II; Phụ lục II: Cấp đặc biệt; Cấp áp dụng"));
        // The user's pick stands until an input changes.
        chooseByKeys(level, QStringLiteral("Cấp I"));
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("tra-cap.png"));
        QTest::mouseClick(buttonOf(dialog, QStringLiteral("Áp dụng")), Qt::LeftButton);
        QTRY_VERIFY(window_->findChild<ui::TraCapDialog*>() == nullptr);
        const json::Value& tmdt = store().hienTai().get("tmdt");
        QCOMPARE(tmdt.get("cap").stringOr(), std::string_view("I"));
        QCOMPARE(tmdt.get("capCongTrinh").stringOr(), std::string_view("Cấp I"));
        QCOMPARE(tmdt.get("traCap").get("mucI").stringOr(), std::string_view(kSchool));
        // Only the typed number is left: the threshold cell was clicked twice and so holds no
        // choice.
        QCOMPARE(json::write(tmdt.get("traCap").get("chonI")), std::string(R"([{"go":"700"}])"));
        // Untouched criteria are kept as empty objects, so that an entry's position still tells
        // which criterion it belongs to.
        QCOMPARE(json::write(tmdt.get("traCap").get("chonII")),
                 std::string(R"([{"go":"180"},{},{},{},{},{}])"));
        QVERIFY(tmdt.get("traCap").get("nhomChay").boolOr(false));

        // It reopens as it was left; the pick is gone with the dialog, the level in use remains.
        QTest::mouseClick(child<QPushButton>(view(), "traCap"), Qt::LeftButton);
        dialog = window_->findChild<ui::TraCapDialog*>();
        QVERIFY(dialog != nullptr);
        pupils =
            qobject_cast<QLineEdit*>(child<QTableWidget>(dialog, "tieuChiI")->cellWidget(0, 1));
        QVERIFY(pupils != nullptr);
        QCOMPARE(pupils->text(), QStringLiteral("700"));
        QVERIFY(child<QCheckBox>(dialog, "nhomChay")->isChecked());
        QCOMPARE(child<QComboBox>(dialog, "capApDung")->currentText(),
                 QStringLiteral("Cấp đặc biệt (theo tra cứu)"));
        // Dropping the chosen item clears its level.
        QTest::mouseClick(child<QPushButton>(dialog, "boChonII"), Qt::LeftButton);
        // Without the item of Appendix II only the 700 of the first appendix counts, which gives
        // level II.
        QCOMPARE(child<QComboBox>(dialog, "capApDung")->currentText(),
                 QStringLiteral("Cấp II (theo tra cứu)"));
        test::press(test::windowOf(dialog), Qt::Key_Escape);
        QTRY_VERIFY(window_->findChild<ui::TraCapDialog*>() == nullptr);
        // The dialog was left with Escape after an item was dropped. Had that been written, one
        // undo would not reach `before`.
        window_->undo();
        QVERIFY(store().hienTai() == before);
    }

    void theAppraisalFollowsItsConditionsUntilTheUserWrites()
    {
        store().doi([](const json::Value& duAn) {
            return json::setIn(duAn, {"tmdt", "cap"}, json::Value("I"));
        });
        const json::Value before = store().hienTai();
        QTest::mouseClick(child<QPushButton>(view(), "cachThamDinh"), Qt::LeftButton);
        auto* dialog = window_->findChild<ui::CachThamDinhDialog*>();
        QVERIFY(dialog != nullptr);
        auto* text = child<QLineEdit>(dialog, "cachThamDinh");
        auto* design = child<QComboBox>(dialog, "loaiThietKe");
        // The small estimate makes an economic-technical report, which its decision maker
        // appraises.
        QCOMPARE(child<QComboBox>(dialog, "baoCao")->currentText(),
                 QStringLiteral("Báo cáo kinh tế - kỹ thuật"));
        QCOMPARE(text->text(),
                 QStringLiteral("Người quyết định đầu tư thẩm định Báo cáo kinh tế - kỹ thuật"));
        QCOMPARE(design->currentText(),
                 QStringLiteral("Thiết kế 1 bước (thiết kế bản vẽ thi công)"));
        // Changing the report alone must carry the suggested design type along, from one step to
        // two.
        chooseByKeys(child<QComboBox>(dialog, "baoCao"),
                     QStringLiteral("Báo cáo nghiên cứu khả thi"));
        QCOMPARE(design->currentText(),
                 QStringLiteral("Thiết kế 2 bước (thiết kế cơ sở, thiết kế bản vẽ thi công)"));
        QCOMPARE(design->count(), 6);
        chooseByKeys(child<QComboBox>(dialog, "nguoiQuyetDinh"),
                     QStringLiteral("Ủy ban nhân dân cấp tỉnh"));
        QCOMPARE(text->text(), QStringLiteral("Sở Xây dựng (cơ quan chuyên môn thuộc UBND cấp "
                                              "tỉnh) thẩm định Báo cáo nghiên cứu khả thi"));
        auto* steps = child<QTableWidget>(dialog, "buocThamDinh");
        QCOMPARE(steps->rowCount(), 4);
        QCOMPARE(steps->item(1, 1)->text(),
                 QStringLiteral("Cơ quan chuyên môn về xây dựng thuộc UBND cấp tỉnh (Sở Xây "
                                "dựng) thẩm định Báo cáo nghiên cứu khả thi."));
        QVERIFY(steps->item(1, 2)->text().endsWith(
            QStringLiteral("điểm đ khoản 1 Điều 33 Nghị định 217/2026/NĐ-CP")));
        // A listed works type from level III on, at level I.
        chooseByKeys(child<QComboBox>(dialog, "maAnhHuong"),
                     QStringLiteral("Hồ chứa nước; đập ngăn nước và công trình thủy lợi chịu áp "
                                    "khác (cấp III trở lên)"));
        // The chosen type is listed from level III upwards and the works are at level I, which is
        // higher, so it counts as listed. That in turn makes the step in the last row compulsory.
        QCOMPARE(labelText(dialog, "capDangDung"),
                 QStringLiteral("Cấp I (đổi ở nút Tra cấp công trình hoặc ô Cấp công trình). "
                                "Thuộc danh mục."));
        QVERIFY(steps->item(3, 1)->text().startsWith(QStringLiteral("Bắt buộc")));
        // What the user writes stays; a change of the conditions brings the summary back.
        typeIn(text, QStringLiteral(" (đã hỏi Sở)"));
        QVERIFY(text->text().endsWith(QStringLiteral("(đã hỏi Sở)")));
        // The point (4, 8) hits the box of the check box, not its text. Any ticked condition
        // rebuilds the summary, so the words added by hand are gone.
        QTest::mouseClick(child<QCheckBox>(dialog, "trongKhu"), Qt::LeftButton, {}, QPoint(4, 8));
        QVERIFY(text->text().endsWith(QStringLiteral("(đã hỏi Sở)")) == false);
        QTest::mouseClick(child<QCheckBox>(dialog, "haiTinh"), Qt::LeftButton, {}, QPoint(4, 8));
        QCOMPARE(text->text(), QStringLiteral("Cơ quan chuyên môn thuộc Bộ Xây dựng thẩm định Báo "
                                              "cáo nghiên cứu khả thi"));
        typeIn(text, QStringLiteral(" (đã hỏi Bộ)"));
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("cach-tham-dinh.png"));
        QTest::mouseClick(buttonOf(dialog, QStringLiteral("Áp dụng")), Qt::LeftButton);
        QTRY_VERIFY(window_->findChild<ui::CachThamDinhDialog*>() == nullptr);
        const json::Value& tmdt = store().hienTai().get("tmdt");
        QCOMPARE(tmdt.get("cachThamDinh").stringOr(),
                 std::string_view("Cơ quan chuyên môn thuộc Bộ Xây dựng thẩm định Báo cáo nghiên "
                                  "cứu khả thi (đã hỏi Bộ)"));
        QCOMPARE(tmdt.get("loaiThietKe").stringOr(),
                 std::string_view("Thiết kế 2 bước (thiết kế cơ sở, thiết kế bản vẽ thi công)"));
        // The conditions are stored as codes, apart from the summary text. The level is not among
        // them; it stays in the record's own "cap" field.
        QCOMPARE(json::write(tmdt.get("traThamDinh")),
                 std::string(R"({"nguonVon":"dau-tu-cong","baoCao":"bcnckt",)"
                             R"("nguoiQuyetDinh":"ubnd-tinh","linhVuc":"thuong",)"
                             R"("maAnhHuong":"V.1b","quanTrongQG":false,"haiTinh":true,)"
                             R"("trongKhu":true,"haNoiHcm":false})"));
        // The heading shows the texts.
        QVERIFY(test::findCell(view()->luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.gt == "Cơ quan chuyên môn thuộc Bộ Xây dựng thẩm định Báo cáo nghiên cứu "
                              "khả thi (đã hỏi Bộ)";
        }));
        // Reopened, the conditions and the written text are back.
        QTest::mouseClick(child<QPushButton>(view(), "cachThamDinh"), Qt::LeftButton);
        dialog = window_->findChild<ui::CachThamDinhDialog*>();
        QVERIFY(dialog != nullptr);
        QCOMPARE(child<QComboBox>(dialog, "nguoiQuyetDinh")->currentText(),
                 QStringLiteral("Ủy ban nhân dân cấp tỉnh"));
        QVERIFY(child<QCheckBox>(dialog, "haiTinh")->isChecked());
        // Filling the conditions on reopening must not rebuild the summary as a change by the user
        // does, or the added words would be lost.
        QVERIFY(child<QLineEdit>(dialog, "cachThamDinh")
                    ->text()
                    .endsWith(QStringLiteral("(đã hỏi Bộ)")));
        test::press(test::windowOf(dialog), Qt::Key_Escape);
        QTRY_VERIFY(window_->findChild<ui::CachThamDinhDialog*>() == nullptr);
        window_->undo();
        QVERIFY(store().hienTai() == before);
    }

    // The report and the technology box decide which options are offered, and the chosen option
    // supplies the design text, the cost note and the check against the enabled costs.
    void theDesignLookupSuggestsChecksAndApplies()
    {
        const json::Value before = store().hienTai();
        QTest::mouseClick(child<QPushButton>(view(), "loaiThietKe"), Qt::LeftButton);
        auto* dialog = window_->findChild<ui::LoaiThietKeDialog*>();
        QVERIFY(dialog != nullptr);
        auto* options = child<QTableWidget>(dialog, "phuongAn");
        auto* technology = child<QCheckBox>(dialog, "coCongNghe");
        // The economic-technical report has one design step and no conditions to tick.
        QCOMPARE(options->rowCount(), 1);
        QCOMPARE(qobject_cast<QRadioButton*>(options->cellWidget(0, 0))->text(),
                 QStringLiteral("Thiết kế 1 bước (gợi ý)"));
        QVERIFY(!technology->isEnabled());
        QCOMPARE(labelText(dialog, "doiChieu"),
                 QStringLiteral("Các khoản chi phí đang bật khớp phương án này."));
        chooseByKeys(child<QComboBox>(dialog, "baoCao"),
                     QStringLiteral("Báo cáo nghiên cứu khả thi"));
        QVERIFY(technology->isEnabled());
        QCOMPARE(options->rowCount(), 3);  // without a technology design, no FEED
        // Ticking the box adds the FEED options, so the table grows from 3 rows to 6, and the
        // suggestion in row 0 becomes a FEED one.
        QTest::mouseClick(technology, Qt::LeftButton, {}, QPoint(4, technology->height() / 2));
        QCOMPARE(options->rowCount(), 6);
        QCOMPARE(qobject_cast<QRadioButton*>(options->cellWidget(0, 0))->text(),
                 QStringLiteral("Thiết kế 2 bước (gợi ý)"));
        QCOMPARE(options->item(0, 1)->text(),
                 QStringLiteral("Thiết kế FEED → Thiết kế bản vẽ thi công"));
        QCOMPARE(child<QLineEdit>(dialog, "loaiThietKe")->text(),
                 QStringLiteral("Thiết kế 2 bước (thiết kế FEED, thiết kế bản vẽ thi công)"));
        // Choosing the three-step FEED option by its radio.
        int row = -1;
        // The option is found by the object name of its radio button, which is the code later
        // stored as "phuongAn", so the test does not depend on the order of the rows.
        for (int r = 0; r < options->rowCount(); ++r) {
            if (options->cellWidget(r, 0)->objectName() == QStringLiteral("3b-feed-kt")) {
                row = r;
            }
        }
        QVERIFY(row >= 0);
        auto* radio = qobject_cast<QRadioButton*>(options->cellWidget(row, 0));
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
        QVERIFY(radio->isChecked());
        QCOMPARE(child<QLineEdit>(dialog, "loaiThietKe")->text(),
                 QStringLiteral("Thiết kế 3 bước (thiết kế FEED, thiết kế kỹ thuật, thiết kế bản "
                                "vẽ thi công)"));
        QVERIFY(labelText(dialog, "ghiChuChiPhi")
                    .contains(QStringLiteral("Chi phí thiết kế FEED bằng 70% chi phí thiết kế "
                                             "kỹ thuật")));
        // The default costs are those of an economic-technical report: they do not fit.
        QVERIFY(labelText(dialog, "doiChieu")
                    .contains(QStringLiteral("Chưa bật Chi phí lập báo cáo nghiên cứu khả thi")));
        // Lets queued events run first, so that the picture shows the dialog after the last click.
        QCoreApplication::processEvents();
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("loai-thiet-ke.png"));
        QTest::mouseClick(buttonOf(dialog, QStringLiteral("Áp dụng")), Qt::LeftButton);
        QTRY_VERIFY(window_->findChild<ui::LoaiThietKeDialog*>() == nullptr);
        const json::Value& tmdt = store().hienTai().get("tmdt");
        QCOMPARE(json::write(tmdt.get("traThietKe")),
                 std::string(R"({"baoCao":"bcnckt","coCongNghe":true,"phucTap":false,)"
                             R"("phuongAn":"3b-feed-kt"})"));
        QCOMPARE(tmdt.get("loaiThietKe").stringOr(),
                 std::string_view("Thiết kế 3 bước (thiết kế FEED, thiết kế kỹ thuật, thiết kế "
                                  "bản vẽ thi công)"));
        // Reopened on the same option; undo takes the whole change back.
        QTest::mouseClick(child<QPushButton>(view(), "loaiThietKe"), Qt::LeftButton);
        dialog = window_->findChild<ui::LoaiThietKeDialog*>();
        QVERIFY(dialog != nullptr);
        // The option may be null, so it is checked before its code is read.
        QVERIFY(dialog->phuongAnXem() != nullptr);
        QCOMPARE(dialog->phuongAnXem()->ma, std::string_view("3b-feed-kt"));
        test::press(test::windowOf(dialog), Qt::Key_Escape);
        QTRY_VERIFY(window_->findChild<ui::LoaiThietKeDialog*>() == nullptr);
        window_->undo();
        QVERIFY(store().hienTai() == before);
    }

private:
    // Asked for at each use and not kept, since the area's view depends on the selected sheet.
    // Needs an open window; gives nullptr when the view is of another type.
    ui::CostSheetView* view() const
    {
        return qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
    }

    ui::DocumentStore& store() { return window_->session().store(); }

    // The order of these members matters. The temporary folders are set up first and removed last,
    // and the window, which holds a pointer to the host, is destroyed before it.
    test::TestFolders folders_;
    FakeHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Creates the QApplication before the test object, so the application exists when folders_ is
// constructed. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TmdtLookupsTest)
#include "tmdt_lookups_test.moc"
