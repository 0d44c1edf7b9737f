// The rate lookup dialog: thresholds of the tables, the mountain factor, the site camp by route,
// the validation lines, taking every looked-up rate, applying as one undo step, and cancelling.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "core/document/json.h"
#include "tests/support/pictures.h"
#include "ui/document_store.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/tra_ty_le_dialog.h"

using namespace velor;

namespace {

// Holds neither "tyLeChiPhi" nor "dieuKienTT36", so a first opening shows the dialog's starting
// rates and conditions, and undoing an applied change has to make both keys disappear again.
constexpr const char* kDocument = R"({"dinhDang":"du-toan/1","ten":"Nhà A","hangMuc":[]})";

// Takes the parsed value without checking for failure, so it is meant for literals known to be
// valid JSON, such as kDocument.
json::Value document(const char* text)
{
    return *json::parse(text).value;
}

// Searches the whole tree below the parent by object name. A wrong name or a wrong widget type
// gives null, and many callers use the result at once, so renaming a widget in the dialog means
// changing it here too.
template <class T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// Matches the whole caption exactly, accents included, and returns null if no button has it. A
// mnemonic "&" added to a caption would also break the match.
QPushButton* button(QObject* parent, const QString& text)
{
    for (QPushButton* candidate : parent->findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

QString text(QObject* parent, const char* name)
{
    if (auto* label = child<QLabel>(parent, name)) {
        return label->text();
    }
    if (auto* edit = child<QLineEdit>(parent, name)) {
        return edit->text();
    }
    return QStringLiteral("<none>");
}

// Replaces the whole content with setText, which emits textChanged but not textEdited and needs no
// focus. The dialog must therefore recalculate on the change itself, without Enter or leaving the
// field.
void type(QObject* parent, const char* name, const QString& value)
{
    child<QLineEdit>(parent, name)->setText(value);
}

// A hidden label counts as no error, whatever text it still holds. isVisible() is also false while
// a parent is hidden, so the dialog must be open for this to mean anything.
QString errorLine(QObject* dialog)
{
    auto* label = child<QLabel>(dialog, "loiTraCuu");
    return label->isVisible() ? label->text() : QString();
}

}  // namespace

// Each test gets its own window and document store from init(), opens the dialog over them and
// works it through its named widgets. Looked-up values sit in "theoTT36_*", their legal basis in
// "canCu_*" and the editable rates in "apDung_*"; the store is read only to see what applying or
// cancelling left behind.
class TraTyLeDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsFromTheProjectScaleAndRates();
    void generalCostFollowsTheThresholds_data();
    void generalCostFollowsTheThresholds();
    void siteCampFollowsTheProjectScale_data();
    void siteCampFollowsTheProjectScale();
    void aBadScaleEmptiesTheLookup_data();
    void aBadScaleEmptiesTheLookup();
    void aBadAppliedRateBlocksApplying();
    void appliedRatesApartFromTheTablesAreMarked();
    void takingAllThenApplyingIsOneStep();
    void cancellingChangesNothing();
    void pictureOfTheDialog();

private:
    // The default cost of 410,000,000 đồng is 0,41 tỷ, the scale both inputs start with and the
    // one the other tests count on until they type their own.
    ui::TraTyLeDialog* open(const Decimal& tongG = Decimal(std::int64_t{410'000'000}));

    std::unique_ptr<QWidget> window_;
    std::unique_ptr<ui::DocumentStore> store_;
};

void TraTyLeDialogTest::initTestCase()
{
    ui::CaiDat caiDat;
    caiDat.hieuUng = false;
    ui::applyTheme(*qApp, caiDat);
}

void TraTyLeDialogTest::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(1280, 860);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    store_ = std::make_unique<ui::DocumentStore>(document(kDocument));
}

void TraTyLeDialogTest::cleanup()
{
    // The window goes first: a dialog still open on it works on the store, so the store has to
    // outlive it. Default member destruction would take the opposite order, since store_ is
    // declared last.
    window_.reset();
    store_.reset();
}

ui::TraTyLeDialog* TraTyLeDialogTest::open(const Decimal& tongG)
{
    // Tests don't delete the dialog. They hold a plain pointer while it stays open, and a QPointer
    // where it may be gone before the last check.
    auto* dialog = new ui::TraTyLeDialog(window_.get(), *store_, tongG);
    dialog->open();
    return dialog;
}

void TraTyLeDialogTest::startsFromTheProjectScaleAndRates()
{
    ui::TraTyLeDialog* dialog = open();
    QCOMPARE(child<QComboBox>(dialog, "loaiCongTrinh")->count(), 9);
    QCOMPARE(child<QComboBox>(dialog, "loaiCongTrinh")->currentData().toString(),
             QStringLiteral("dan-dung"));
    QCOMPARE(text(dialog, "quyMoTy"), QStringLiteral("0,41"));
    QCOMPARE(text(dialog, "quyMoDuAnTy"), QStringLiteral("0,41"));
    QCOMPARE(text(dialog, "ghiChuQuyMo"),
             QStringLiteral("Dự toán đang làm: G = 410.000.000 đồng (0,41 tỷ)."));
    // The two arrays pair up by index, and the loop bound of 5 must follow any rate added to them.
    const char* applied[] = {"apDung_c", "apDung_tt", "apDung_tl", "apDung_gtgt", "apDung_lt"};
    const char* expected[] = {"7,3", "2,5", "5,5", "8", "1,1"};
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(text(dialog, applied[i]), QString::fromLatin1(expected[i]));
    }
    // The tables give no value for this rate: the looked-up field stays empty and the basis line
    // says that the user enters it.
    QCOMPARE(text(dialog, "theoTT36_gtgt"), QString());
    QCOMPARE(text(dialog, "canCu_gtgt"),
             QStringLiteral("Theo Luật Thuế giá trị gia tăng, người dùng nhập"));
    QCOMPARE(errorLine(dialog), QString());

    // "Lấy giá trị này" puts the project scale back into both inputs.
    type(dialog, "quyMoTy", QStringLiteral("12"));
    // A value other than the 12 above, so that a button restoring just one input would be noticed.
    type(dialog, "quyMoDuAnTy", QStringLiteral("13"));
    button(dialog, QStringLiteral("Lấy giá trị này"))->click();
    QCOMPARE(text(dialog, "quyMoTy"), QStringLiteral("0,41"));
    QCOMPARE(text(dialog, "quyMoDuAnTy"), QStringLiteral("0,41"));

    dialog->closeFrame();
    // Without a project cost the note reads zero.
    ui::TraTyLeDialog* empty = open(Decimal());
    QCOMPARE(text(empty, "ghiChuQuyMo"), QStringLiteral("Dự toán đang làm: G = 0 đồng (0 tỷ)."));
}

// Thresholds belong to the lower bracket: 40 still gives 7,3 and 40.001 gives 7,1, just as 1000
// gives 6,0 and 1000,5 gives 5,8. The rows also show that a comma, a dot and surrounding blanks
// are accepted.
void TraTyLeDialogTest::generalCostFollowsTheThresholds_data()
{
    QTest::addColumn<QString>("loai");
    QTest::addColumn<QString>("quyMo");
    QTest::addColumn<bool>("chiBCKTKT");
    QTest::addColumn<bool>("vungNui");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("canCu");
    const QString bang = QStringLiteral("Bảng 3.3 Phụ lục III TT 36/2026/TT-BXD");
    QTest::newRow("at 40") << "dan-dung"
                           << "40" << false << false << "7,3" << bang;
    QTest::newRow("just above 40") << "dan-dung"
                                   << "40.001" << false << false << "7,1" << bang;
    QTest::newRow("comma") << "dan-dung"
                           << " 40,001 " << false << false << "7,1" << bang;
    QTest::newRow("at 1000") << "dan-dung"
                             << "1000" << false << false << "6,0" << bang;
    QTest::newRow("above 1000") << "dan-dung"
                                << "1000,5" << false << false << "5,8" << bang;
    QTest::newRow("another kind") << "ha-tang-ky-thuat"
                                  << "1000.5" << false << false << "4,0" << bang;
    // Scale alone would give a lower rate at 5000; the report box switches to column [3], which
    // gives 7,3.
    QTest::newRow("report only") << "dan-dung"
                                 << "5000" << true << false << "7,3"
                                 << bang + QStringLiteral(", cột [3] (chỉ lập báo cáo KT-KT)");
    // 50 lies in the bracket above 40, so the rate is 7,1 × 1,1 = 7,81, kept to two decimals, and
    // the basis line spells out the product.
    QTest::newRow("mountain") << "dan-dung"
                              << "50" << false << true << "7,81"
                              << bang +
                                     QStringLiteral(
                                         ": 7,1% × 1,1 (vùng núi, biên giới, trên biển, hải đảo)");
}

void TraTyLeDialogTest::generalCostFollowsTheThresholds()
{
    QFETCH(QString, loai);
    QFETCH(QString, quyMo);
    QFETCH(bool, chiBCKTKT);
    QFETCH(bool, vungNui);
    QFETCH(QString, c);
    QFETCH(QString, canCu);
    ui::TraTyLeDialog* dialog = open();
    auto* kinds = child<QComboBox>(dialog, "loaiCongTrinh");
    // Selects by the key stored with the entry, not its caption. findData() gives -1 for an
    // unknown key, which would clear the selection.
    kinds->setCurrentIndex(kinds->findData(loai));
    type(dialog, "quyMoTy", quyMo);
    child<QCheckBox>(dialog, "chiBCKTKT")->setChecked(chiBCKTKT);
    child<QCheckBox>(dialog, "vungNui")->setChecked(vungNui);
    QCOMPARE(text(dialog, "theoTT36_c"), c);
    QCOMPARE(text(dialog, "canCu_c"), canCu);
    QCOMPARE(errorLine(dialog), QString());
}

// The same scale of 15,5 appears with and without the route box, giving 2,0 and 1,0, so the box is
// shown to choose the table column. 15 itself still belongs to the lower bracket.
void TraTyLeDialogTest::siteCampFollowsTheProjectScale_data()
{
    QTest::addColumn<QString>("quyMo");
    QTest::addColumn<bool>("theoTuyen");
    QTest::addColumn<QString>("lt");
    QTest::addColumn<QString>("canCu");
    const QString tuyen =
        QStringLiteral("Bảng 3.7 Phụ lục III TT 36/2026/TT-BXD, công trình xây dựng theo tuyến");
    const QString conLai =
        QStringLiteral("Bảng 3.7 Phụ lục III TT 36/2026/TT-BXD, công trình xây dựng còn lại");
    QTest::newRow("linear at 15") << "15" << true << "2,2" << tuyen;
    QTest::newRow("linear at 15,5") << "15,5" << true << "2,0" << tuyen;
    QTest::newRow("other at 15,5") << "15,5" << false << "1,0" << conLai;
    QTest::newRow("other above 1000") << "2000" << false << "0,85" << conLai;
}

void TraTyLeDialogTest::siteCampFollowsTheProjectScale()
{
    QFETCH(QString, quyMo);
    QFETCH(bool, theoTuyen);
    QFETCH(QString, lt);
    QFETCH(QString, canCu);
    ui::TraTyLeDialog* dialog = open();
    // The works' scale is held at 1 while the project scale varies, so a camp rate read from the
    // wrong input would not match the rows.
    type(dialog, "quyMoTy", QStringLiteral("1"));
    type(dialog, "quyMoDuAnTy", quyMo);
    child<QCheckBox>(dialog, "theoTuyen")->setChecked(theoTuyen);
    QCOMPARE(text(dialog, "theoTT36_lt"), lt);
    QCOMPARE(text(dialog, "canCu_lt"), canCu);
    // The works' scale alone decides the general cost.
    QCOMPARE(text(dialog, "theoTT36_c"), QStringLiteral("7,3"));
}

// Blank input is an error, not zero. Since either a comma or a dot may mark the decimals,
// "1.000,5" with both is refused rather than read as a thousand.
void TraTyLeDialogTest::aBadScaleEmptiesTheLookup_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("value");
    QTest::newRow("letters, works") << QByteArray("quyMoTy") << "abc";
    QTest::newRow("two commas, works") << QByteArray("quyMoTy") << "1,2,3";
    QTest::newRow("empty, works") << QByteArray("quyMoTy") << "  ";
    QTest::newRow("negative, project") << QByteArray("quyMoDuAnTy") << "-5";
    QTest::newRow("thousands, project") << QByteArray("quyMoDuAnTy") << "1.000,5";
}

void TraTyLeDialogTest::aBadScaleEmptiesTheLookup()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, value);
    ui::TraTyLeDialog* dialog = open();
    QVERIFY(button(dialog, QStringLiteral("Lấy hết theo TT36"))->isEnabled());
    type(dialog, input.constData(), value);
    QCOMPARE(errorLine(dialog), QStringLiteral("Quy mô phải là số tỷ đồng, ví dụ 0,41"));
    // The lookup is emptied as a whole: a bad works' scale also clears the camp rate, and a bad
    // project scale also clears the general cost.
    for (const char* name :
         {"theoTT36_c", "theoTT36_tt", "theoTT36_tl", "theoTT36_lt", "canCu_c", "canCu_lt"}) {
        QCOMPARE(text(dialog, name), QString());
    }
    QVERIFY(!button(dialog, QStringLiteral("Lấy hết theo TT36"))->isEnabled());
    QVERIFY(!button(dialog, QStringLiteral("Đồng ý"))->isEnabled());

    type(dialog, input.constData(), QStringLiteral("0,41"));
    QCOMPARE(errorLine(dialog), QString());
    QCOMPARE(text(dialog, "theoTT36_c"), QStringLiteral("7,3"));
    QVERIFY(button(dialog, QStringLiteral("Đồng ý"))->isEnabled());
}

// A percent sign makes a rate invalid, while blanks around the number, as in " 10 ", do not. Only
// applying is blocked; taking the table rates stays possible because the lookup depends on the
// scales.
void TraTyLeDialogTest::aBadAppliedRateBlocksApplying()
{
    ui::TraTyLeDialog* dialog = open();
    type(dialog, "apDung_gtgt", QStringLiteral("8%"));
    QCOMPARE(errorLine(dialog), QStringLiteral("Tỷ lệ áp dụng phải là số, ví dụ 7,3"));
    QVERIFY(!button(dialog, QStringLiteral("Đồng ý"))->isEnabled());
    QVERIFY(button(dialog, QStringLiteral("Lấy hết theo TT36"))->isEnabled());
    // A bad scale takes precedence over a bad rate.
    type(dialog, "quyMoTy", QStringLiteral("x"));
    QCOMPARE(errorLine(dialog), QStringLiteral("Quy mô phải là số tỷ đồng, ví dụ 0,41"));
    type(dialog, "quyMoTy", QStringLiteral("1"));
    type(dialog, "apDung_gtgt", QStringLiteral(" 10 "));
    QCOMPARE(errorLine(dialog), QString());
    QVERIFY(button(dialog, QStringLiteral("Đồng ý"))->isEnabled());
}

void TraTyLeDialogTest::appliedRatesApartFromTheTablesAreMarked()
{
    ui::TraTyLeDialog* dialog = open();
    auto* c = child<QLineEdit>(dialog, "apDung_c");
    QVERIFY(!c->property("khacTT36").toBool());
    type(dialog, "quyMoTy", QStringLiteral("50"));
    // The applied rate is still 7,3 but the lookup has moved to 7,1, so the mark must follow a
    // change of scale and not only edits of the field itself.
    QVERIFY(c->property("khacTT36").toBool());
    type(dialog, "apDung_c", QStringLiteral("7,10"));  // compared as text
    QVERIFY(c->property("khacTT36").toBool());
    type(dialog, "apDung_c", QStringLiteral("7,1"));
    QVERIFY(!c->property("khacTT36").toBool());
    // With no looked-up value to differ from, this rate stays unmarked.
    QVERIFY(!child<QLineEdit>(dialog, "apDung_gtgt")->property("khacTT36").toBool());
}

void TraTyLeDialogTest::takingAllThenApplyingIsOneStep()
{
    const json::Value before = store_->hienTai();
    // The dialog may be deleted after it closes; QPointer then turns null, so the wait below can
    // accept either a deleted or a hidden dialog.
    QPointer<ui::TraTyLeDialog> dialog = open();
    auto* kinds = child<QComboBox>(dialog, "loaiCongTrinh");
    kinds->setCurrentIndex(kinds->findData(QStringLiteral("giao-thong")));
    type(dialog, "quyMoTy", QStringLiteral("50"));
    type(dialog, "quyMoDuAnTy", QStringLiteral("15,5"));
    child<QCheckBox>(dialog, "vungNui")->setChecked(true);
    child<QCheckBox>(dialog, "theoTuyen")->setChecked(true);
    type(dialog, "apDung_gtgt", QStringLiteral("10,5"));
    button(dialog, QStringLiteral("Lấy hết theo TT36"))->click();
    // The mountain factor is already in the rate taken over, 6,0 × 1,1 = 6,6, while the rate typed
    // by hand is left alone.
    QCOMPARE(text(dialog, "apDung_c"), QStringLiteral("6,6"));
    QCOMPARE(text(dialog, "apDung_gtgt"), QStringLiteral("10,5"));
    button(dialog, QStringLiteral("Đồng ý"))->click();
    QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());

    const json::Value& after = store_->hienTai();
    // Rates are stored as strings with a dot, so the typed "10,5" becomes "10.5". The conditions
    // below keep the scale as typed, "15,5" with its comma.
    QCOMPARE(QString::fromStdString(json::write(after.get("tyLeChiPhi"))),
             QStringLiteral(R"({"c":"6.6","tt":"2.0","tl":"6.0","gtgt":"10.5","lt":"2.0"})"));
    QCOMPARE(QString::fromStdString(json::write(after.get("dieuKienTT36"))),
             QStringLiteral(R"({"loai":"giao-thong","quyMoTy":"50","quyMoDuAnTy":"15,5",)"
                            R"("chiBCKTKT":false,"vungNui":true,"theoTuyen":true})"));

    // The remembered conditions come back on the next opening.
    ui::TraTyLeDialog* again = open();
    QCOMPARE(child<QComboBox>(again, "loaiCongTrinh")->currentData().toString(),
             QStringLiteral("giao-thong"));
    QCOMPARE(text(again, "quyMoDuAnTy"), QStringLiteral("15,5"));
    QVERIFY(child<QCheckBox>(again, "vungNui")->isChecked());
    QVERIFY(!child<QCheckBox>(again, "chiBCKTKT")->isChecked());
    QCOMPARE(text(again, "apDung_gtgt"), QStringLiteral("10,5"));
    again->closeFrame();

    // One undo removes the rates and the conditions together, and nothing is left to undo after
    // it: both were written as a single step.
    QVERIFY(store_->hoanTac().has_value());
    QVERIFY(store_->hienTai().get("tyLeChiPhi").isNull());
    QVERIFY(store_->hienTai().get("dieuKienTT36").isNull());
    QVERIFY(!store_->coTheHoanTac());
    QCOMPARE(json::write(store_->hienTai()), json::write(before));
}

void TraTyLeDialogTest::cancellingChangesNothing()
{
    const json::Value before = store_->hienTai();
    for (const bool escape : {false, true}) {
        QPointer<ui::TraTyLeDialog> dialog = open();
        type(dialog, "quyMoTy", QStringLiteral("50"));
        child<QCheckBox>(dialog, "vungNui")->setChecked(true);
        // Fills the applied fields only; the store must stay untouched until "Đồng ý".
        button(dialog, QStringLiteral("Lấy hết theo TT36"))->click();
        if (escape) {
            QLineEdit* edit = child<QLineEdit>(dialog, "apDung_c");
            // Escape is sent to a focused input, so it has to close the dialog from there too, not
            // just when the dialog itself has the focus.
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Escape);
        } else {
            button(dialog, QStringLiteral("Hủy"))->click();
        }
        QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
        QVERIFY(store_->hienTai().get("tyLeChiPhi").isNull());
        // Cancelling must not leave even an empty undo step.
        QVERIFY(!store_->coTheHoanTac());
    }
    QCOMPARE(json::write(store_->hienTai()), json::write(before));
}

// Saves a normal and an error picture for each theme without comparing them to anything; the only
// check is that the closed dialog is deleted.
void TraTyLeDialogTest::pictureOfTheDialog()
{
    for (const char* theme : {"sang", "toi"}) {
        ui::CaiDat caiDat;
        caiDat.chuDe = QString::fromLatin1(theme);
        caiDat.hieuUng = false;
        ui::applyTheme(*qApp, caiDat);
        QPointer<ui::TraTyLeDialog> dialog = open();
        type(dialog, "quyMoTy", QStringLiteral("50"));
        child<QCheckBox>(dialog, "vungNui")->setChecked(true);
        // Runs the event loop briefly so that layout and painting catch up before the window is
        // grabbed.
        QTest::qWait(50);
        const QString name = QStringLiteral("tra-ty-le-%1").arg(QString::fromLatin1(theme));
        velor::test::savePicture(window_->grab(), name + QStringLiteral(".png"));
        type(dialog, "quyMoDuAnTy", QStringLiteral("abc"));
        QTest::qWait(50);
        velor::test::savePicture(window_->grab(), name + QStringLiteral("-loi.png"));
        dialog->closeFrame();
        // Waits for deletion, not just hiding, so the next theme's pictures start from a window
        // without the old dialog.
        QTRY_VERIFY(dialog.isNull());
    }
    // The theme applies to the whole application, so the last one of the loop would otherwise stay
    // in force.
    ui::applyTheme(*qApp, ui::CaiDat{});
}

QTEST_MAIN(TraTyLeDialogTest)
#include "tra_ty_le_dialog_test.moc"
