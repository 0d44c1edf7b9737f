// The bars above the sheets in a small window with the large letters: every button shows its
// whole label and the sheet's note keeps a readable width, the buttons going on in a new line
// when the width runs out. They used to be squeezed into one line, the buttons cut to a part of
// their labels and the note wrapped a word a line into a column taller than the sheet below it.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "fake_host.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "ui/app_setup.h"
#include "ui/flow_layout.h"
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

private:
    test::TestFolders folders_;
};

QTEST_MAIN(NarrowWindowTest)
#include "narrow_window_test.moc"
