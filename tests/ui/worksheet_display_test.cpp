// What the worksheet grid shows and how it is handled: title rows, numbers in Vietnamese form,
// cell styles and tooltips, hand formats, hidden rows and lines, the selection and the address
// box, row heights, merged cells, the remembered columns, and a picture of the screen.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "core/document/json.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "ui/app_setup.h"
#include "ui/local_storage.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/worksheet/tra_ma_popup.h"
#include "ui/worksheet/worksheet_address_box.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_status_line.h"
#include "ui/worksheet/worksheet_view.h"
#include "ui/worksheet/worksheet_view_state.h"
#include "worksheet_screen.h"

using namespace velor;
using test::document;
using test::rowsOf;
using test::Screen;
using test::text;
using test::typeText;

// Each test builds its own Screen, over the sample document or over a copy changed with setIn,
// then acts on the grid or view and checks the model, the store and the labels. In the setIn paths
// the index after "dong" picks the row: 1 is t1, 2 is d1, 3 is d2 and 4 is t2.
class WorksheetDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first Screen is made.
    void initTestCase() { ui::prepareApplication(*qApp); }
    // Column settings outlive a Screen through local storage, so it is emptied before each test;
    // otherwise columns hidden in one test would be missing in the next.
    void init() { test::TestFolders::clearStorage(); }

    void titleRowsNumbersAndTotalsAreShown()
    {
        Screen screen;
        ui::WorksheetModel& model = screen.model();
        // Model rows count from 0 but the numbers shown beside them from 1, so row 0 carries
        // number 1.
        QCOMPARE(model.dong(0).soDong, 1);
        QCOMPARE(text(model.o(0)[3].chu),
                 QStringLiteral("BẢNG CHI TIẾT KHỐI LƯỢNG CÔNG TÁC XÂY DỰNG"));
        QCOMPARE(screen.shown("__dau_congTrinh__", "ten"),
                 QStringLiteral("Công trình: Nhà làm việc"));
        QCOMPARE(screen.shown("__dau_hangMuc__", "ten"), QStringLiteral("Hạng mục: Phần móng"));
        QCOMPARE(screen.shown("h1", "stt"), QStringLiteral("I"));
        QCOMPARE(screen.shown("h1", "ma"), QStringLiteral("*"));
        // 2×3×1,5 + 2×1,2×1×1 = 11,4; NC 0,5 công × 250.000 = 125.000 per m³.
        QCOMPARE(screen.shown("t1", "kl"), QStringLiteral("11,4"));
        QCOMPARE(screen.shown("d1", "ten"), QStringLiteral("Móng M1: 2*3*1,5 = 9"));
        QCOMPARE(screen.shown("t1", "dgNC"), QStringLiteral("125.000"));
        // Quantity times unit price: 11,4 × 125.000 = 1.425.000.
        QCOMPARE(screen.shown("t1", "ttNC"), QStringLiteral("1.425.000"));
        QCOMPARE(screen.shown("t2", "kl"), QStringLiteral("1.234,5"));
        // The hand-typed quantity times the unit price: 1.234,5 × 327.000 = 403.681.500.
        QCOMPARE(screen.shown("t2", "ttVL"), QStringLiteral("403.681.500"));
        QCOMPARE(screen.shown("__thm__", "ten"), QStringLiteral("TỔNG HẠNG MỤC"));
        // Equal to the labour amount of t1 alone, so t2 adds nothing to this column.
        QCOMPARE(screen.shown("__thm__", "ttNC"), QStringLiteral("1.425.000"));
        // The total row is numbered after the rows, the new row and one more: 6 + 6 + 2.
        QCOMPARE(model.dong(model.dongCua("__thm__")).soDong, 14);
        const QModelIndex amount = model.index(model.dongCua("t1"), model.cotCua("ttNC"));
        QVERIFY(model.data(amount, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        // The header shows a spreadsheet letter by position: with the default columns kl is the
        // twelfth, hence L. Its full name is in the tooltip.
        QCOMPARE(model.headerData(model.cotCua("kl"), Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("L"));
        QCOMPARE(model.headerData(model.cotCua("dgVL"), Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Đơn giá – Vật liệu"));
        QCOMPARE(
            model.headerData(model.cotCua("nguonDM"), Qt::Horizontal, Qt::ToolTipRole).toString(),
            QStringLiteral("Nguồn – Định mức (không in)"));
        QCOMPARE(screen.view.statusLine()->chuTong(),
                 QStringLiteral("Tổng hạng mục: VL 403.681.500 · NC 1.425.000 · Máy 0 đ"));
    }

    void codeStylesAndTooltips()
    {
        json::Value duAn = document();
        // setIn gives back the changed document, so its result has to be assigned. This code is
        // one the library does not have, which leads to the error style and the "Tự đặt" source
        // checked below.
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 4, "ma"}, "XX.99999");
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 2, "ghiChu"}, "Đo theo bản vẽ KC-02");
        Screen screen(duAn);
        ui::WorksheetModel& model = screen.model();
        // Returns a copy of the cell. Both ids must be shown at the moment: an absent one gives
        // -1, which the cast would turn into a huge index.
        const auto cell = [&](std::string_view row, std::string_view column) {
            return model.o(model.dongCua(row))[static_cast<std::size_t>(model.cotCua(column))];
        };
        QCOMPARE(cell("t2", "ma").kieu, ui::KieuChu::Loi);
        QCOMPARE(text(cell("t2", "ma").goiY),
                 QStringLiteral("Mã không có trong bộ định mức đang dùng"));
        // The quantity of t2 was typed by hand, so it is styled differently from a calculated one
        // and its tooltip says how to get the calculation back.
        QCOMPARE(cell("t2", "kl").kieu, ui::KieuChu::GoTay);
        QCOMPARE(text(cell("t2", "kl").goiY),
                 QStringLiteral("Khối lượng gõ tay (xóa ô để tính lại tự động)"));
        QCOMPARE(cell("d1", "ten").kieu, ui::KieuChu::CongThuc);
        QVERIFY(cell("d1", "ten").thut);
        // Set because d1 was given a note above; the tooltip carries the same note behind the
        // prefix "Ghi chú: ".
        QVERIFY(cell("d1", "ten").gocDo);
        QCOMPARE(text(cell("d1", "ten").goiY), QStringLiteral("Ghi chú: Đo theo bản vẽ KC-02"));
        QCOMPARE(text(cell("t1", "nguonDM").chu), QStringLiteral("TT38/2026"));
        QCOMPARE(text(cell("t2", "nguonDM").chu), QStringLiteral("Tự đặt"));
        QCOMPARE(text(cell("t1", "nguonGia").chu), QStringLiteral("Thanh Hóa – 07/2026"));
        QCOMPARE(text(cell("t1", "hsVL").chu), QStringLiteral("1"));
    }

    void handFormatsAndHiddenRowsAndLines()
    {
        json::Value duAn = document();
        // Hand formats are stored per column id inside the row, with the values as strings, so
        // bold is "1" and not a number.
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 4, "dinhDang"},
                           *json::parse("{\"ten\":{\"dam\":\"1\",\"nen\":\"#fff2cc\"}}").value);
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 3, "an"}, true);
        Screen screen(duAn);
        ui::WorksheetModel& model = screen.model();
        // A reference into the model's cells, so it is read before the lines are hidden further
        // down.
        const ui::OLuoi& name =
            model.o(model.dongCua("t2"))[static_cast<std::size_t>(model.cotCua("ten"))];
        QCOMPARE(text(name.dinhDang.get(sheets::KhoaKieu::Dam)), QStringLiteral("1"));
        // The hidden line keeps its number: t2 stays row 11.
        QCOMPARE(model.dongCua("d2"), -1);
        // h1 is row 7, t1 8, d1 9 and the hidden d2 10, so t2 stays 11 although it is drawn
        // directly below d1.
        QCOMPARE(model.dong(model.dongCua("t2")).soDong, 11);
        QCOMPARE(screen.view.statusLine()->chuDongAn(),
                 QStringLiteral("Đang ẩn 1 dòng (chuột phải › Hiện dòng)."));
        // Hides the measurement lines through the view's option, while d2 above was hidden by a
        // flag in its own row.
        screen.view.datAnDienGiai(true);
        QCOMPARE(model.dongCua("d1"), -1);
        QVERIFY(model.dongCua("t1") >= 0);
        // Hidden lines still count: the task keeps its quantity.
        QCOMPARE(screen.shown("t1", "kl"), QStringLiteral("11,4"));
        // The option stays for the next screen the window makes over the same project, until
        // switched off again.
        const auto nextScreen = [&screen] {
            // A second view over the same store, as when the window replaces its screen. It refers
            // to the store and library held by the first Screen, which must outlive it.
            auto view = std::make_unique<ui::WorksheetView>(screen.store);
            view->showInputs(
                ui::SheetInputs{&screen.store.trangThai(), TraMa(screen.library), &screen.library});
            return view;
        };
        const auto next = nextScreen();
        QCOMPARE(next->model()->dongCua("d1"), -1);
        // Switched off through the second view; the third one, made in the next line, must already
        // see the change.
        next->datAnDienGiai(false);
        QVERIFY(nextScreen()->model()->dongCua("d1") >= 0);
        // Another project's window starts with the lines shown.
        QVERIFY(Screen(duAn).model().dongCua("d1") >= 0);
    }

    void selectionNeverTakesTitleRowsIntoABlock()
    {
        Screen screen;
        screen.focus("h1", "ma");
        QTest::keyClick(screen.grid(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(screen.grid(), Qt::Key_Right, Qt::ShiftModifier);
        // The focus starts at C7, the code cell of h1. Shift+Down adds row 8 and Shift+Right
        // column D, which gives C7:D8.
        QCOMPARE(screen.view.addressBox()->diaChi(), QStringLiteral("C7:D8"));
        QTest::keyClick(screen.grid(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(screen.grid(), Qt::Key_Up, Qt::ShiftModifier);
        // The first Up takes the block back to row 7; the other two push against the title rows
        // above h1, and the block's top must not move.
        QTest::keyClick(screen.grid(), Qt::Key_Up, Qt::ShiftModifier);
        const ui::KhoiChon block = screen.grid()->khoi();
        QCOMPARE(block.dongDau, screen.model().dongCua("h1"));
        // A click on a row number selects the whole row.
        const int row = screen.model().dongCua("t1");
        // The strip left of the first cell, as wide as the row numbers and as high as the row, in
        // viewport coordinates.
        const QRect number(0, screen.grid()->hinhO({row, 0}).y(), ui::WorksheetGrid::kRongSoDong,
                           screen.grid()->caoDong(row));
        QTest::mouseClick(screen.grid()->viewport(), Qt::LeftButton, {}, number.center());
        QCOMPARE(screen.grid()->khoi().cotCuoi, screen.model().columnCount() - 1);
        // All 23 columns of row 8: W is the 23rd letter.
        QCOMPARE(screen.view.addressBox()->diaChi(), QStringLiteral("A8:W8"));
    }

    void rowHeightHandleDragsAndResets()
    {
        Screen screen;
        ui::WorksheetGrid* grid = screen.grid();
        const int row = screen.model().dongCua("t1");
        const QRect cell = grid->hinhO({row, 0});
        // The handle is the lower edge of the row within the number strip, here one pixel above
        // the bottom.
        const QPoint handle(ui::WorksheetGrid::kRongSoDong / 2, cell.bottom() - 1);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, handle);
        // The move is built by hand so that it reports the left button as held; a move itself
        // names no button, hence NoButton for the first of the two.
        QMouseEvent drag(QEvent::MouseMove, QPointF(handle + QPoint(0, 20)),
                         grid->viewport()->mapToGlobal(QPointF(handle + QPoint(0, 20))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drag);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, handle + QPoint(0, 20));
        // Without a hand height the drag starts from 26 px.
        QCOMPARE(screen.rows()[1].get("caoDong").numberOr(0), 46.0);
        QCOMPARE(grid->caoDong(row), 46);
        // The row is now 46 px high, so its lower edge has moved and the handle is looked up
        // again. A double click there removes the stored height, and the row falls back to the
        // height of one line.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           QPoint(handle.x(), grid->hinhO({row, 0}).bottom() - 1));
        QVERIFY(screen.rows()[1].get("caoDong").isNull());
        QCOMPARE(grid->caoDong(row), grid->delegate().caoMotDong());
        // The title rows keep theirs with the sheet's hand edits.
        const int title = screen.model().dongCua("__dau_hangMuc__");
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           QPoint(handle.x(), grid->hinhO({title, 0}).bottom() - 1));
        // No height was set for this title row, so after the double click the sheet must still
        // hold nothing under caoDongTrang.
        QVERIFY(screen.store.hienTai().get("caoDongTrang").isNull());
    }

    void mergedCellsSpanAndOnlyTheFirstIsEdited()
    {
        json::Value duAn = document();
        // The merge runs over two rows, d1 to d2, and four columns, sl, dai, rong and cao. Its
        // first cell therefore reports gop 4 and gopDoc 2.
        duAn = json::setIn(duAn, {"hangMuc", 0, "gopO"},
                           *json::parse(R"([{"tuDong":"d1","denDong":"d2","tuCot":"sl",
                                             "denCot":"cao"}])")
                                .value);
        Screen screen(duAn);
        ui::WorksheetModel& model = screen.model();
        const int top = model.dongCua("d1");
        const int left = model.cotCua("sl");
        const ui::OLuoi& first = model.o(top)[static_cast<std::size_t>(left)];
        QCOMPARE(first.gop, 4);
        QCOMPARE(first.gopDoc, 2);
        // Row d2, column rong: inside the merge but not its first cell, so it is marked as
        // covered.
        QVERIFY(model.o(top + 1)[static_cast<std::size_t>(left + 2)].biGop);
        const QRect span = screen.grid()->hinhO({top, left});
        QCOMPARE(span.height(), screen.grid()->caoDong(top) + screen.grid()->caoDong(top + 1));
        // A click inside the merge focuses its first cell; Down leaves the merge at once.
        QTest::mouseClick(screen.grid()->viewport(), Qt::LeftButton, {},
                          screen.grid()->hinhO({top + 1, left + 2}).center());
        QCOMPARE(screen.grid()->tieuDiem(), (ui::OLuoiChon{top, left}));
        // From d1 a plain step down would reach d2, which the merge covers, so the focus has to
        // land on t2.
        QTest::keyClick(screen.grid(), Qt::Key_Down);
        QCOMPARE(screen.grid()->tieuDiem().dong, model.dongCua("t2"));
    }

    // On a fresh profile the grid shows every column at its own width with the row number, STT,
    // drawing mark and code fixed, not all at one width until a column is hidden and shown.
    void aFreshProfileShowsTheDefaultWidths()
    {
        // Confirms that nothing is stored, so the widths below are the defaults and not remembered
        // ones.
        QVERIFY(!ui::readStored(QString::fromLatin1(ui::kWorksheetViewKey)).has_value());
        Screen screen;
        // The description column is left out because it has no fixed default here: it is only
        // required to be at least 260 px wide.
        const std::pair<const char*, int> widths[] = {
            {"stt", 46},      {"kyHieuBV", 72}, {"ma", 100}, {"donVi", 70},  {"sl", 64},
            {"dai", 56},      {"rong", 56},     {"cao", 56}, {"heSoCK", 60}, {"klMot", 88},
            {"kl", 92},       {"dgVL", 96},     {"ttM", 96}, {"hsVL", 42},   {"hsM", 42},
            {"nguonGia", 90}, {"nguonDM", 90},
        };
        for (const auto& [id, width] : widths) {
            const int column = screen.model().cotCua(id);
            QVERIFY2(column >= 0, id);
            // The message names the column and its actual width, since a loop over many columns
            // would not otherwise show which one failed.
            QVERIFY2(screen.grid()->rongCot(column) == width,
                     qPrintable(QStringLiteral("%1: %2")
                                    .arg(QString::fromLatin1(id))
                                    .arg(screen.grid()->rongCot(column))));
        }
        QVERIFY(screen.grid()->rongCot(screen.model().cotCua("ten")) >= 260);
        // The three are stt, kyHieuBV and ma; the strip with the row numbers is not counted.
        QCOMPARE(screen.grid()->soCotGhim(), 3);
    }

    // "Lớn (14)" chosen while the grid is open: the cells take the size, and a wrapped
    // measurement line (drawn in italic) is measured again in it instead of keeping the height
    // it had in the smaller size and being cut off.
    void theTextSizeReachesTheGridAndItsRowHeights()
    {
        json::Value duAn = document();
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 2, "ten"},
                           "Móng M1 trục A-B giữa hai cột biên phía bắc, kể cả phần giằng: "
                           "2x1,2x0,8");
        Screen screen(duAn);
        const int row = screen.model().dongCua("d1");
        const int ten = screen.model().cotCua("ten");
        // Measures the wrapped text independently of the grid, with the delegate's current font
        // and the cell's width less 10 px and the line's indent. The 100'000 px leave the height
        // unlimited. It is worked out anew on each call, so it follows the font change below.
        const auto needed = [&] {
            const QFontMetrics metrics(screen.grid()->delegate().font(ui::KieuDongLuoi::DienGiai));
            const QRect cell = screen.grid()->hinhO({row, ten});
            const QString shown = text(screen.model().o(row)[static_cast<std::size_t>(ten)].chu);
            return metrics
                .boundingRect(QRect(0, 0, cell.width() - 10 - ui::kThutDienGiai, 100'000),
                              Qt::TextWordWrap, shown)
                .height();
        };
        const int before = screen.grid()->caoDong(row);
        // The row fits its text in the normal size first, so that a failure later can only come
        // from the change of size.
        QVERIFY(before >= needed());
        ui::CaiDat large;
        large.coChu = QStringLiteral("lon");
        // Applied while the screen is open: the grid has to react by itself, without a new Screen.
        ui::applyTheme(*qApp, large);
        QCOMPARE(screen.grid()->delegate().font(ui::KieuDongLuoi::DienGiai).pixelSize(), 14);
        QVERIFY(screen.grid()->delegate().font(ui::KieuDongLuoi::DienGiai).italic());
        QVERIFY2(
            screen.grid()->caoDong(row) >= needed(),
            qPrintable(QStringLiteral("%1 < %2").arg(screen.grid()->caoDong(row)).arg(needed())));
        // Larger type needs more height, so a row that kept its old measurement would fail here.
        QVERIFY(screen.grid()->caoDong(row) > before);
        // The theme belongs to the whole application, so the default is put back for the tests
        // that follow; the grid must follow this way too, back to 13 px.
        ui::applyTheme(*qApp, ui::CaiDat{});
        QCOMPARE(screen.grid()->delegate().font(ui::KieuDongLuoi::DienGiai).pixelSize(), 13);
    }

    void columnsAreHiddenMovedAndRemembered()
    {
        {
            Screen screen;
            // Takes the current column state, changes it and hands it back to the view, which also
            // stores it.
            screen.view.datTrangThaiCot(ui::doiDaiRongCao(screen.view.trangThaiCot()));
            QCOMPARE(screen.model().cotCua("dai"), -1);
            // Letters follow the visible columns only: kl moves from L, the twelfth, to F, the
            // sixth, so six columns before it are gone.
            QCOMPARE(screen.model()
                         .headerData(screen.model().cotCua("kl"), Qt::Horizontal, Qt::DisplayRole)
                         .toString(),
                     QStringLiteral("F"));
        }
        QVERIFY(ui::readStored(QString::fromLatin1(ui::kWorksheetViewKey)).has_value());
        // The first Screen ended with the block above, so the hidden columns can only have come
        // from storage.
        Screen again;
        QCOMPARE(again.model().cotCua("dai"), -1);
        again.view.datTrangThaiCot(ui::hienHetCot(again.view.trangThaiCot()));
        QVERIFY(again.model().cotCua("dai") >= 0);

        // The unit's header dragged onto the left half of the description's: the unit comes first.
        ui::WorksheetGrid* grid = again.grid();
        // Row 0 serves only to find where the columns lie horizontally; the vertical position
        // comes from the header strip, at half of kCaoChuCot.
        const QRect unit = grid->hinhO({0, again.model().cotCua("donVi")});
        const QRect name = grid->hinhO({0, again.model().cotCua("ten")});
        const QPoint from(unit.center().x(), ui::WorksheetGrid::kCaoChuCot / 2);
        // Ten pixels from the left edge is well within the left half, which means "insert before".
        const QPoint to(name.left() + 10, from.y());
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent drag(QEvent::MouseMove, QPointF(to), grid->viewport()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drag);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
        // The order is now ma at 2, donVi at 3 and ten at 4. The code stays where it was, as the
        // last of the fixed columns.
        QCOMPARE(again.model().cotCua("donVi") + 1, again.model().cotCua("ten"));
        QCOMPARE(again.model().cotCua("ma"), 2);
        // Reads the state back from storage, so the move was remembered and not only shown.
        QVERIFY(ui::docTrangThaiCot().cot.has_value());
    }

    void screenshot()
    {
        json::Value duAn = document();
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 2, "ghiChu"}, "Đo theo bản vẽ KC-02");
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 1, "ten"},
                           "Đào móng băng bằng thủ công, rộng ≤ 3 m, sâu ≤ 1 m, đất cấp II, kể cả "
                           "vận chuyển đất trong phạm vi 30 m và đổ đúng nơi quy định");
        Screen screen(duAn);
        screen.focus("t1", "ten");
        // The wrapped description makes its row tall enough for every line.
        const int row = screen.model().dongCua("t1");
        // More than twice the height of one line, so the long description has been wrapped onto
        // several lines.
        QVERIFY(screen.grid()->caoDong(row) > 2 * screen.grid()->delegate().caoMotDong());
        // Runs the event loop briefly so that pending painting is finished before the grab.
        QTest::qWait(20);
        velor::test::savePicture(screen.view.grab(), QStringLiteral("worksheet_grid.png"));
        // The lookup opens for the code cell.
        screen.focus("t2", "ma");
        // F2 starts editing, and on a code cell that brings up the lookup, which is grabbed
        // separately from the view.
        QTest::keyClick(screen.grid(), Qt::Key_F2);
        QVERIFY(screen.view.popup()->isVisible());
        velor::test::savePicture(screen.view.popup()->grab(),
                                 QStringLiteral("worksheet_popup.png"));
    }

private:
    // Built with the test object, so it exists before initTestCase and the first clearStorage, and
    // lasts until the final test is over.
    test::TestFolders folders_;
};

QTEST_MAIN(WorksheetDisplayTest)
#include "worksheet_display_test.moc"
