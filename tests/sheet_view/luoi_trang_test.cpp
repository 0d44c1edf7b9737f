// The generic sheet view driven offscreen over small fixture pages.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/document/json.h"
#include "sheets/builder.h"
#include "sheets/overlays.h"
#include "sheets/titles.h"
#include "tests/sheet_view/sheet_fixture.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/sheet_view/clipboard_text.h"
#include "ui/sheet_view/format_toolbar.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/pinned_rows.h"
#include "ui/sheet_view/range_summary.h"
#include "ui/sheet_view/row_edits.h"

using namespace velor;
using namespace velor::sheets;
using velor::ui::LuoiTrang;
using velor::ui::Vung;

using namespace velor::sheet_view_test;

// Drives the sheet grid offscreen with direct calls, synthetic keys and clicks, then checks what
// each action left behind. Text typed into an input cell arrives in the harness as an edit under
// that cell's key, while text, formats, merges, sizes and row order set by hand land in the
// project JSON `duAn`, under the page's own entry. The harness also records the key reported with
// a change, the chooser clicks and the focused rows. Calls take zero-based row and column, whereas
// stored data uses sheet addresses, so (2, 1) is "B3". Each slot builds its own harness and shares
// no page or project with the others.
class LuoiTrangTest : public QObject {
    Q_OBJECT

private slots:
    // One typing call has three outcomes, chosen by the kind of cell: an input cell reports an
    // edit, a plain cell stores hand text, and locked, chooser or merge-covered cells change
    // nothing.
    void typingGoesToHandlerOrHandTextAndNeverOverLockedCells()
    {
        Harness h(fixture());
        h.view->xacNhanO(3, 2, "999");  // locked
        QVERIFY(h.entry("noiDungTrang").isNull());
        QVERIFY(h.keys.empty());

        // The spaces around the value are trimmed before the edit is reported, and the value goes
        // out as typed text, with its grouping dot kept. Nothing may be stored as hand text as
        // well, or the value would live in two places.
        h.view->xacNhanO(2, 2, "  1.500 ");  // input cell
        QCOMPARE(h.edits.size(), std::size_t(1));
        QCOMPARE(h.edits[0].first, std::string("gia.1"));
        QCOMPARE(h.edits[0].second, std::string("1.500"));
        QVERIFY(h.entry("noiDungTrang").isNull());

        // The reported key carries the zero-based cell, 2:1, while the same cell is stored under
        // "B3".
        h.view->xacNhanO(2, 1, "Xi măng PCB40");
        QCOMPARE(h.handText("B3"), std::string("Xi măng PCB40"));
        QCOMPARE(h.shown(2, 1), std::string("Xi măng PCB40"));
        QCOMPARE(h.keys.back(), std::string("noiDung:thu-nghiem:2:1"));

        // Hand text equal to the built text is no override, so it is dropped. The last removal
        // also takes the emptied `noiDungTrang` object out of the project, so an undone edit
        // leaves no trace in the data.
        h.view->xacNhanO(2, 1, "Xi măng");  // the built text again
        QVERIFY(h.entry("noiDungTrang").isNull());
        QVERIFY(!h.duAn.asObject()->contains("noiDungTrang"));

        h.view->xacNhanO(2, 3, "Huế");  // chooser
        h.view->xacNhanO(5, 2, "x");    // covered by the built merge
        QVERIFY(h.entry("noiDungTrang").isNull());
    }

    // Covers the route through real key events, where the first key both opens the editor and
    // becomes its first letter: 'G' followed by "hi chu" must give "Ghi chu".
    void typingWithTheKeyboardConfirmsAndMovesDown()
    {
        Harness h(fixture());
        h.view->chonO(6, 1);
        h.view->bang()->setFocus();
        QTest::keyClick(h.view->bang(), 'G');
        auto* editor = h.view->bang()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, "hi chu");
        QTest::keyClick(editor, Qt::Key_Return);
        // The check retries because the text need not be stored by the time the Return key call
        // comes back. Once it is, the selection has moved from row index 6 to 7, which is shown as
        // B8.
        QTRY_COMPARE(h.handText("B7"), std::string("Ghi chu"));
        QCOMPARE(h.view->oChon()->first, std::size_t(7));
        QCOMPARE(h.view->diaChiHien(), QString("B8"));
        QVERIFY(!h.focusedRows.empty());
        QCOMPARE(h.focusedRows.back(), std::size_t(7));

        // Confirming moved the selection down to B8, so Up is needed to get back to B7. Delete
        // then stores an empty hand text instead of removing the entry, since without an entry the
        // built text would show again.
        QTest::keyClick(h.view->bang(), Qt::Key_Up);
        QTest::keyClick(h.view->bang(), Qt::Key_Delete);
        QCOMPARE(h.handText("B7"), std::string(""));  // the built text there is "Dòng 7"

        // Below the page: the page grows to the typed row while the editor is closing.
        const int rowsBefore = h.view->moHinh().rowCount();
        // Index 14 is sheet row 15, so storing the text has to make the page 15 rows long. The
        // selection still moves on to index 15, just past the new end of the page.
        h.view->chonO(14, 1);
        QTest::keyClick(h.view->bang(), 'Z');
        auto* below = h.view->bang()->viewport()->findChild<QLineEdit*>();
        QVERIFY(below != nullptr);
        QTest::keyClick(below, Qt::Key_Return);
        QTRY_COMPARE(h.handText("B15"), std::string("Z"));
        QCOMPARE(h.view->moHinh().soDongTrang(), std::size_t(15));
        QVERIFY(h.view->moHinh().rowCount() > rowsBefore);
        QTRY_COMPARE(h.view->oChon()->first, std::size_t(15));
    }

    void choosersAnswerEnterAndDoubleClick()
    {
        Harness h(fixture());
        h.view->chonO(2, 3);
        h.view->bang()->setFocus();
        QTest::keyClick(h.view->bang(), Qt::Key_Return);
        QCOMPARE(h.clicks, std::vector<std::string>{"tinh.1"});
        QCOMPARE(h.view->oChon()->first, std::size_t(2));  // the focus stays on the chooser

        // The two clicks differ in their horizontal position alone: the middle of the cell selects
        // it, while 6 pixels in from the right edge hits the arrow. The count therefore stays at 1
        // after the first click and reaches 2 after the second.
        const QRect cell = h.view->bang()->visualRect(h.view->moHinh().index(2, 3));
        QTest::mouseClick(h.view->bang()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.center().x(), cell.center().y()));
        QCOMPARE(h.clicks.size(), std::size_t(1));  // a plain click does not open it
        QTest::mouseClick(h.view->bang()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.right() - 6, cell.center().y()));
        QCOMPARE(h.clicks.size(), std::size_t(2));  // its arrow does
    }

    // The merge overlay keeps two lists: "them" holds ranges merged by hand, and "bo" names built
    // merges to suppress by their top-left cell.
    void mergingOverABuiltMergeTakesTheUnion()
    {
        Harness h(fixture());
        // `Vung` takes first row, last row, first column, last column, all zero-based and
        // inclusive. A6:B6 joined with the built B6:C6 gives A6:C6, and B6 must go into "bo" or
        // two merges would claim the same cells.
        h.view->chonVung(Vung{5, 5, 0, 1});  // A6:B6 overlaps the built B6:C6
        h.view->gopHoacBoGop();
        QCOMPARE(writeJson(h.entry("gopTrang")), std::string(R"({"them":["A6:C6"],"bo":["B6"]})"));
        // `gop` counts the further columns a cell covers, so 2 here matches a column span of 3 in
        // the table.
        QCOMPARE(h.view->moHinh().o(5, 0).gop, 2);
        QCOMPARE(h.keys.back(), std::string("gop:thu-nghiem"));
        QCOMPARE(h.view->bang()->columnSpan(5, 0), 3);

        // Unmerging removes the hand-made range but leaves B6 in "bo", so the built merge does not
        // come back and B6 spans a single column.
        h.view->chonO(5, 0);  // the merged cell alone: unmerge
        h.view->gopHoacBoGop();
        QCOMPARE(writeJson(h.entry("gopTrang")), std::string(R"({"bo":["B6"]})"));
        QCOMPARE(h.view->bang()->columnSpan(5, 1), 1);

        // A built merge has no entry in "them" to remove, so undoing it means adding its top-left
        // cell to "bo".
        h.view->chonO(0, 0);  // the built title merge
        h.view->gopHoacBoGop();
        QCOMPARE(writeJson(h.entry("gopTrang")), std::string(R"({"bo":["B6","A1"]})"));

        // The stored merges stay as they were, yet the command still reports one key, hence
        // `before + 1`.
        h.view->chonO(3, 1);  // a single plain cell: nothing
        const std::size_t before = h.keys.size();
        h.view->gopHoacBoGop();
        QCOMPARE(writeJson(h.entry("gopTrang")), std::string(R"({"bo":["B6","A1"]})"));
        QCOMPARE(h.keys.size(), before + 1);
    }

    void boldOverBuiltBoldOverridesItBackToPlain()
    {
        Harness h(fixture());
        // B2 is bold in the built page, so the toolbar button must already be pressed when the
        // cell is selected.
        h.view->chonO(1, 1);
        const auto buttons = h.view->thanhDinhDang()->findChildren<QToolButton*>();
        QToolButton* boldButton = nullptr;
        for (QToolButton* button : buttons) {
            if (button->text() == "B") {
                boldButton = button;
            }
        }
        QVERIFY(boldButton != nullptr);
        QVERIFY(boldButton->isChecked());
        // Removing the format entry would let the built bold show again, so plain has to be stored
        // explicitly as "0". Pressing the button once more stores "1" and does not drop the entry.
        boldButton->click();  // unpress: the built bold is overridden
        QCOMPARE(writeJson(h.entry("dinhDangTrang")), std::string(R"({"B2":{"dam":"0"}})"));
        QVERIFY(!boldButton->isChecked());
        boldButton->click();
        QCOMPARE(writeJson(h.entry("dinhDangTrang")), std::string(R"({"B2":{"dam":"1"}})"));

        // An empty value takes the hand format away, unlike "0", which overrides. B3 and B4 end
        // without any entry and the earlier one for B2 is untouched.
        h.view->chonVung(Vung{2, 3, 1, 1});  // plain cells: bold, then removed entirely
        h.view->apKieu(KhoaKieu::Dam, "1");
        h.view->apKieu(KhoaKieu::Dam, "");
        QCOMPARE(writeJson(h.entry("dinhDangTrang")), std::string(R"({"B2":{"dam":"1"}})"));
        QCOMPARE(h.keys.back(), std::string("dinhDang:thu-nghiem"));

        h.view->chonO(2, 1);
        h.view->thanhDinhDang()->chonCo()->setCurrentText("20");
        // Qt emits `activated` for a choice made by the user and not for `setCurrentText`, so the
        // test has to emit it to stand in for that choice.
        emit h.view->thanhDinhDang()->chonCo()->activated(
            h.view->thanhDinhDang()->chonCo()->currentIndex());
        QCOMPARE(std::string(h.view->trangHien().phu.kieu(2, 1).value(KhoaKieu::Co)), "20");
    }

    // Overlays are stored by sheet address, so a row change must shift every address below it;
    // otherwise texts, heights and merges would stick to the wrong rows.
    void insertingAndDeletingRowsMovesTheOtherOverlays()
    {
        struct Case {
            const char* name;
            bool insert;
            std::size_t row;
            const char* texts;
            const char* heights;
            const char* merges;
            const char* order;
        };
        // Deleting index 4 drops the text in B5 and the one-row merge A5:A5, moves B7 to B6 and
        // A6:B7 to A5:B6, and shortens C4:C6 to C4:C5. Inserting at index 2 moves all of them down
        // by one, so C4:C6 becomes C5:C7. In "thu" each number is a built row's index, a deleted
        // row is missing, and -1 marks an inserted one; "n" is the built row count, 10.
        const Case cases[] = {
            {"delete row 5", false, 4, R"({"B6":"bảy","C6":"in đậm"})", R"({"6":40})",
             R"({"them":["A5:B6","C4:C5"],"bo":["B5"]})", R"({"n":10,"thu":[0,1,2,3,5,6,7,8,9]})"},
            {"insert above row 3", true, 2, R"({"B6":"năm","B8":"bảy","C8":"in đậm"})",
             R"({"8":40})", R"({"them":["A6:A6","A7:B8","C5:C7"],"bo":["B7"]})",
             R"({"n":10,"thu":[0,1,-1,2,3,4,5,6,7,8,9]})"},
        };
        for (const Case& one : cases) {
            Harness h(fixture(true));
            h.duAn = *json::parse(R"({"noiDungTrang":{"thu-nghiem":{"B5":"năm","B7":"bảy",
                "C7":"in đậm"}},"caoDongTrang":{"thu-nghiem":{"7":40}},
                "gopTrang":{"thu-nghiem":{"them":["A5:A5","A6:B7","C4:C6"],"bo":["B6"]}}})")
                          .value;
            // The harness has already shown the page with its earlier project, so the page must be
            // shown again for the new overlays to take effect before the row changes.
            h.view->hien(h.page, kKhoa, h.duAn);
            h.view->chonO(one.row, 1);
            if (one.insert) {
                h.view->chenDongTren();
            } else {
                h.view->xoaDongChon();
            }
            QCOMPARE(writeJson(h.entry("noiDungTrang")), std::string(one.texts));
            QCOMPARE(writeJson(h.entry("caoDongTrang")), std::string(one.heights));
            QCOMPARE(writeJson(h.entry("gopTrang")), std::string(one.merges));
            QCOMPARE(writeJson(h.entry("dongTrang")), std::string(one.order));
            // Just the prefix of the key is compared, which leaves its last part open.
            QVERIFY2(h.keys.back().starts_with(one.insert ? "chenDong:thu-nghiem:"
                                                          : "xoaDong:thu-nghiem:"),
                     one.name);
        }
        // The new row takes index 2 and pushes "Xi măng" down to 3. Its text in B is empty, and
        // its first cell has a `gop` of 3, meaning it covers three further columns.
        Harness inserted(fixture(true));
        inserted.view->chonO(2, 1);
        inserted.view->chenDongTren();
        QCOMPARE(inserted.shown(2, 1), std::string());
        QCOMPARE(inserted.view->moHinh().o(2, 0).gop, 3);
        QCOMPARE(inserted.shown(3, 1), std::string("Xi măng"));
    }

    // The same two commands on a page built without row changes must leave the project alone and
    // report no key at all.
    void rowsCannotBeInsertedWhereTheSheetDoesNotAllowIt()
    {
        Harness h(fixture(false));
        h.view->chonO(2, 1);
        h.view->chenDongTren();
        h.view->xoaDongChon();
        QVERIFY(h.keys.empty());
        QVERIFY(h.duAn.get("dongTrang").isNull());
    }

    void pastingABlockFromASpreadsheet()
    {
        Harness h(fixture());
        h.view->chonO(2, 1);
        // Copied from a spreadsheet: CRLF line ends, a quoted value, a final line end.
        h.view->danChu("Thép\t\"2.000\"\tx\r\nCát\t7\tbỏ qua\r\n");
        QCOMPARE(h.handText("B3"), std::string("Thép"));
        QCOMPARE(h.handText("B4"), std::string("Cát"));
        QCOMPARE(h.handText("C4"), std::string("<none>"));  // locked
        QCOMPARE(h.handText("D3"), std::string("<none>"));  // chooser
        QCOMPARE(h.handText("D4"), std::string("bỏ qua"));
        QCOMPARE(h.edits, (std::vector<std::pair<std::string, std::string>>{{"gia.1", "2.000"}}));
        QVERIFY(h.entry("dinhDangTrang").isNull());  // not our own copy: texts only
    }

    void pastingOneValueFillsEveryWritableCellOfTheRange()
    {
        Harness h(fixture());
        // A single copied value is repeated over the selection, whereas a block is laid out once
        // from its first cell.
        h.view->chonVung(Vung{6, 8, 1, 2});  // B7:C9, 3 x 2, all plain
        h.view->danChu("0");
        int written = 0;
        for (const char* address : {"B7", "C7", "B8", "C8", "B9", "C9"}) {
            written += h.handText(address) == "0" ? 1 : 0;
        }
        QCOMPARE(written, 6);
        QVERIFY(h.keys.back().starts_with("dan:thu-nghiem:"));
    }

    // Copying puts plain text on the system clipboard, one line per row, and pasting inside the
    // view also restores formats. Copy has to come before the selection moves, because it reads
    // the current selection.
    void copyingOwnCellsBringsTheirFormatsAlong()
    {
        Harness h(fixture());
        h.view->chonVung(Vung{1, 2, 1, 1});  // B2 bold centred header, B3 plain
        h.view->chep();
        QCOMPARE(QApplication::clipboard()->text(), QString("Tên\nXi măng"));
        h.view->chonO(7, 2);
        h.view->dan();
        QCOMPARE(h.handText("C8"), std::string("Tên"));
        QCOMPARE(h.handText("C9"), std::string("Xi măng"));
        // What was built formatting on B2 becomes a hand format on C8. B3 is plain, so C9 gets
        // text and no format entry.
        QCOMPARE(writeJson(h.entry("dinhDangTrang").get("C8")),
                 std::string(R"({"dam":"1","ngang":"giua"})"));
        QVERIFY(h.entry("dinhDangTrang").get("C9").isNull());

        // The copy can be pasted again. With `true`, the bold and centring of "Tên" stay behind
        // and D7 receives the text alone.
        h.view->chonO(6, 3);
        h.view->dan(true);  // values only
        QVERIFY(h.entry("dinhDangTrang").get("D7").isNull());
        QCOMPARE(h.handText("D7"), std::string("Tên"));
    }

    void deletingARangeClearsOnlyWritableCellsWithText()
    {
        Harness h(fixture());
        // The range B3:C4 mixes kinds on purpose: B3 and B4 are plain and get an empty hand text,
        // C3 is an input cell and reports an empty edit, and C4 is locked and keeps its value.
        h.view->chonVung(Vung{2, 3, 1, 2});
        h.view->xoaChu();
        QCOMPARE(h.handText("B3"), std::string(""));
        QCOMPARE(h.handText("B4"), std::string(""));
        QCOMPARE(h.handText("C4"), std::string("<none>"));
        QCOMPARE(h.edits, (std::vector<std::pair<std::string, std::string>>{{"gia.1", ""}}));
        // The selection is still B3:C4, so returning to the built text removes both empty
        // overrides and, with them, the whole entry.
        h.view->veChuGoc();
        QVERIFY(h.entry("noiDungTrang").isNull());
    }

    void rowHeightsAndColumnWidthsAreStoredForPageRowsOnly()
    {
        Harness h(fixture());
        // Sizes are stored under one-based numbers, so row index 3 becomes "4" and column index 1
        // becomes "2", while the reported key keeps the zero-based 3.
        h.view->datCaoDong({3}, 60);
        QCOMPARE(writeJson(h.entry("caoDongTrang")), std::string(R"({"4":60})"));
        QCOMPARE(h.view->bang()->verticalHeader()->sectionSize(3), 60);
        QCOMPARE(h.keys.back(), std::string("caoDong:thu-nghiem:3"));
        // `std::nullopt` means going back to the built height, so the entry is removed and no
        // default value is written.
        h.view->datCaoDong({3}, std::nullopt);
        QVERIFY(h.entry("caoDongTrang").isNull());
        h.view->datRongCot(1, 333);
        QCOMPARE(writeJson(h.entry("rongCotTrang")), std::string(R"({"2":333})"));
        QCOMPARE(h.view->bang()->horizontalHeader()->sectionSize(1), 333);
        // Filler columns lie beyond the page, so a width set on one must leave the stored widths
        // unchanged.
        h.view->datRongCot(6, 100);  // a filler column
        QCOMPARE(writeJson(h.entry("rongCotTrang")), std::string(R"({"2":333})"));
    }

    void gridShowsFillerColumnsRowsAndTheAddress()
    {
        Harness h(fixture());
        QVERIFY(h.view->moHinh().rowCount() > 10);
        QVERIFY(h.view->moHinh().columnCount() > 4);
        h.view->chonVung(Vung{2, 4, 1, 2});
        QCOMPARE(h.view->diaChiHien(), QString("B3:C5"));
        QCOMPARE(h.view->bang()->columnSpan(0, 0), 4);  // the title
        QCOMPARE(h.view->moHinh().data(h.view->moHinh().index(2, 3), Qt::ToolTipRole).toString(),
                 QString("Bấm để chọn"));
        // The summary uses a dot for thousands and a comma for decimals: 1.960 over 3 numbers is
        // 653,33. In column B the cells hold words, so the count appears alone, without a sum or
        // an average.
        QCOMPARE(h.view->tomTatVung(Vung{2, 4, 2, 2}),
                 QString("Tổng: 1.960 · Đếm: 3 · Trung bình: 653,33"));
        QCOMPARE(h.view->tomTatVung(Vung{2, 4, 1, 1}), QString("Đếm: 3"));
        // Formats set one after another gather in a single entry for the cell. The fields come out
        // as "ngang", "nen", "chu" although "ngang" was set last, so the written order does not
        // depend on the order of the calls.
        h.view->chonO(6, 1);
        h.view->apKieu(KhoaKieu::Nen, "#ffff00");
        h.view->apKieu(KhoaKieu::Chu, "#ff0000");
        h.view->apKieu(KhoaKieu::Ngang, "phai");
        h.view->datCaoDong({6}, 50);
        QCOMPARE(writeJson(h.entry("dinhDangTrang")),
                 std::string(R"({"B7":{"ngang":"phai","nen":"#ffff00","chu":"#ff0000"}})"));
        const QPixmap picture = h.view->grab();
        QCOMPARE(picture.size(), h.view->size());
        // The picture is written out for a person to look at; the test itself compares just its
        // size.
        velor::test::savePicture(picture, QStringLiteral("luoi_trang.png"));
    }

    void tableHeaderStaysPinnedWhileTheBodyScrolls()
    {
        SheetBuilder b({40, 200, 120});
        dongTieuDe(b, "DÀI");
        b.dongBang({{0, header("STT")}, {1, header("Tên")}, {2, header("Số")}});
        // 300 body rows make the page far taller than the view, so there is something to scroll
        // under the pinned rows.
        for (int i = 1; i <= 300; ++i) {
            b.dongBang({{0, text(std::to_string(i))}, {1, text("Dòng thân")}, {2, text("1,5")}});
        }
        Harness h(b.ket());
        // The two pinned rows are the title and the table header directly below it.
        QCOMPARE(h.view->dongGhim()->soDong(), 2);
        QVERIFY(h.view->dongGhim()->isVisible());
        QVERIFY(h.view->moHinh().trangBatDau(0) == 1);
        h.view->bang()->verticalScrollBar()->setValue(2000);
        velor::test::savePicture(h.view->grab(), QStringLiteral("luoi_trang_cuon.png"));
        Harness plain(fixture());
        QCOMPARE(plain.view->dongGhim()->soDong(), 2);  // title and the header row
    }

    void badgesShowOnlyForReportedKeys()
    {
        SheetBuilder b({100, 100});
        // Both cells carry a badge key, but only "th.tong" is expected to show one, so having a
        // key is not enough by itself.
        O marked = locked("1.000");
        OPhu extra;
        extra.dau = "th.tong";
        marked.phu = phu(extra);
        O other = locked("2.000");
        OPhu otherExtra;
        otherExtra.dau = "th.khac";
        other.phu = phu(otherExtra);
        b.dong({{0, marked}, {1, other}});
        Harness h(b.ket());
        QVERIFY(h.view->moHinh().coDau(0, 0));
        QVERIFY(!h.view->moHinh().coDau(0, 1));
        // Row 1 lies below this one-row page. Asking about a filler cell must answer false and not
        // read past the page's rows.
        QVERIFY(!h.view->moHinh().coDau(1, 0));
        QCOMPARE(h.view->dongGhim()->soDong(), 0);  // no table cells: nothing pinned
    }

    // Opens the real context menu with a right click and compares its items by label and enabled
    // state.
    void cellMenuOffersTheCommandsTheCellAllows()
    {
        struct Case {
            const char* name;
            Vung selection;
            std::vector<QString> enabled;
            std::vector<QString> disabled;
        };
        const Case cases[] = {
            {"locked cell",
             Vung{3, 3, 2, 2},
             {"Chép\tCtrl+C", "Đi tới bảng gốc: Bảng giá"},
             {"Ô khóa: số lấy từ bảng khác hoặc do phần mềm tính", "Cắt\tCtrl+X", "Dán\tCtrl+V",
              "Xóa chữ\tDelete", "Gộp ô", "Xóa định dạng"}},
            {"range", Vung{6, 8, 1, 2}, {"Cắt\tCtrl+X", "Gộp ô"}, {"Đếm: 3"}},
        };
        for (const Case& one : cases) {
            Harness h(fixture());
            // Page rows are held as shared pointers to const, so the row is copied, given its
            // source and put back as a new object. The page must then be shown again for the menu
            // to offer the jump to that source.
            Dong row = h.page.row(3);
            row.nguon = Nguon{"bang-gia", "", ""};
            h.page.dong[3] = std::make_shared<const Dong>(row);
            h.view->hien(h.page, kKhoa, h.duAn);
            h.view->chonVung(one.selection);
            std::vector<std::pair<QString, bool>> seen;
            // The reading is queued before the click because the menu has to be read and closed
            // while the click is still being handled. If no popup is active, `seen` stays empty
            // and the check after the click fails with the case name.
            QTimer::singleShot(0, [&seen] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr) {
                    return;
                }
                for (QAction* action : menu->actions()) {
                    seen.emplace_back(action->text(), action->isEnabled());
                }
                menu->close();
            });
            const QRect cell = h.view->bang()->visualRect(h.view->moHinh().index(
                static_cast<int>(one.selection.tren), static_cast<int>(one.selection.trai)));
            QWidget* viewport = h.view->bang()->viewport();
            // The click goes to the window and not to the viewport, so the cell centre has to be
            // mapped into window coordinates first.
            QTest::mouseClick(test::windowOf(viewport), Qt::RightButton, {},
                              viewport->mapTo(h.view->window(), cell.center()));
            QVERIFY2(!seen.empty(), one.name);
            // Gives no value when the label is absent, so the disabled list demands items that are
            // present but greyed out; a missing item fails too.
            const auto state = [&seen](const QString& label) -> std::optional<bool> {
                for (const auto& [text, enabled] : seen) {
                    if (text == label) {
                        return enabled;
                    }
                }
                return std::nullopt;
            };
            for (const QString& label : one.enabled) {
                QVERIFY2(state(label) == std::optional(true), qPrintable(label));
            }
            for (const QString& label : one.disabled) {
                QVERIFY2(state(label) == std::optional(false), qPrintable(label));
            }
        }
    }

    void clipboardTextRoundTrips()
    {
        // Tabs and line breaks inside a cell become spaces, since they would otherwise split it
        // into more cells or rows when pasted. The empty last cell still leaves its tab, which
        // keeps the column count.
        QCOMPARE(ui::ghepBangChu({{"a\tb", "c"}, {"d\ne", ""}}), std::string("a b\tc\nd e\t"));
        // All three line-end styles close a row, and the final one adds no empty row, so the text
        // gives 3 rows and not 4.
        const auto rows = ui::tachBangChu("x\r\ny\rz\n");
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[2][0], std::string("z"));
        QVERIFY(ui::tachBangChu("").empty());
        // Spaces are trimmed before the quotes are taken off; in the other order, the quotes would
        // not be at the ends of the text.
        QCOMPARE(ui::tachBangChu("  \"q\"  \t b ")[0], (std::vector<std::string>{"q", "b"}));
        // A no-break space copied from a web page or a word processor is trimmed as a space is.
        QCOMPARE(ui::tachBangChu("\u00a012,5\u00a0\t\u202fb\u3000")[0],
                 (std::vector<std::string>{"12,5", "b"}));
    }
};

// Supplies `main` with a QApplication and runs the private slots as tests. The .moc file has to be
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(LuoiTrangTest)
#include "luoi_trang_test.moc"
