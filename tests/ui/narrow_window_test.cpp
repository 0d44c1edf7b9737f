// The bars above the sheets in a small window with the large letters: every button shows its
// whole label and the sheet's note keeps a readable width, the buttons going on in a new line
// when the width runs out. They used to be squeezed into one line, the buttons cut to a part of
// their labels and the note wrapped a word a line into a column taller than the sheet below it.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "fake_host.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "ui/app_setup.h"
#include "ui/data_files.h"
#include "ui/flow_layout.h"
#include "ui/fuel_price_panel.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/sheet_area.h"
#include "worksheet_screen.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

QString projectDocument()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Trường A","gia":{"NC1":"250.000"},)"
        R"("thietBi":{"dong":[{"id":"tb1","ten":"Bàn ghế","donVi":"bộ","soLuong":"4",)"
        R"("donGia":"1.850.000"}]},)"
        R"("hangMuc":[{"id":"hm1","ten":"Móng","dong":[{"id":"t2","loai":"congtac",)"
        R"("ma":"AB.11111","ten":"Đào móng","donVi":"m3","klNhap":"2"}]}]})");
}

// A machine priced over the carried fuel and wage tables, every fuel price typed with four
// decimals: the longest prices the fields show.
QString machineDocument()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"Thanh Hóa – 07/2026",)"
        R"("luongNC":{"maTinh":"thanh-hoa","ky":"2026-07","maVung":"III","diaBan":"Hà Trung"},)"
        R"("caMay":{"giaNL":{"xang":"22.345,6789","diezel":"20.987,6543","mazut":"18.765,4321",)"
        R"("dien":"2.204,0655"}},)"
        R"("hangMuc":[{"id":"hm1","ten":"San nền","dong":[)"
        R"({"id":"t1","loai":"congtac","ma":"AB.21111","ten":"Đào san đất","donVi":"100m3",)"
        R"("klNhap":"10"}]}]})");
}

constexpr const char* kMachineNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"M101.0101": ["M", "Máy đào một gầu, bánh xích, dung tích gầu 0,8 m³", "ca"]},
  "ma": [["AB.21111", "Đào san đất bằng máy đào", "100m³", "PL2", "CHƯƠNG II", "", 12, [["M101.0101", "0.29"]], 1]]
})json";

}  // namespace

class NarrowWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }
    void init() { test::TestFolders::clearStorage(); }

    void theSheetBarsKeepTheirLabelsWhole()
    {
        FakeHost host;
        std::unique_ptr<ui::MainWindow> window =
            test::openWindowOn(host, projectDocument(), test::kNorms);
        QVERIFY(window != nullptr);
        ui::CaiDat large;
        large.coChu = QStringLiteral("lon");
        window->applySettings(large);
        struct Size {
            int width;
            int height;
        };
        for (const Size size : {Size{1024, 700}, Size{1400, 860}}) {
            window->resize(size.width, size.height);
            for (const char* id : {"tmdt", "chi-phi-tb", "dp-truot-gia", "tinh-gia-ca-may"}) {
                const QString where =
                    QStringLiteral("%1 at %2 px").arg(QLatin1String(id)).arg(size.width);
                window->selectSheet(QString::fromLatin1(id));
                QLabel* note = nullptr;
                QTRY_VERIFY2((note = window->sheetArea()->findChild<QLabel*>(
                                  QStringLiteral("ghiChuSheet"))) != nullptr &&
                                 note->isVisible(),
                             qPrintable(where));
                QWidget* bar = note->parentWidget();
                // What is wrong with the bar, empty when nothing; the layouts settle first.
                const auto fault = [bar, note]() -> QString {
                    const int least =
                        std::min(ui::FlowLayout::kLeastTextWidth, note->sizeHint().width());
                    if (note->width() < least) {
                        return QStringLiteral("the note is %1 px wide").arg(note->width());
                    }
                    QList<QWidget*> shown{note};
                    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
                        if (!button->isVisible()) {
                            continue;
                        }
                        if (button->width() < button->sizeHint().width()) {
                            return QStringLiteral("\"%1\" is cut").arg(button->text());
                        }
                        if (!bar->rect().contains(button->geometry())) {
                            return QStringLiteral("\"%1\" is outside its bar").arg(button->text());
                        }
                        shown << button;
                    }
                    if (!bar->rect().contains(note->geometry())) {
                        return QStringLiteral("the note is outside its bar");
                    }
                    if (shown.size() < 2) {
                        return QStringLiteral("no buttons");
                    }
                    for (int a = 0; a < shown.size(); ++a) {
                        for (int b = a + 1; b < shown.size(); ++b) {
                            if (shown[a]->geometry().intersects(shown[b]->geometry())) {
                                return QStringLiteral("\"%1\" and \"%2\" overlap")
                                    .arg(shown[a]->property("text").toString(),
                                         shown[b]->property("text").toString());
                            }
                        }
                    }
                    return {};
                };
                QTRY_COMPARE(where + QStringLiteral(": ") + fault(), where + QStringLiteral(": "));
                test::savePicture(
                    bar, QStringLiteral("narrow-%1-%2.png").arg(QLatin1String(id)).arg(size.width));
            }
        }
    }

    // The machine sheet's fuel prices with the large letters: each price field shows its whole
    // price and each product chooser its whole name, however narrow the window. The electricity
    // price used to scroll its first digits out of a field of a fixed width and the choosers were
    // squeezed into a line too short for both columns.
    void theFuelPricesShowWhole()
    {
        FakeHost host;
        std::unique_ptr<ui::MainWindow> window =
            test::openWindowWith(host, machineDocument(), test::normsOverCarried(kMachineNorms));
        QVERIFY(window != nullptr);
        ui::CaiDat large;
        large.coChu = QStringLiteral("lon");
        window->applySettings(large);
        for (const int width : {1024, 1400}) {
            window->resize(width, width == 1024 ? 700 : 860);
            window->selectSheet(QStringLiteral("tinh-gia-ca-may"));
            ui::FuelPricePanel* panel = nullptr;
            QTRY_VERIFY((panel = window->sheetArea()->findChild<ui::FuelPricePanel*>(
                             QStringLiteral("nguonGiaNhienLieu"))) != nullptr &&
                        panel->isVisible());
            const QString where = QStringLiteral("at %1 px").arg(width);
            const auto fault = [panel]() -> QString {
                const QRect room = panel->parentWidget()->rect();
                const auto outside = [&](QWidget* control) {
                    const QRect at(control->mapTo(panel->parentWidget(), QPoint(0, 0)),
                                   control->size());
                    return !room.contains(at);
                };
                int priced = 0;
                for (QLineEdit* field : panel->findChildren<QLineEdit*>()) {
                    if (field->text().isEmpty()) {
                        continue;
                    }
                    ++priced;
                    // Where the style draws the text, less the two pixels a line edit keeps.
                    QStyleOptionFrame frame;
                    frame.initFrom(field);
                    frame.rect = field->rect();
                    frame.lineWidth =
                        field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
                    const int shown =
                        field->style()
                            ->subElementRect(QStyle::SE_LineEditContents, &frame, field)
                            .width() -
                        4;
                    if (field->fontMetrics().horizontalAdvance(field->text()) > shown) {
                        return QStringLiteral("\"%1\" does not fit %2 px")
                            .arg(field->text())
                            .arg(shown);
                    }
                    if (outside(field)) {
                        return QStringLiteral("\"%1\" is outside the sheet").arg(field->text());
                    }
                }
                if (priced == 0) {
                    return QStringLiteral("no prices");
                }
                for (QComboBox* box : panel->findChildren<QComboBox*>()) {
                    if (!box->isVisible()) {
                        continue;
                    }
                    if (box->width() < box->sizeHint().width()) {
                        return QStringLiteral("\"%1\" is cut").arg(box->currentText());
                    }
                    if (outside(box)) {
                        return QStringLiteral("\"%1\" is outside the sheet")
                            .arg(box->currentText());
                    }
                }
                return {};
            };
            QTRY_COMPARE(where + QStringLiteral(": ") + fault(), where + QStringLiteral(": "));
            test::savePicture(panel, QStringLiteral("narrow-gia-nhien-lieu-%1.png").arg(width));
        }
    }

private:
    test::TestFolders folders_;
};

QTEST_MAIN(NarrowWindowTest)
#include "narrow_window_test.moc"
