// The dossier's opening sheets open the project information from their cells' context menu
// (with the project's picture), once; the blank area around any sheet's table offers it in the
// sheet's own section; choosing it opens the dialog. Right clicks go through the window.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>
#include <string>

#include "core/document/json.h"
#include "output/render_decor.h"
#include "print_fixture.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cost_sheet_view.h"
#include "ui/cover_frame.h"
#include "ui/data_files.h"
#include "ui/dialog_frame.h"
#include "ui/document_store.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/frame_picker.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;

namespace {

const QString kEntry = QStringLiteral("Thông tin công trình");

QString projectDocument()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","diaDiem":"Xã Hà Trung, Thanh Hóa",)"
        R"("thongTin":{"chuDauTu":"UBND xã Hà Trung"},"hangMuc":[{"id":"hm1","ten":"Móng","dong":[]}]})");
}

struct Seen {
    QStringList entries;
    bool withPicture = false;
};

// The entries of the menu a right click at `at` of the grid opens; `choose` is triggered when
// listed.
Seen rightClickAt(ui::LuoiTrang* luoi, QPoint at, const QString& choose = {})
{
    Seen seen;
    QTimer::singleShot(60, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                seen.entries << action->text();
            }
            if (action->text() == kEntry) {
                seen.withPicture = !action->icon().isNull();
                if (action->text() == choose) {
                    chosen = action;
                }
            }
        }
        menu->close();
        if (chosen != nullptr) {
            chosen->trigger();
        }
    });
    test::rightClick(luoi->bang()->viewport(), at);
    QTest::qWait(120);
    return seen;
}

QPoint centreOf(ui::LuoiTrang* luoi, std::size_t row, std::size_t column)
{
    return luoi->bang()
        ->visualRect(luoi->moHinh().index(static_cast<int>(row), static_cast<int>(column)))
        .center();
}

// The first row below the page, scrolled into sight: a cell of no page that holds nothing.
QPoint blankPoint(ui::LuoiTrang* luoi)
{
    const QModelIndex below =
        luoi->moHinh().index(static_cast<int>(luoi->moHinh().soDongTrang()) + 1, 0);
    if (!below.isValid() || !luoi->moHinh().ngoaiTrang(static_cast<std::size_t>(below.row()), 0)) {
        return {-1, -1};
    }
    luoi->bang()->scrollTo(below);
    return luoi->bang()->visualRect(below).center();
}

}  // namespace

class DossierMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        test::TestFolders::clearStorage();
        window_ = test::openWindowWith(host_, projectDocument(), ui::resourceDataFiles());
        QVERIFY(window_ != nullptr);
    }

    void cleanup() { window_.reset(); }

    void theDossierSheetsCellsOpenTheProjectInformation()
    {
        for (const char* sheet : {"bia-ngoai", "bia-trong", "thuyet-minh"}) {
            window_->selectSheet(QString::fromLatin1(sheet));
            QVERIFY(view() != nullptr);
            ui::LuoiTrang* luoi = view()->luoi();
            const auto filled = test::findCell(luoi->moHinh(), [](const sheets::O& cell) {
                return cell.gt.find("Nhà A") != std::string::npos ||
                       cell.gt.find("NHÀ A") != std::string::npos;
            });
            QVERIFY2(filled.has_value(), sheet);
            const Seen seen = rightClickAt(luoi, centreOf(luoi, filled->row, filled->column));
            QVERIFY2(seen.entries.count(kEntry) == 1, qPrintable(seen.entries.join('|')));
            QVERIFY(seen.withPicture);
        }
        // Chosen: the dialog opens over the window.
        ui::LuoiTrang* luoi = view()->luoi();
        const auto filled =
            test::findCell(luoi->moHinh(), [](const sheets::O& cell) { return !cell.gt.empty(); });
        QVERIFY(filled.has_value());
        rightClickAt(luoi, centreOf(luoi, filled->row, filled->column), kEntry);
        QTRY_VERIFY(window_->findChild<ui::DialogFrame*>() != nullptr &&
                    window_->findChild<ui::DialogFrame*>()->isVisible());
    }

    // Beside the table, on a cell of no page that holds nothing, every sheet offers it among the
    // whole sheet's entries, without a picture.
    void theBlankAreaOffersItOnEverySheet()
    {
        for (const char* sheet : {"bia-ngoai", "tmdt"}) {
            window_->selectSheet(QString::fromLatin1(sheet));
            QVERIFY(view() != nullptr);
            ui::LuoiTrang* luoi = view()->luoi();
            const QPoint at = blankPoint(luoi);
            QVERIFY(luoi->bang()->viewport()->rect().contains(at));
            const Seen seen = rightClickAt(luoi, at);
            QVERIFY2(seen.entries.count(kEntry) == 1, qPrintable(seen.entries.join('|')));
            QVERIFY2(!seen.withPicture,
                     qPrintable(QString::fromLatin1(sheet) + seen.entries.join(QLatin1Char(0x7c))));
            QVERIFY(seen.entries.contains(QStringLiteral("Chép cả bảng sang Excel")));
        }
        ui::LuoiTrang* luoi = view()->luoi();
        rightClickAt(luoi, blankPoint(luoi), kEntry);
        QTRY_VERIFY(window_->findChild<ui::DialogFrame*>() != nullptr &&
                    window_->findChild<ui::DialogFrame*>()->isVisible());
    }

    // The outer cover is drawn in the frame in effect, "Nét liền" until one is chosen; its bar's
    // button names it and opens the chooser, whose choice is one undoable change; "Đặt làm mặc
    // định" remembers the frame on this machine, drops the document's now redundant setting, and
    // print draws the remembered frame.
    void theCoverBarChoosesItsFrame()
    {
        window_->selectSheet(QStringLiteral("bia-ngoai"));
        QVERIFY(view() != nullptr);
        QPushButton* button = view()->nutKhungVien();
        QVERIFY(button != nullptr);
        QTRY_VERIFY(button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Nét liền"));
        QCOMPARE(view()->luoi()->phuHien().maKhung, std::string("k01"));
        ui::LuoiTrang* luoi = view()->luoi();
        const auto filled =
            test::findCell(luoi->moHinh(), [](const sheets::O& cell) { return !cell.gt.empty(); });
        QVERIFY(filled.has_value());
        const Seen seen = rightClickAt(luoi, centreOf(luoi, filled->row, filled->column));
        QVERIFY2(seen.entries.contains(QStringLiteral("Khung viền")),
                 qPrintable(seen.entries.join('|')));

        ui::DocumentStore& store = window_->session().store();
        const json::Value before = store.hienTai();
        const auto choose = [&](const char* code) {
            test::clickThroughWindow(button);
            QTRY_VERIFY(view()->findChild<ui::ChonKhungVien*>() != nullptr);
            QPointer<ui::ChonKhungVien> panel = view()->findChild<ui::ChonKhungVien*>();
            QTRY_VERIFY(panel->isVisible());
            if (code == nullptr) {
                test::clickThroughWindow(panel->nutMacDinh());
            } else {
                test::clickThroughWindow(panel->nutKhung(code));
            }
            // A choice closes the panel; the default button leaves it open.
            if (panel) {
                panel->close();
            }
            QTRY_VERIFY(view()->findChild<ui::ChonKhungVien*>() == nullptr);
        };
        choose("k25");
        QCOMPARE(json::getIn(store.hienTai(), {"khungVien", "mau"}).stringOr(),
                 std::string_view("k25"));
        QTRY_COMPARE(button->text(), QStringLiteral("Góc hoa hồng"));
        QCOMPARE(view()->luoi()->phuHien().maKhung, std::string("k25"));
        QCOMPARE(output::khungCua(store.hienTai()), std::string("k25"));
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("bia-ngoai-hoa-hong.png"));
        window_->undo();
        QVERIFY(store.hienTai() == before);
        QTRY_COMPARE(button->text(), QStringLiteral("Nét liền"));

        choose("k25");
        choose(nullptr);
        QVERIFY(store.hienTai().get("khungVien").isNull());
        QCOMPARE(ui::readStored(QString::fromLatin1(ui::kFrameDefaultKey)).value_or(QString()),
                 QStringLiteral(R"({"mau":"k25","mauSac":"goc"})"));
        QTRY_COMPARE(button->text(), QStringLiteral("Góc hoa hồng"));
        QCOMPARE(view()->luoi()->phuHien().maKhung, std::string("k25"));
        QCOMPARE(output::khungCua(store.hienTai()), std::string("k25"));
        output::datKhungMacDinh(json::Value());
    }

private:
    ui::CostSheetView* view() const
    {
        return qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
    }

    test::TestFolders folders_;
    test::PrintHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

QTEST_MAIN(DossierMenuTest)
#include "dossier_menu_test.moc"
