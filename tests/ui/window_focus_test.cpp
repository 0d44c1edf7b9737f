// Where the focus goes when a dialog of the window closes, with every key sent through the window
// as a keyboard sends it: after a deletion it is on the row now at the first deleted position,
// after "Tạo mới" and after the explanation notes it is back in the grid, so that the next keys
// neither change a panel's input box nor press a toolbar button.

#include <QApplication>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/document/json.h"
#include "fake_host.h"
#include "test_folders.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/confirm_dialog.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/worksheet/tra_ma_popup.h"
#include "ui/worksheet/worksheet_commands.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_view.h"
#include "worksheet_screen.h"

using namespace velor;
using test::FakeHost;
using test::press;

namespace {

// A heading, a task measured by two lines (deleting it asks), a second task, the subtotal.
constexpr const char* kDocument = R"json({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A",
  "gia":{"XM":"1.500","NC1":"250.000"},"hangMuc":[{"id":"hm1","ten":"Móng","dong":[
    {"id":"h1","loai":"nhom","ten":"Móng","danhSo":"lama"},
    {"id":"t1","loai":"congtac","ma":"AB.11111","ten":"Đào móng","donVi":"m3"},
    {"id":"d1","loai":"diengiai","ten":"Móng M1: 2*3*1,5"},
    {"id":"d2","loai":"diengiai","ten":"Móng M2: 2"},
    {"id":"t2","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót móng","donVi":"m3","klNhap":"2"},
    {"id":"s1","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"h1"}]}]})json";

struct Window {
    FakeHost host;
    std::unique_ptr<ui::MainWindow> window;

    Window()
    {
        ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), QString::fromUtf8(kDocument));
        ui::WindowServices services;
        services.host = &host;
        services.data = [](const QString& path) -> std::optional<QByteArray> {
            if (path == QLatin1String(ui::kNormsFile)) {
                return QByteArray(test::kNorms);
            }
            return std::nullopt;
        };
        services.autosaveDelayMs = 5;
        window = std::make_unique<ui::MainWindow>(std::move(services));
        window->start();
        window->show();
        window->activateWindow();
    }

    bool ready() const
    {
        return QTest::qWaitForWindowActive(window.get()) && QTest::qWaitFor([this] {
                   return window->session().settled() &&
                          window->session().norms() == ui::Session::Norms::Loaded &&
                          view() != nullptr;
               });
    }

    QWindow* handle() const { return window->windowHandle(); }
    ui::WorksheetView* view() const
    {
        return qobject_cast<ui::WorksheetView*>(window->sheetArea()->view());
    }
    ui::WorksheetGrid* grid() const { return view()->grid(); }
    const json::Array& rows() const
    {
        return *json::getIn(window->session().store().hienTai(), {"hangMuc", 0, "dong"}).asArray();
    }
    std::string focusedRow() const { return view()->model()->dong(grid()->tieuDiem().dong).id; }
    ui::ConfirmDialog* confirm() const
    {
        for (auto* dialog : window->findChildren<ui::ConfirmDialog*>()) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }
    ui::DialogFrame* dialog() const
    {
        for (auto* frame : window->findChildren<ui::DialogFrame*>()) {
            if (frame->isVisible()) {
                return frame;
            }
        }
        return nullptr;
    }
};

QString focusName()
{
    QWidget* now = QApplication::focusWidget();
    return now == nullptr ? QStringLiteral("<none>")
                          : QString::fromLatin1(now->metaObject()->className()) + QLatin1Char(' ') +
                                now->objectName();
}

}  // namespace

class WindowFocusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }
    void init() { test::TestFolders::clearStorage(); }

    // The window opens with the keys in the sheet; they used to start on the first title bar
    // button, where Space pressed it and arrows walked the buttons.
    void theWindowStartsWithTheKeysInTheGrid()
    {
        Window w;
        QVERIFY(w.ready());
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        test::typeInto(w.handle(), QStringLiteral("Đ"));
        QVERIFY(w.grid()->editor() != nullptr && w.grid()->editor()->isVisible());
    }

    // Closing the window while a cell is being edited keeps the typed text in the document that
    // is saved before leaving, and tearing the window down afterwards writes nothing into a
    // store that is gone (the next test used to find the heap corrupted).
    void closingWhileACellIsEditedKeepsTheText()
    {
        for (const bool close : {true, false}) {
            Window w;
            QVERIFY(w.ready());
            w.grid()->denO("t2", "ten");
            test::typeInto(w.handle(), QStringLiteral("Xây tường"));
            QVERIFY(w.grid()->editor()->isVisible());
            if (close) {
                w.window->close();
                QTRY_VERIFY(!w.window->isVisible());
                QCOMPARE(QString::fromUtf8(w.rows()[4].get("ten").stringOr()),
                         QStringLiteral("Xây tường"));
                QVERIFY(!w.host.writes().isEmpty());
                QVERIFY(w.host.writes().last().contains(QStringLiteral("Xây tường")));
            }
        }
        // The windows above were torn down with an edit open; a fresh one works.
        Window after;
        QVERIFY(after.ready());
    }

    void afterADeletionTheFocusIsOnTheNextRow()
    {
        Window w;
        QVERIFY(w.ready());
        w.grid()->denO("t1", "ten");
        press(w.handle(), Qt::Key_F8);
        QVERIFY(w.confirm() != nullptr);
        press(w.handle(), Qt::Key_Return);
        QTRY_VERIFY(w.confirm() == nullptr);
        QCOMPARE(w.rows().size(), std::size_t{3});
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        QCOMPARE(w.focusedRow(), std::string("t2"));
        // The next keys go to that row's cell, not to the norm panel.
        const json::Value before = w.window->session().store().hienTai();
        test::typeInto(w.handle(), QStringLiteral("9"));
        press(w.handle(), Qt::Key_Escape);
        QVERIFY(w.window->session().store().hienTai().sameAs(before));
        press(w.handle(), Qt::Key_Up);
        QCOMPARE(w.focusedRow(), std::string("h1"));

        // Cancelling returns to the cell the deletion started from.
        w.grid()->denO("t2", "ten");
        w.window->session().store().doi([](const json::Value& doc) {
            return json::setIn(doc, {"hangMuc", 0, "dong", 1, "ten"}, "Bê tông lót móng 2");
        });
        press(w.handle(), Qt::Key_F8);
        QVERIFY(w.confirm() != nullptr);
        press(w.handle(), Qt::Key_Escape);
        QTRY_VERIFY(w.confirm() == nullptr);
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        QCOMPARE(w.focusedRow(), std::string("t2"));
    }

    void afterANewDocumentTheFocusIsInTheGrid()
    {
        Window w;
        QVERIFY(w.ready());
        w.grid()->denO("t2", "ten");
        QTest::mouseClick(w.window->findChild<QToolButton*>(QStringLiteral("moi")), Qt::LeftButton);
        QVERIFY(w.confirm() != nullptr);
        press(w.handle(), Qt::Key_Return);
        QTRY_VERIFY(w.confirm() == nullptr);
        QCOMPARE(QString::fromUtf8(w.window->session().store().hienTai().get("ten").stringOr()),
                 QStringLiteral("Công trình mới"));
        QTRY_VERIFY(w.view() != nullptr);
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        // Space starts typing in a cell instead of pressing a toolbar button.
        const std::size_t count = w.rows().size();
        press(w.handle(), Qt::Key_Space);
        QCOMPARE(w.rows().size(), count);
    }

    // Each dialog and popup the worksheet opens, opened as a user opens it: the focus is inside it
    // once open, Escape closes it, and the focus is back on the cell the user was on.
    void everyDialogGivesTheCellBack()
    {
        struct Case {
            const char* name;
            std::function<void(Window&)> open;
        };
        const auto click = [](const char* name) {
            return [name](Window& w) {
                auto* button = w.window->findChild<QToolButton*>(QString::fromLatin1(name));
                QVERIFY(button != nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
            };
        };
        const Case cases[] = {
            {"F1, the explanation notes", [](Window& w) { press(w.handle(), Qt::Key_F1); }},
            {"Ctrl+P, the print dialog",
             [](Window& w) { press(w.handle(), Qt::Key_P, Qt::ControlModifier); }},
            {"the settings", click("caiDat")},
            {"Xuất Excel", click("xuatExcel")},
        };
        for (const Case& one : cases) {
            Window w;
            QVERIFY(w.ready());
            w.grid()->denO("t1", "ten");
            one.open(w);
            QTRY_VERIFY2(w.dialog() != nullptr, one.name);
            ui::DialogFrame* dialog = w.dialog();
            QWidget* inside = QApplication::focusWidget();
            QVERIFY2(inside != nullptr && (inside == dialog || dialog->isAncestorOf(inside)),
                     one.name);
            press(w.handle(), Qt::Key_Escape);
            QTRY_VERIFY2(w.dialog() == nullptr, one.name);
            QVERIFY2(focusName() == QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"),
                     qPrintable(QString::fromLatin1(one.name) + QLatin1String(": ") + focusName()));
            QCOMPARE(w.focusedRow(), std::string("t1"));
            press(w.handle(), Qt::Key_Down);
            QCOMPARE(w.focusedRow(), std::string("d1"));
        }
    }

    // The help panel and the code lookup are popups of their own: Escape closes them and the keys
    // are back in the grid.
    void popupsGiveTheCellBack()
    {
        {
            Window w;
            QVERIFY(w.ready());
            w.grid()->denO("t1", "ten");
            QToolButton* help = nullptr;
            for (QToolButton* button : w.view()->findChildren<QToolButton*>()) {
                if (button->text() == QStringLiteral("Hướng dẫn")) {
                    help = button;
                }
            }
            QVERIFY(help != nullptr);
            QTest::mouseClick(help, Qt::LeftButton);
            QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
            press(w.handle(), Qt::Key_Down);
            QCOMPARE(w.focusedRow(), std::string("d1"));
        }

        // The code cell of the second task: typing opens the lookup, Escape closes it.
        Window w;
        QVERIFY(w.ready());
        w.grid()->denO("t2", "ma");
        test::typeInto(w.handle(), QStringLiteral("AF"));
        QTRY_VERIFY(w.view()->popup()->isVisible());
        press(w.handle(), Qt::Key_Escape);
        QTRY_VERIFY(!w.view()->popup()->isVisible());
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        press(w.handle(), Qt::Key_Up);
        QCOMPARE(w.focusedRow(), std::string("d2"));
    }

    // A work item added or chosen with the mouse in the left column leaves the keys in the sheet,
    // which now shows that work item: typing starts a cell there, and the arrows move in the grid
    // instead of choosing yet another work item in the list.
    void aWorkItemChosenWithTheMouseLeavesTheKeysInTheSheet()
    {
        Window w;
        QVERIFY(w.ready());
        w.grid()->denO("t1", "ten");
        // A sheet opened from the column's list and the worksheet opened again.
        const auto entry = [&w](const char* id) {
            for (auto* button : w.window->findChildren<QPushButton*>()) {
                if (button->property("sheetId").toString() == QLatin1String(id)) {
                    return button;
                }
            }
            return static_cast<QPushButton*>(nullptr);
        };
        test::clickThroughWindow(entry("hao-phi-vt"));
        QTRY_COMPARE(w.window->selectedSheet(), QStringLiteral("hao-phi-vt"));
        test::clickThroughWindow(entry("cong-trinh"));
        QTRY_VERIFY(w.view() != nullptr);
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        w.grid()->denO("t1", "ten");

        const auto items = [&w] {
            return json::getIn(w.window->session().store().hienTai(), {"hangMuc"}).asArray();
        };

        test::clickThroughWindow(w.window->findChild<QPushButton*>(QStringLiteral("themHangMuc")));
        QTRY_COMPARE(items()->size(), std::size_t{2});
        const QString added = QString::fromUtf8((*items())[1].get("id").stringOr());
        QTRY_COMPARE(w.window->selectedWorkItem(), added);
        QTRY_VERIFY(w.view() != nullptr && w.view()->commands()->hangMucId() == added);
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        test::typeInto(w.handle(), QStringLiteral("Đ"));
        QVERIFY(w.grid()->editor() != nullptr && w.grid()->editor()->isVisible());
        press(w.handle(), Qt::Key_Escape);

        auto* list = w.window->findChild<QComboBox*>(QStringLiteral("chonHangMuc"));
        QVERIFY(list != nullptr);
        test::clickThroughWindow(list);
        QTRY_VERIFY(list->view()->isVisible());
        QAbstractItemView* choices = list->view();
        const QPoint first = choices->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseMove(choices->viewport(), first);
        QTRY_COMPARE(choices->currentIndex().row(), 0);
        QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, first);
        QTRY_COMPARE(w.window->selectedWorkItem(), QStringLiteral("hm1"));
        QTRY_VERIFY(w.view() != nullptr && w.view()->commands()->hangMucId() == "hm1");
        QTRY_COMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        const std::string before = w.focusedRow();
        press(w.handle(), Qt::Key_Down);
        QCOMPARE(w.window->selectedWorkItem(), QStringLiteral("hm1"));
        QVERIFY(w.focusedRow() != before);
    }

    // A command button of a sheet's bar is made afresh when its change lands: the keys were left
    // on the title bar's first button, "Mới", where the next Space asked to start a new estimate.
    // Clicked, the button leaves the keys in the sheet; pressed by keyboard, they go back to it.
    void aSheetBarCommandLeavesTheKeysInTheSheet()
    {
        for (const bool byKeyboard : {false, true}) {
            Window w;
            QVERIFY(w.ready());
            w.window->selectSheet(QStringLiteral("chi-phi-tb"));
            QPushButton* add = nullptr;
            QTRY_VERIFY((add = [&w]() -> QPushButton* {
                            for (auto* button : w.window->findChildren<QPushButton*>()) {
                                if (button->text() == QStringLiteral("Thêm thiết bị") &&
                                    button->isVisible()) {
                                    return button;
                                }
                            }
                            return nullptr;
                        }()) != nullptr);
            QWidget* sheet = w.window->sheetArea()->view();
            QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
            if (byKeyboard) {
                add->setFocus(Qt::TabFocusReason);
                press(w.handle(), Qt::Key_Space);
            } else {
                test::clickThroughWindow(add);
            }
            const auto equipment = [&w] {
                const json::Array* lines =
                    json::getIn(w.window->session().store().hienTai(), {"thietBi", "dong"})
                        .asArray();
                return lines != nullptr ? lines->size() : std::size_t{0};
            };
            QTRY_COMPARE(equipment(), std::size_t{1});
            QTRY_VERIFY2(sheet->isAncestorOf(QApplication::focusWidget()), qPrintable(focusName()));
            press(w.handle(), Qt::Key_Space);
            QTest::qWait(20);
            QVERIFY2(w.confirm() == nullptr, byKeyboard ? "by keyboard" : "by mouse");
        }
    }

    void afterTheExplanationNotesTheArrowsMoveInTheGrid()
    {
        Window w;
        QVERIFY(w.ready());
        w.grid()->denO("t1", "ten");
        press(w.handle(), Qt::Key_F1);
        QVERIFY(w.dialog() != nullptr);
        press(w.handle(), Qt::Key_Escape);
        QTRY_VERIFY(w.dialog() == nullptr);
        QCOMPARE(focusName(), QStringLiteral("velor::ui::WorksheetGrid luoiCongTrinh"));
        press(w.handle(), Qt::Key_Down);
        QCOMPARE(w.focusedRow(), std::string("d1"));
    }

private:
    // The windows autosave into the per-user settings: each run keeps them to itself, so that a
    // window test running beside it cannot hand it another document.
    test::TestFolders folders_;
};

QTEST_MAIN(WindowFocusTest)
#include "window_focus_test.moc"
