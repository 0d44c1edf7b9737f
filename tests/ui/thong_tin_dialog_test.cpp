// The project information dialog: the form opens on the document, the dossier kind relabels the
// fields, a group switched on takes the focus to its field, a group switched off drops its text,
// "Đồng ý" is one undo step, and Escape changes nothing. Keys and clicks go through the window.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <memory>

#include "core/document/json.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/document_store.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/thong_tin_dialog.h"

using namespace velor;

namespace {

constexpr const char* kDocument =
    R"({"dinhDang":"du-toan/1","ten":"Nhà A","diaDiem":"Thanh Hóa",)"
    R"("hangMuc":[{"id":"a","ten":"Móng","dong":[]},{"id":"b","ten":"Thân","dong":[]}],)"
    R"("thongTin":{"goiThau":"Gói 1","kySuLap":"An"}})";

template <class T>
T* child(QObject* parent, const QString& name)
{
    return parent->findChild<T*>(name);
}

QPushButton* button(QObject* parent, const QString& text)
{
    for (QPushButton* candidate : parent->findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

// The label of the form row that holds the input.
QString labelOf(QWidget* dialog, const QString& input)
{
    QWidget* edit = child<QLineEdit>(dialog, input);
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->buddy() == edit) {
            return label->text();
        }
    }
    return QStringLiteral("<none>");
}

// The colour most of a button is painted in: its background.
QColor backgroundOf(QWidget* button)
{
    const QImage picture = button->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor(most->first);
}

}  // namespace

class ThongTinDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void confirmingIsOneUndoableChange();
    void escapeChangesNothing();

private:
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<ui::DocumentStore> store_;
};

void ThongTinDialogTest::initTestCase()
{
    ui::CaiDat caiDat;
    caiDat.hieuUng = false;
    ui::applyTheme(*qApp, caiDat);
}

void ThongTinDialogTest::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(1280, 860);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    store_ = std::make_unique<ui::DocumentStore>(*json::parse(kDocument).value);
}

void ThongTinDialogTest::cleanup()
{
    window_.reset();
    store_.reset();
}

void ThongTinDialogTest::confirmingIsOneUndoableChange()
{
    const json::Value before = store_->hienTai();
    ui::DialogFrame* dialog = ui::moThongTinCongTrinh(window_.get(), *store_);
    QWindow* window = test::windowOf(window_.get());
    auto* name = child<QLineEdit>(dialog, QStringLiteral("thong-tin-ten"));
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), QStringLiteral("Nhà A"));
    // Two work items: the "Hạng mục" group is on, its placeholder the items' names.
    auto* items = child<QLineEdit>(dialog, QStringLiteral("thong-tin-hangMuc"));
    QVERIFY(items->isVisible());
    QCOMPARE(items->placeholderText(), QStringLiteral("Móng; Thân"));
    QVERIFY(!child<QLineEdit>(dialog, QStringLiteral("thong-tin-tenDuAn"))->isVisible());
    QCOMPARE(labelOf(dialog, QStringLiteral("thong-tin-kySuLap")),
             QStringLiteral("Người lập dự toán"));

    // The kind in force looks pressed: its background is not the other one's.
    auto* design = child<QPushButton>(dialog, QStringLiteral("loai-thiet-ke"));
    auto* review = child<QPushButton>(dialog, QStringLiteral("loai-tham-tra"));
    const QColor pressed = backgroundOf(design);
    const QColor raised = backgroundOf(review);
    QVERIFY2(pressed != raised, qPrintable(pressed.name()));

    name->selectAll();
    test::typeInto(window, QStringLiteral("Nha B"));
    test::clickThroughWindow(review);
    QVERIFY(review->isChecked() && !design->isChecked());
    // Hovered or focused, the clicked button keeps the pressed background.
    test::clickThroughWindow(name);
    QTRY_COMPARE(backgroundOf(review), pressed);
    QCOMPARE(backgroundOf(design), raised);
    QCOMPARE(labelOf(dialog, QStringLiteral("thong-tin-kySuLap")),
             QStringLiteral("Người thẩm tra"));
    QCOMPARE(labelOf(dialog, QStringLiteral("thong-tin-donViTuVan")),
             QStringLiteral("Đơn vị tư vấn thẩm tra"));

    // "Dự án" on: its field shows and takes the focus; typed text is kept.
    auto* project = child<QToolButton>(dialog, QStringLiteral("nhom-thong-tin-0"));
    QCOMPARE(project->text(), QStringLiteral("+ Dự án"));
    test::clickThroughWindow(project);
    QCOMPARE(project->text(), QStringLiteral("✓ Dự án"));
    auto* projectName = child<QLineEdit>(dialog, QStringLiteral("thong-tin-tenDuAn"));
    QTRY_COMPARE(QApplication::focusWidget(), projectName);
    test::typeInto(window, QStringLiteral("Du an X"));
    // "Gói thầu" off: its text is dropped although it is still typed.
    auto* package = child<QToolButton>(dialog, QStringLiteral("nhom-thong-tin-2"));
    test::clickThroughWindow(package);
    QVERIFY(!child<QLineEdit>(dialog, QStringLiteral("thong-tin-goiThau"))->isVisible());
    QTest::qWait(50);
    velor::test::savePicture(window_->grab(), QStringLiteral("thong-tin-cong-trinh.png"));

    test::clickThroughWindow(button(dialog, QStringLiteral("Đồng ý")));
    const json::Value& after = store_->hienTai();
    QCOMPARE(QString::fromUtf8(after.get("ten").stringOr().data()), QStringLiteral("Nha B"));
    QCOMPARE(QString::fromStdString(json::write(after.get("thongTin"))),
             QStringLiteral(R"({"coHangMuc":true,"thamTra":true,"tenDuAn":"Du an X",)"
                            R"("kySuLap":"An"})"));
    QCOMPARE(QString::fromUtf8(after.get("diaDiem").stringOr().data()),
             QStringLiteral("Thanh Hóa"));
    QVERIFY(store_->hoanTac().has_value());
    QVERIFY(store_->hienTai() == before);
    QVERIFY(!store_->coTheHoanTac());
}

void ThongTinDialogTest::escapeChangesNothing()
{
    const json::Value before = store_->hienTai();
    ui::DialogFrame* dialog = ui::moThongTinCongTrinh(window_.get(), *store_);
    QPointer<ui::DialogFrame> open(dialog);
    QWindow* window = test::windowOf(window_.get());
    test::typeInto(window, QStringLiteral("xyz"));
    test::press(window, Qt::Key_Escape);
    QTRY_VERIFY(open.isNull());
    QVERIFY(store_->hienTai() == before);
    QVERIFY(!store_->coTheHoanTac());
}

QTEST_MAIN(ThongTinDialogTest)
#include "thong_tin_dialog_test.moc"
