// The sheet view's page frame and signature blocks, inserting signature templates, ranges kept
// out of the pinned rows, the cell tip delay and the row height dialog, driven offscreen.

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "core/document/json.h"
#include "sheets/signature_templates.h"
#include "tests/sheet_view/sheet_fixture.h"
#include "tests/support/pictures.h"
#include "ui/dialog_frame.h"
#include "ui/effects.h"
#include "ui/sheet_view/format_toolbar.h"
#include "ui/sheet_view/frame_picker.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/pinned_rows.h"
#include "ui/sheet_view/tooltip_delay.h"

using namespace velor;
using namespace velor::sheet_view_test;
using velor::ui::Vung;

namespace {

// Text that does not parse gives a null value instead of stopping the test, so a mistake in a
// literal shows up later as a failed comparison.
json::Value parsed(std::string_view text)
{
    return json::parse(text).value.value_or(json::Value());
}

// A cover-like page: no table cells, a few tall free rows.
Trang coverPage()
{
    // Three equal columns with the title in the middle one of the third row. The other rows hold
    // empty text, which leaves the corners and edges free for the frame checks.
    SheetBuilder b({300, 300, 300});
    for (int i = 0; i < 6; ++i) {
        b.dong({{1, text(i == 2 ? "DỰ TOÁN XÂY DỰNG" : "")}});
    }
    return b.ket();
}

// The fixture with a default layout of two blocks: an undated one without a name, and a dated
// one on the right half.
Trang signedPage()
{
    // The two y values differ by one line of 26 on purpose. The dated block starts at 26 and has
    // its date line first, so its title lands at 26 + 26 = 52, level with the title of the undated
    // block.
    Trang page = fixture();
    page.kyMacDinh = parsed(R"({"khoi": [
        {"id": "md0", "x": 0, "rong": 0.5, "y": 52, "cao": 78, "chucDanh": "NGƯỜI LẬP"},
        {"id": "md1", "x": 0.5, "rong": 0.5, "y": 26, "cao": 78, "chucDanh": "NGƯỜI CHỦ TRÌ",
         "ten": "Nguyễn Văn A", "ngay": true}]})");
    return page;
}

// Grabs the viewport, not the whole view, so positions from sectionViewportPosition and visualRect
// can be used directly as pixel coordinates.
QImage viewportPicture(const Harness& h)
{
    return h.view->bang()->viewport()->grab().toImage();
}

// The area is clipped to the picture, and QRect's right and bottom are its last pixels, hence the
// <= in both loops. An area wholly outside the picture gives false, so a check that something is
// not dark proves nothing unless the area is in view.
bool darkPixelIn(const QImage& picture, const QRect& area)
{
    for (int y = std::max(0, area.top()); y <= std::min(picture.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(picture.width() - 1, area.right());
             ++x) {
            if (QColor(picture.pixel(x, y)).lightness() < 80) {
                return true;
            }
        }
    }
    return false;
}

// Adds up the page's own columns only. The grid may have more of them to the right, and the frame
// and signature blocks are measured against the table, not the grid.
double tableWidth(const Harness& h)
{
    double width = 0;
    for (std::size_t c = 0; c < h.view->moHinh().soCotTrang(); ++c) {
        width += h.view->bang()->horizontalHeader()->sectionSize(static_cast<int>(c));
    }
    return width;
}

// Gives null when no popup is open or when the open one is not a menu, so callers test the result
// first.
QMenu* openPopup()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

// The tests share no state through the class: each one that needs a sheet view builds its own
// Harness, with its own document, list of change keys and saved templates.
class DecorAndKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so pictures and visibility checks do not catch an effect
    // halfway.
    void initTestCase() { ui::setEffectsEnabled(false); }

    // The zero-width spaces after a measurement formula's operators only let a line break: a
    // wrapping cell with them looks exactly like one without.
    void zeroWidthBreakMarksDrawNothing()
    {
        // Both pages come from the same builder and differ in the formula's text alone, so any
        // difference between the pictures must come from the marks.
        const auto page = [](std::string_view formula) {
            SheetBuilder b({40, 900});
            O cell = text(formula);
            cell.xuong = true;
            b.dongBang({{0, text("1")}, {1, cell}});
            return b.ket();
        };
        Harness marked(page("Trục A-\u200bC: (6,8+\u200b8,2)x2x(3,2+\u200b3,1)x6/\u200b100"));
        Harness plain(page("Trục A-C: (6,8+8,2)x2x(3,2+3,1)x6/100"));
        const QImage picture = viewportPicture(marked);
        // Two blank pictures would be equal too, so there has to be some drawn text before the
        // comparison means anything.
        QVERIFY(darkPixelIn(picture, picture.rect()));
        QCOMPARE(picture, viewportPicture(plain));
    }

    // Follows the frame through its life: absent without a setting, four lines once set, moving
    // with a column, and gone again with "khong".
    void frameLinesFollowTheTableAndAreDrawn()
    {
        Harness h(coverPage());
        QVERIFY(h.view->phuHien().khung.empty());  // no frame setting, no frame
        h.view->datKhungVien(parsed(R"({"mau": "k01", "mauSac": "goc"})"));
        // This is a copy of the geometry at this moment. After each change phuHien has to be
        // called again, which is why the later checks do not reuse drawn for new positions.
        const ui::PhuLuoi drawn = h.view->phuHien();
        QCOMPARE(drawn.khung.size(), std::size_t(4));
        const double width = tableWidth(h);
        const double left = h.view->bang()->horizontalHeader()->sectionViewportPosition(0);
        // The left line of "Nét liền": x 12, width 5 of the 2770-wide reference box.
        const QRectF& leftLine = drawn.khung[2];
        // Frame lines scale with the table's width. For a table 900 wide the left line would start
        // at 12 * 900 / 2770 = 3.9 and be 5 * 900 / 2770 = 1.6 wide. The tolerance is for floating
        // point rounding.
        QVERIFY(std::abs(leftLine.x() - (left + 12 * width / 2770)) < 0.01);
        QVERIFY(std::abs(leftLine.width() - 5 * width / 2770) < 0.01);
        const QImage picture = viewportPicture(h);
        velor::test::savePicture(picture, QStringLiteral("luoi_trang_khung.png"));
        const QPoint onLine = leftLine.center().toPoint() + QPoint(0, 40);
        QCOMPARE(QColor(picture.pixel(onLine)).name(), QString(ui::kMauKhung));
        // Widening a column moves the right line with it, live.
        const double rightBefore = drawn.khung[3].x();
        QHeaderView* columns = h.view->bang()->horizontalHeader();
        columns->resizeSection(1, columns->sectionSize(1) + 200);
        // The column grew by 200 and the right line lies near the table's right edge. Half of that
        // is enough to show that it moved along, without tying the test to the line's exact
        // offset.
        QVERIFY(h.view->phuHien().khung[3].x() > rightBefore + 100);
        h.view->datKhungVien(parsed(R"({"mau": "khong"})"));
        QVERIFY(h.view->phuHien().khung.empty());
    }

    // The frame's picture lies under its lines over the whole table: the roses of "k25" in the
    // table's top-left corner, red, a faint shadow beside them, the middle of the page untouched;
    // the picker's previews show each frame's own picture.
    void framePictureLiesUnderTheLines()
    {
        Harness h(coverPage());
        // Taken before the frame is set, as the reference for both the rose, which must be new,
        // and the middle of the page, which must not change.
        const QImage before = viewportPicture(h);
        h.view->datKhungVien(parsed(R"({"mau": "k25", "mauSac": "goc"})"));
        const ui::PhuLuoi drawn = h.view->phuHien();
        QCOMPARE(drawn.maKhung, std::string("k25"));
        const double left = h.view->bang()->horizontalHeader()->sectionViewportPosition(0);
        const double top = h.view->bang()->verticalHeader()->sectionViewportPosition(0);
        // The picture must start at the table's corner and be exactly as wide as the table;
        // otherwise it would drift away from the lines drawn over it.
        QCOMPARE(drawn.anhKhung.topLeft(), QPointF(left, top));
        QCOMPARE(drawn.anhKhung.width(), tableWidth(h));
        const QImage picture = viewportPicture(h);
        velor::test::savePicture(picture, QStringLiteral("luoi_trang_khung_hoa_hong.png"));
        // The rose: centred 92 / 2770 of the width and 92 / 1900 of the height in.
        const QPoint rose(static_cast<int>(left + 92 * drawn.anhKhung.width() / 2770),
                          static_cast<int>(top + 92 * drawn.anhKhung.height() / 1900));
        const QColor at = picture.pixelColor(rose);
        // Compares red with the other channels instead of testing for one exact colour, so
        // smoothing of the scaled picture does not matter. The next check shows that the spot was
        // white before.
        QVERIFY2(at.red() > at.green() + 60 && at.red() > at.blue() + 40, qPrintable(at.name()));
        QCOMPARE(before.pixelColor(rose), QColor(Qt::white));
        // The page between the corners is as it was (the grid's own lines and text aside, which
        // the frame does not change).
        const QRect middle(static_cast<int>(left + drawn.anhKhung.width() * 0.3),
                           static_cast<int>(top + drawn.anhKhung.height() * 0.3), 40, 20);
        // QRect's bottom and right are the last pixels inside, so <= covers the full 40 by 20
        // patch.
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            for (int x = middle.left(); x <= middle.right(); ++x) {
                QCOMPARE(picture.pixelColor(x, y), before.pixelColor(x, y));
            }
        }
        // The shadow: a grey pixel where the roses' shade falls beside a white one.
        int shaded = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = static_cast<int>(left); x < static_cast<int>(left) + 60; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Equal channels mean a pure grey. The limits leave out white paper at 255 and
                // anything at 180 or darker, such as printed text.
                shaded +=
                    c.red() == c.green() && c.green() == c.blue() && c.red() < 255 && c.red() > 180
                        ? 1
                        : 0;
            }
        }
        QVERIFY(shaded > 0);

        int redInPreview = 0;
        const QImage preview = ui::anhKhung("k25").toImage();
        // The preview without a frame is the counterexample: none of its pixels may pass the red
        // test, or the count for "k25" would prove nothing. It is read with the size of the other
        // preview, so both must be equally large.
        const QImage plainPreview = ui::anhKhung("khong").toImage();
        for (int y = 0; y < preview.height(); ++y) {
            for (int x = 0; x < preview.width(); ++x) {
                const QColor c = preview.pixelColor(x, y);
                // Nearly opaque pixels are counted, so see-through edges of the small picture are
                // not taken for colour.
                redInPreview += c.alpha() > 200 && c.red() > c.green() + 60 ? 1 : 0;
                const QColor p = plainPreview.pixelColor(x, y);
                QVERIFY(!(p.alpha() > 200 && p.red() > p.green() + 60));
            }
        }
        QVERIFY(redInPreview > 4);
    }

    void framePanelOffersEveryFrameAndTheDefault()
    {
        QWidget window;
        window.resize(600, 400);
        window.show();
        // The window is the panel's parent and deletes it. The second argument is the frame in
        // use, whose button must be checked; the third is the default for new projects.
        auto* panel = new ui::ChonKhungVien(&window, "k11", "");
        std::string chosen;
        // A click reports the frame's code through this callback and the test reads it straight
        // away, so the captured string is still alive.
        panel->onChon = [&chosen](const std::string& code) { chosen = code; };
        panel->moDuoi(window);
        QVERIFY(panel->isVisible());
        QVERIFY(panel->nutKhung("k11")->isChecked());
        QVERIFY(!panel->nutKhung("k01")->isChecked());
        QCOMPARE(panel->nutKhung("khong")->text(), QString("Không viền"));
        QCOMPARE(panel->chanTrang()->text(), QString("Bấm để dự án mới dùng khung này."));
        QVERIFY(!panel->nutMacDinh()->isHidden());
        velor::test::savePicture(panel->grab(), QStringLiteral("luoi_trang_chon_khung.png"));
        panel->nutKhung("k25")->click();
        QCOMPARE(chosen, std::string("k25"));
        // Here the frame in use is also the default, so the footer states that and the button for
        // making it the default is hidden.
        auto* again = new ui::ChonKhungVien(&window, "k23", "k23");
        QCOMPARE(again->chanTrang()->text(), QString("Đây là khung mặc định cho dự án mới."));
        QVERIFY(again->nutMacDinh()->isHidden());
        again->close();
    }

    // Checks the computed geometry first and the drawn pixels second. Positions are relative to
    // the viewport, and the block's own y counts from the top of the signature row.
    void signatureBlocksSitOnTheSignatureRow()
    {
        Harness h(signedPage());
        const auto signatureRow = h.view->trangHien().phu.dongKy;
        // Stops here if the page got no signature row, because the optional is read without
        // another check below.
        QVERIFY(signatureRow.has_value());
        const ui::PhuLuoi drawn = h.view->phuHien();
        QCOMPARE(drawn.khoi.size(), std::size_t(2));
        const QHeaderView& rows = *h.view->bang()->verticalHeader();
        const double top = rows.sectionViewportPosition(static_cast<int>(*signatureRow));
        const double left = h.view->bang()->horizontalHeader()->sectionViewportPosition(0);
        const double width = tableWidth(h);
        const sheets::HinhKhoiKy& dated = drawn.khoi[1];
        QCOMPARE(dated.y, top + 26);
        // The block's x and width are shares of the table's width, 0.5 each, so it starts in the
        // middle and covers the right half.
        QCOMPARE(dated.x, left + width / 2);
        QCOMPARE(dated.rong, width / 2);
        // Date, title, then the name below 78 pixels of signing room.
        QCOMPARE(dated.dong.size(), std::size_t(3));
        QCOMPARE(dated.dong[0].chu, std::string(sheets::kNgayMacDinh));
        // tren is the line's top inside the block: 26 for the date, 26 for the title and 78 to
        // sign put the name at 130. Its own line of 26 then makes the block 156 high.
        QCOMPARE(dated.dong[2].tren, 26.0 + 26 + 78);
        QCOMPARE(dated.cao, 26.0 + 26 + 78 + 26);
        // Scrolls the signature row into view, since a grab shows just the visible part. The
        // geometry must be read again afterwards, because scrolling moves every viewport position.
        h.view->bang()->scrollTo(h.view->moHinh().index(static_cast<int>(*signatureRow) + 2, 0));
        const ui::PhuLuoi scrolled = h.view->phuHien();
        const QImage picture = viewportPicture(h);
        velor::test::savePicture(picture, QStringLiteral("luoi_trang_chu_ky.png"));
        const sheets::HinhKhoiKy& shown = scrolled.khoi[1];
        const QRectF title(shown.x, shown.y + shown.dong[1].tren, shown.rong, 26);
        QVERIFY(darkPixelIn(picture, title.toRect()));
        // The room to sign holds no text.
        const QRectF room(shown.x, shown.y + 52, shown.rong, 78);
        QVERIFY(!darkPixelIn(picture, room.toRect().adjusted(4, 4, -4, -4)));
        // The unnamed block shows the muted hint: drawn, but never as dark as the printed text.
        const sheets::HinhKhoiKy& unnamed = scrolled.khoi[0];
        const QRectF hint(unnamed.x, unnamed.y + unnamed.dong[1].tren, unnamed.rong, 26);
        QVERIFY(!darkPixelIn(picture, hint.toRect().adjusted(4, 2, -4, -2)));
        // The hint exists on the screen alone; the line's text stays empty, so it is not part of
        // the block's content.
        QCOMPARE(unnamed.dong[1].chu, std::string());
    }

    // An older layout lists rows of blocks in units of columns and lines. The view turns it into
    // free blocks: column counts become shares of the width, and line counts become multiples of
    // 26.
    void olderRowLayoutsShowAsBlocks()
    {
        const json::Value start = parsed(R"({"chuKy": {"thu-nghiem": {"hang": [
            {"cachTren": 1, "caoKy": 3, "khoi": [
                {"cot": 0, "rong": 2, "chucDanh": "NGƯỜI LẬP"},
                {"cot": 2, "rong": 2, "chucDanh": "CHỦ TRÌ", "ngay": true}]}]}}})");
        Harness h(fixture(), start);
        const json::Value& blocks = h.view->boCucKy().get("khoi");
        QVERIFY(blocks.asArray() != nullptr);
        QCOMPARE(blocks.asArray()->size(), std::size_t(2));
        // The first block covers the first two columns, the second the last two.
        const std::vector<int>& widths = h.view->trangHien().boTri.cot;
        const double total = widths[0] + widths[1] + widths[2] + widths[3];
        // Numbers are read with a fallback of -1, which none of the expected values equals, so a
        // missing field fails the check.
        QCOMPARE(blocks[0].get("x").numberOr(-1), 0.0);
        QCOMPARE(blocks[0].get("rong").numberOr(-1), (widths[0] + widths[1]) / total);
        QCOMPARE(blocks[1].get("x").numberOr(-1), (widths[0] + widths[1]) / total);
        QCOMPARE(blocks[0].get("y").numberOr(-1), 52.0);  // lowered to the dated title's line
        // One line of space above gives 1 * 26 = 26, and three lines to sign give 3 * 26 = 78. The
        // undated block starts at 52 so that both titles stand on one line.
        QCOMPARE(blocks[1].get("y").numberOr(-1), 26.0);
        QCOMPARE(blocks[1].get("cao").numberOr(-1), 78.0);
        QCOMPARE(h.view->phuHien().khoi.size(), std::size_t(2));
    }

    // Inserts a template of three blocks under a layout that already has one, checks the stored
    // positions and then shows the document again to prove that nothing lived in the view alone.
    void insertingATemplateGoesBelowTheLayoutAndSurvivesARebuild()
    {
        const json::Value start = parsed(R"({"chuKy": {"thu-nghiem": {"khoi": [
            {"id": "a1", "x": 0, "rong": 0.5, "y": 26, "cao": 78, "chucDanh": "KẾ TOÁN"}]}}})");
        Harness h(fixture(), start);
        const auto& templates = sheets::mauCoSan();
        const auto three = std::find_if(templates.begin(), templates.end(),
                                        [](const auto& t) { return t.ten == "Ba người ký"; });
        // The template is found by its name, so its place in the list may change. Without this
        // check a renamed template would lead to reading past the end of the list.
        QVERIFY(three != templates.end());
        h.view->chenChuKy(three->khoi);
        QVERIFY(h.keys.back().starts_with("chuKy:thu-nghiem:"));
        const json::Array* blocks = h.entry("chuKy").get("khoi").asArray();
        QVERIFY(blocks != nullptr);
        QCOMPARE(blocks->size(), std::size_t(4));
        // Layout bottom 26 + 130 = 156; the dated block's top goes one line below it.
        QCOMPARE((*blocks)[1].get("y").numberOr(-1), 208.0);
        QCOMPARE((*blocks)[2].get("y").numberOr(-1), 208.0);
        QCOMPARE((*blocks)[3].get("y").numberOr(-1), 182.0);
        QCOMPARE((*blocks)[3].get("chucDanh").stringOr(), std::string_view("NGƯỜI CHỦ TRÌ"));
        // Inserted blocks get new ids of 8 characters, different from each other, so that each can
        // be told apart later.
        QCOMPARE((*blocks)[1].get("id").stringOr().size(), std::size_t(8));
        QVERIFY((*blocks)[1].get("id") != (*blocks)[2].get("id"));

        // Shown again from the document, the blocks are still there and drawn.
        h.view->hien(h.page, kKhoa, h.duAn);
        QCOMPARE(h.view->phuHien().khoi.size(), std::size_t(4));
        const std::size_t signatureRow = *h.view->trangHien().phu.dongKy;
        // The row must reach down to the end of the lowest block: 182 + 26 + 26 + 78 + 26 = 338. A
        // lower row would cut off the names.
        QVERIFY(h.view->trangHien().boTri.cao[signatureRow] >= 182 + 26 + 26 + 78 + 26);
    }

    void theToolbarMenuOffersBuiltInAndSavedTemplates()
    {
        Harness h(fixture());
        h.savedTemplates = parsed(R"([{"ten": "Mẫu phòng", "khoi": [
            {"x": 0, "rong": 1, "y": 0, "cao": 52, "chucDanh": "TRƯỞNG PHÒNG"}]}])");
        QToolButton* button = h.view->thanhDinhDang()->nutChuKy();
        QVERIFY(button->isEnabled());  // even with no cell focused
        QCOMPARE(button->toolTip(), QString("Chèn khối chữ ký vào cuối sheet đang mở"));
        QStringList offered;
        // The timer is set before the click, because the open menu runs its own event loop and the
        // click does not return until it closes. The lambda fires inside that loop, reads the
        // entries and picks one.
        QTimer::singleShot(0, [&offered] {
            QMenu* menu = openPopup();
            // QVERIFY returns from the lambda alone; the failure is recorded, but the test goes on
            // after the click.
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions()) {
                offered << action->text();
            }
            // A second pass, so that the list of texts is complete before an entry is triggered
            // and can change the menu.
            for (QAction* action : menu->actions()) {
                if (action->text() == "Một người ký") {
                    action->trigger();
                }
            }
            menu->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(offered.contains("Chèn chữ ký: mẫu có sẵn"));
        QVERIFY(offered.contains("Hai người ký"));
        QVERIFY(offered.contains("Mẫu đã lưu"));
        const json::Array* blocks = h.entry("chuKy").get("khoi").asArray();
        QVERIFY(blocks != nullptr);
        QCOMPARE(blocks->size(), std::size_t(1));
        // One signer is placed in the right half of the page, so x is 0.5 of the width.
        QCOMPARE((*blocks)[0].get("chucDanh").stringOr(), std::string_view("GIÁM ĐỐC"));
        QCOMPARE((*blocks)[0].get("x").numberOr(-1), 0.5);

        // The saved template's delete button removes it from the stored list.
        QTimer::singleShot(0, [] {
            QMenu* menu = openPopup();
            QVERIFY(menu != nullptr);
            // Delete buttons are widgets inside the menu and not entries of actions(), so they are
            // looked up as children and told apart by their tooltip.
            for (QToolButton* drop : menu->findChildren<QToolButton*>()) {
                if (drop->toolTip() == "Xóa mẫu \"Mẫu phòng\"") {
                    drop->click();
                }
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // The list must be stored as an empty array, with the one template removed.
        QCOMPARE(json::write(h.savedTemplates), std::string("[]"));
    }

    // The fixture pins rows 0 and 1, so row 2 is the first a range may include. Keyboard and mouse
    // are tried separately, then a click on a pinned row's number.
    void shiftArrowsAndDragsStopAtTheFirstBodyRow()
    {
        Harness h(fixture());
        QCOMPARE(h.view->dongGhim()->soDong(), 2);
        h.view->bang()->setFocus();
        h.view->chonO(4, 1);
        // Four steps up from row 4 would reach row 0. The range must stop at row 2 and keep its
        // other end at row 4.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(h.view->bang(), Qt::Key_Up, Qt::ShiftModifier);
        }
        QVERIFY(h.view->vung().has_value());
        QCOMPARE(h.view->vung()->tren, std::size_t(2));
        QCOMPARE(h.view->vung()->duoi, std::size_t(4));
        QCOMPARE(h.view->oChon()->first, std::size_t(2));
        // A whole page up from the limit must not jump over it either.
        QTest::keyClick(h.view->bang(), Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(h.view->vung()->tren, std::size_t(2));

        // A drag from the body up over the pinned rows.
        ui::BangLuoi* grid = h.view->bang();
        const QPoint from = grid->visualRect(h.view->moHinh().index(5, 2)).center();
        const QPoint to = grid->visualRect(h.view->moHinh().index(0, 1)).center();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
        // Built by hand so that the left button is among the held buttons, which makes the move a
        // drag and not a hover.
        QMouseEvent move(QEvent::MouseMove, to, grid->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
        QVERIFY(h.view->vung().has_value());
        QCOMPARE(h.view->vung()->tren, std::size_t(2));
        // The drag began in row 5 and ended over row 0, so the range runs from the limit, row 2,
        // to row 5.
        QCOMPARE(h.view->vung()->duoi, std::size_t(5));

        // A pinned row's number focuses its first cell instead of selecting the row.
        QHeaderView* pinnedNumbers = h.view->dongGhim()->verticalHeader();
        QTest::mouseClick(
            pinnedNumbers->viewport(), Qt::LeftButton, {},
            QPoint(pinnedNumbers->width() / 2, pinnedNumbers->sectionViewportPosition(1) + 6));
        QVERIFY(!h.view->vung().has_value());
        QCOMPARE(*h.view->oChon(), (std::pair<std::size_t, std::size_t>(1, 0)));
    }

    // Takes the width the fixture gave the column, overrides it by hand and expects the menu to
    // bring it back.
    void fittingAColumnGivesBackItsWidthFromItsTexts()
    {
        Harness h(fixture());
        QHeaderView* columns = h.view->bang()->horizontalHeader();
        const int natural = columns->sectionSize(1);
        h.view->datRongCot(1, 333);
        QCOMPARE(columns->sectionSize(1), 333);
        bool enabled = false;
        // Set before the menu opens, for the same reason as with the signature menu: the request
        // below returns when the menu has closed.
        QTimer::singleShot(0, [&enabled] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions()) {
                if (action->text() == "Độ rộng vừa chữ") {
                    enabled = action->isEnabled();
                    action->trigger();
                }
            }
            menu->close();
        });
        const QPoint at(columns->sectionViewportPosition(1) + 10, columns->height() / 2);
        // Emits the header's signal directly instead of sending a right click. The point lies 10
        // pixels inside column 1, which decides the column the menu acts on.
        emit columns->customContextMenuRequested(at);
        QVERIFY(enabled);
        // The manual width is removed and no fitted width is stored in its place, so the column
        // goes back to following its texts.
        QVERIFY(h.entry("rongCotTrang").isNull());
        QCOMPARE(columns->sectionSize(1), natural);
        QCOMPARE(h.keys.back(), std::string("rongCot:thu-nghiem"));
    }

    void handTextsBeyondThePageColumnsStayInSight()
    {
        // "AD8" is column 30 and row 8 when counted from 1: A to Z are 26 and D adds 4. In the
        // model's zero-based indexes that is row 7, column 29, so at least 30 columns are needed.
        Harness h(fixture(), parsed(R"({"noiDungTrang": {"thu-nghiem": {"AD8": "ghi chú"}}})"));
        QVERIFY(h.view->moHinh().columnCount() >= 30);
        QCOMPARE(h.shown(7, 29), std::string("ghi chú"));
        QCOMPARE(h.view->moHinh().soCotTrang(), std::size_t(4));  // the table stays four wide
    }

    // The tip has two possible triggers, the platform's own request and the view's delay after a
    // pointer move, and the test sends them one after the other to show that just the second
    // works.
    void chooserCellsShowAPointingHandAndTheirTipAfterItsDelay()
    {
        Harness h(fixture());
        // The delay object is a child of the grid, so it can be found by its type and its interval
        // checked without waiting.
        const auto* delay = h.view->bang()->findChild<ui::GoiYCham*>();
        QVERIFY(delay != nullptr);
        QCOMPARE(delay->khoang(), 400);
        QWidget* viewport = h.view->bang()->viewport();
        const QRect chooserCell = h.view->bang()->visualRect(h.view->moHinh().index(2, 3));
        const QPoint at = chooserCell.center() - QPoint(20, 0);
        // The platform's request is taken over: nothing shows at its delay.
        QHelpEvent request(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
        QVERIFY(!QToolTip::isVisible());
        // A plain move without buttons sets the cursor at once and starts the delay; the tip
        // follows later, so its check keeps polling.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Bấm để chọn"));
        // The tip is shared by the whole application, so it is taken down before the next test
        // starts.
        QToolTip::hideText();
    }

    // Enters a value out of range, a decimal and a whole number, then checks the stored heights.
    // Rows are zero-based in the view, but the document's keys count from 1.
    void rowHeightDialogUsesTheProgramsFrame()
    {
        Harness h(fixture());
        // Rows 6 to 7 in column 1: the height applies to both rows, although just one column is
        // selected.
        h.view->chonVung(Vung{6, 7, 1, 1});
        h.view->moHopCaoDong();
        auto* dialog = h.view->findChild<ui::DialogFrame*>("hopCaoDong");
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        auto* input = dialog->findChild<QLineEdit*>();
        auto* error = dialog->findChild<QLabel*>("loiHop");
        QPushButton* confirm = nullptr;
        // The button has no name to search for, so it is found by its label; the check below stops
        // the test if the label is gone.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "Đồng ý") {
                confirm = button;
            }
        }
        QVERIFY(input != nullptr && error != nullptr && confirm != nullptr);
        QVERIFY(dialog->findChild<QLabel*>("phuDeHop")->text() == "Áp cho 2 dòng, tính bằng px.");
        velor::test::savePicture(h.view->grab(), QStringLiteral("luoi_trang_cao_dong.png"));
        input->clear();
        // 700 lies above the limit of 600, so the message appears and the confirm button is
        // disabled while the text is still being typed.
        QTest::keyClicks(input, "700");
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), QString("Gõ số px từ 8 đến 600"));
        QVERIFY(!confirm->isEnabled());
        input->clear();
        // A decimal comma is accepted and the value rounded, so 44,6 is stored as 45 for rows 6
        // and 7 under the keys "7" and "8".
        QTest::keyClicks(input, "44,6");
        QVERIFY(error->isHidden());
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(json::write(h.entry("caoDongTrang")), std::string(R"({"7":45,"8":45})"));
        QVERIFY(h.keys.back().starts_with("caoDong:thu-nghiem:"));
        // Waits until the first dialog is really gone; otherwise the next search by name could
        // find it instead of the new one.
        QTRY_VERIFY(h.view->findChild<ui::DialogFrame*>("hopCaoDong") == nullptr);

        // Even for one row the dialog's change is an undo step of its own.
        h.view->chonO(6, 1);
        h.view->moHopCaoDong();
        dialog = h.view->findChild<ui::DialogFrame*>("hopCaoDong");
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->findChild<QLabel*>("phuDeHop")->text(), QString("Dòng 7, tính bằng px."));
        input = dialog->findChild<QLineEdit*>();
        // Selects the whole text so that the typed 60 replaces it and is not added to it.
        input->selectAll();
        QTest::keyClicks(input, "60");
        QTest::keyClick(input, Qt::Key_Return);
        // Row "7" alone changes to 60; "8" keeps the 45 from the first dialog.
        QCOMPARE(json::write(h.entry("caoDongTrang")), std::string(R"({"7":60,"8":45})"));
        QVERIFY(h.keys.back().starts_with("caoDong:thu-nghiem:"));
        // The key must carry more than the row's index 6, so this change is not taken for one
        // under the plain key of that row.
        QVERIFY(h.keys.back() != "caoDong:thu-nghiem:6");
    }
};

// Creates the QApplication and runs the private slots as tests. The class with Q_OBJECT is defined
// in a .cpp file, so its moc output has to be included after it for the program to link.
QTEST_MAIN(DecorAndKeysTest)
#include "decor_and_keys_test.moc"
