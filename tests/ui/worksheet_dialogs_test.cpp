// The small dialogs of the worksheet and its help panel, used as an estimator would: the row
// note, the length-width-height formula with its refusal, the explanatory notes of a code with
// folded appendix notes, and the help panel closing on Escape or a press outside it.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "tests/norms/fixture.h"
#include "tests/support/pictures.h"
#include "ui/effects.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/worksheet/dimension_formula_dialog.h"
#include "ui/worksheet/explanation_dialog.h"
#include "ui/worksheet/help_panel.h"
#include "ui/worksheet/row_note_dialog.h"

using namespace velor;

namespace {

// The parse result is dereferenced without a check, so the text must be well-formed JSON. The
// value is returned as an object of its own, independent of the parser's temporary result.
json::Value parsed(const char* text)
{
    return *json::parse(text).value;
}

// Searches the whole tree below the parent, not just its direct children, and returns nullptr when
// nothing has that name and type. Several tests rely on that null to tell that the loading label
// is gone.
template <class T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// Types any text, Vietnamese letters included, as key presses into the widget.
void typeText(QWidget* widget, const QString& text)
{
    // Each letter goes out as a key event with key code 0 and the letter as its text, so no key
    // mapping has to exist for "ể" or "đ". The events are sent directly to the widget and handled
    // before the next one, whether or not it has the focus. The loop steps by UTF-16 unit, so a
    // character outside the basic plane would arrive as two halves.
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &release);
    }
}

const ThuVien& library()
{
    // Loaded on the first call and kept until the program ends, so the address handed to the
    // explanation dialogs stays valid for as long as they live. Both the load result and its
    // thuVien are used unchecked: the fixture has to load.
    static const ThuVien loaded =
        *taiThuVien(fixture::kNorms, notesFromBytes(std::string(fixture::kNotes))).thuVien;
    return loaded;
}

// A task with its own formula, a line that borrows it, a line with its own, and a heading.
constexpr const char* kRows = R"([
  {"id": "t1", "loai": "congtac", "ma": "AK.21120", "ten": "Trát tường", "congThucKT": "2*(D+R)*C"},
  {"id": "d1", "loai": "diengiai", "ten": "Tường trục A", "dai": "6", "cao": "3"},
  {"id": "d2", "loai": "diengiai", "ten": "Cột", "congThucKT": "D*R"},
  {"id": "n1", "loai": "nhom", "ten": "Móng"},
  {"id": "t2", "loai": "congtac", "ten": "Đào đất"}
])";

}  // namespace

// Qt Test runs initTestCase once, then init, one slot and cleanup for each test, so no test sees
// another's dialogs. Dialogs are driven in two ways: calls that return an answer get a reaction
// queued beforehand with whenOpen, while dialogs opened with open() or xemThuyetMinh are handled
// step by step in the test body.
class WorksheetDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noteIsStoredWithCtrlEnter();
    void noteOfAnEmptyRowAndCancelling();
    void formulaRefusalDisablesOk();
    // Qt Test pairs this slot with formulaTextsFollowTheRow by the _data suffix, so the two names
    // must change together.
    void formulaTextsFollowTheRow_data();
    void formulaTextsFollowTheRow();
    void formulaAskedAndAnsweredWithEnter();
    void explanationShowsTheNormAndItsNotes();
    void explanationWithoutNotesOrCode();
    void helpPanelClosesOnEscapeAndOutside();
    void pictures();

private:
    // Runs `answer` on the dialog of type T once it is open over the window.
    template <class T>
    void whenOpen(std::function<void(T*)> answer);

    // Parent given to the dialogs and the place where whenOpen looks for them. It is new for every
    // test.
    std::unique_ptr<QWidget> window_;
    // The parsed kRows, filled once and only read afterwards. The formula dialog gets its row as
    // an index into it: 0 is the task t1, 1 the line d1 without a formula, 2 the line d2 with its
    // own.
    json::Array rows_;
};

void WorksheetDialogsTest::initTestCase()
{
    // Effects are switched off both in the settings passed to the theme and globally, before any
    // dialog exists, because the tests check visibility straight after a key or click without
    // waiting.
    ui::CaiDat caiDat;
    caiDat.hieuUng = false;
    ui::applyTheme(*qApp, caiDat);
    ui::setEffectsEnabled(false);
    // The array is copied into rows_ within this statement; the parsed value it belongs to is a
    // temporary that is gone at the end of it.
    rows_ = *parsed(kRows).asArray();
}

void WorksheetDialogsTest::init()
{
    window_ = std::make_unique<QWidget>();
    // The help panel test depends on this size: its button is placed at x = 900 and its outside
    // click at (20, 600), and both must lie in the window.
    window_->resize(1280, 860);
    window_->show();
    // The focus checks in the tests need a window that is really on screen, so a test starts only
    // after it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void WorksheetDialogsTest::cleanup()
{
    // Deletes the window together with its child widgets, which also clears away what a test left
    // open.
    window_.reset();
}

template <class T>
void WorksheetDialogsTest::whenOpen(std::function<void(T*)> answer)
{
    // The zero timer fires only once an event loop runs, here the one inside the asking call that
    // follows. whenOpen must therefore come before that call. The answer is captured by value
    // because whenOpen has returned by then, and the window as context cancels the timer if it is
    // destroyed first.
    QTimer::singleShot(0, window_.get(), [this, answer] {
        T* dialog = window_->findChild<T*>();
        // A failed check returns from this lambda, so the answer is never run on a null dialog.
        QVERIFY(dialog != nullptr && dialog->isVisible());
        answer(dialog);
    });
}

void WorksheetDialogsTest::noteIsStoredWithCtrlEnter()
{
    const json::Value row = parsed(R"({"id": "t1", "loai": "congtac", "ten": "Trát tường",
                                       "ghiChu": "ghi chú cũ"})");
    // Filled inside the reaction while the dialog is open and compared after the call has
    // returned.
    QString selectedAtOpen;
    whenOpen<ui::RowNoteDialog>([&selectedAtOpen](ui::RowNoteDialog* dialog) {
        QCOMPARE(child<QLabel>(dialog, "noiDungDong")->text(), QStringLiteral("Trát tường"));
        QCOMPARE(child<QLabel>(dialog, "huongDan")->text(),
                 QStringLiteral("Ghi chú hiện khi rê chuột vào ô Danh mục (góc đỏ). Xóa trắng để "
                                "bỏ ghi chú. Ctrl+Enter để ghi."));
        QPlainTextEdit* edit = dialog->editor();
        QVERIFY(edit->hasFocus());
        // The old note must be fully selected on opening: that is why the typing below replaces it
        // and the stored note contains no "ghi chú cũ".
        selectedAtOpen = edit->textCursor().selectedText();
        // The leading spaces here and the trailing ones of the second line are typed on purpose:
        // the result must have both ends trimmed but keep the line break in the middle.
        typeText(edit, QStringLiteral("  Kiểm tra lại cao độ"));
        // A plain Enter is a new line of the note; Ctrl+Enter stores it.
        QTest::keyClick(edit, Qt::Key_Return);
        typeText(edit, QStringLiteral("trước khi đổ  "));
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    });
    const std::optional<QString> note = ui::hoiGhiChu(window_.get(), row);
    QCOMPARE(selectedAtOpen, QStringLiteral("ghi chú cũ"));
    QCOMPARE(note, std::optional<QString>(QStringLiteral("Kiểm tra lại cao độ\ntrước khi đổ")));
}

void WorksheetDialogsTest::noteOfAnEmptyRowAndCancelling()
{
    // A name made only of spaces counts as empty, so the dialog shows the placeholder instead of a
    // blank label.
    const json::Value row = parsed(R"({"id": "t1", "loai": "congtac", "ten": "  "})");
    whenOpen<ui::RowNoteDialog>([](ui::RowNoteDialog* dialog) {
        QCOMPARE(child<QLabel>(dialog, "noiDungDong")->text(),
                 QStringLiteral("(dòng chưa có nội dung)"));
        typeText(dialog->editor(), QStringLiteral("không giữ"));
        QTest::keyClick(dialog->editor(), Qt::Key_Escape);
    });
    // Escape gives nullopt even though text was typed, which tells the caller to leave the row
    // alone.
    QCOMPARE(ui::hoiGhiChu(window_.get(), row), std::nullopt);

    // Emptied and confirmed: the note is to be removed.
    const json::Value noted = parsed(R"({"id": "t1", "loai": "congtac", "ghiChu": "cũ"})");
    whenOpen<ui::RowNoteDialog>([](ui::RowNoteDialog* dialog) {
        // One Delete is enough to empty the box because the old note is selected on opening.
        QTest::keyClick(dialog->editor(), Qt::Key_Delete);
        QTest::mouseClick(child<QPushButton>(dialog, "dongY"), Qt::LeftButton);
    });
    // An optional holding an empty string, not nullopt: the caller can tell "remove the note" from
    // "cancelled".
    QCOMPARE(ui::hoiGhiChu(window_.get(), noted), std::optional<QString>(QString()));
}

void WorksheetDialogsTest::formulaRefusalDisablesOk()
{
    // Opened directly rather than through hoiCongThucKT, so the test keeps control between the
    // steps and can look at the button and the refusal after each change.
    auto* dialog = new ui::DimensionFormulaDialog(window_.get(), rows_, 0);
    QSignalSpy accepted(dialog, &ui::RowTextDialog::accepted);
    dialog->open();
    QLineEdit* edit = dialog->editor();
    QCOMPARE(edit->text(), QStringLiteral("2*(D+R)*C"));
    QCOMPARE(edit->selectedText(), edit->text());
    QPushButton* ok = child<QPushButton>(dialog, "dongY");
    QVERIFY(ok->isEnabled());

    // The opening selection is replaced by the typing, leaving "2*(D+" with an open bracket and a
    // missing operand.
    QTest::keyClicks(edit, QStringLiteral("2*(D+"));
    QVERIFY(dialog->refusal()->isVisible());
    QCOMPARE(dialog->refusal()->text(), QStringLiteral("Công thức chưa đúng: dùng D, R, C và các "
                                                       "phép tính, vd. 2*(D+R)*C"));
    QVERIFY(!ok->isEnabled());
    // Enter must not get round the disabled button: no signal is sent and the dialog stays open.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog->isVisible());

    // A formula without any dimension is refused too; an empty box goes back to D × R × C.
    edit->setText(QStringLiteral("2*3"));
    QVERIFY(!ok->isEnabled());
    edit->clear();
    QVERIFY(ok->isEnabled());
    QVERIFY(!dialog->refusal()->isVisible());
    // The box was just cleared, so this is its whole text. Lower-case letters are accepted, and
    // the signal carries the formula trimmed but with its case unchanged.
    QTest::keyClicks(edit, QStringLiteral(" (d+r)/2*c "));
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toString(), QStringLiteral("(d+r)/2*c"));
}

void WorksheetDialogsTest::formulaTextsFollowTheRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("sentence");
    // Each expected sentence is the common example, an optional middle part and the closing hint.
    // Row 0 gets the part about a task's lines, row 1 the formula it borrows from t1, and row 2 no
    // middle part because it has its own D*R.
    const QString common = QStringLiteral("Ví dụ: diện tích trát tường bao 2*(D+R)*C · thể tích có "
                                          "vát (D+R)/2*C.");
    const QString last = QStringLiteral(" Bỏ trống để quay về D × R × C.");
    QTest::newRow("task") << 0
                          << common +
                                 QStringLiteral(" Công thức của công tác áp dụng cho các dòng "
                                                "diễn giải của nó (dòng nào có công thức riêng "
                                                "thì dùng riêng).") +
                                 last;
    QTest::newRow("line using the task's formula")
        << 1
        << common + QStringLiteral(" Dòng này đang dùng công thức của công tác: 2*(D+R)*C.") + last;
    QTest::newRow("line with its own formula") << 2 << common + last;
}

void WorksheetDialogsTest::formulaTextsFollowTheRow()
{
    QFETCH(int, index);
    QFETCH(QString, sentence);
    // The dialog is never opened here: its labels must already be right once it is constructed.
    auto* dialog =
        new ui::DimensionFormulaDialog(window_.get(), rows_, static_cast<std::size_t>(index));
    QCOMPARE(child<QLabel>(dialog, "viDu")->text(), sentence);
    QVERIFY(child<QLabel>(dialog, "giaiThich")
                ->text()
                .startsWith(QStringLiteral("Thay cho Dài × Rộng × Cao khi tính khối lượng. Biến: "
                                           "<b>D</b> = Dài, <b>R</b> = Rộng, <b>C</b> = Cao;")));
    dialog->closeFrame();
}

void WorksheetDialogsTest::formulaAskedAndAnsweredWithEnter()
{
    whenOpen<ui::DimensionFormulaDialog>([](ui::DimensionFormulaDialog* dialog) {
        QVERIFY(dialog->editor()->hasFocus());
        // Typing replaces the selected D*R of row 2, and the decimal comma in 0,5 comes back as
        // typed. The keypad's Enter confirms; the main Return key is a different key code.
        QTest::keyClicks(dialog->editor(), QStringLiteral("D*R*C*0,5"));
        QTest::keyClick(dialog->editor(), Qt::Key_Enter);
    });
    QCOMPARE(ui::hoiCongThucKT(window_.get(), rows_, 2),
             std::optional<QString>(QStringLiteral("D*R*C*0,5")));
    whenOpen<ui::DimensionFormulaDialog>([](ui::DimensionFormulaDialog* dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "huy"), Qt::LeftButton);
    });
    QCOMPARE(ui::hoiCongThucKT(window_.get(), rows_, 2), std::nullopt);
}

void WorksheetDialogsTest::explanationShowsTheNormAndItsNotes()
{
    // Returns with the dialog still open, so the test reads it directly. The header labels are
    // checked at once, before the notes have arrived.
    ui::ExplanationDialog* dialog =
        ui::xemThuyetMinh(window_.get(), QStringLiteral("AB.11111"), &library());
    QCOMPARE(child<QLabel>(dialog, "tieuDeHop")->text(),
             QStringLiteral("Thuyết minh công tác AB.11111"));
    QCOMPARE(child<QLabel>(dialog, "tenCongTac")->text(),
             QStringLiteral("<b>Đào đất móng băng bằng thủ công, đất cấp I</b> · đơn vị 1 m³"));
    QCOMPARE(child<QLabel>(dialog, "nguon")->text(),
             QStringLiteral("TT38/2026 › PL2 › CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT › AB.111 Đào móng "
                            "· trang 12 của file định mức"));
    // The notes are filled in later, so the loading label has to disappear before any note can be
    // read.
    QTRY_VERIFY(child<QLabel>(dialog, "dangTai") == nullptr);

    QList<QLabel*> titles;
    for (QWidget* note : dialog->findChildren<QWidget*>(QStringLiteral("thuyetMinh"))) {
        // The appendix note has a tool button as its heading instead of this label, so only the
        // two section titles are collected, in the order they are expected in the dialog.
        if (auto* title = note->findChild<QLabel*>(QStringLiteral("tieuDeThuyetMinh"))) {
            titles << title;
        }
    }
    QCOMPARE(titles.size(), 2);
    QCOMPARE(titles[0]->text(),
             QStringLiteral("<b>CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT</b> · trang 110"));
    QCOMPARE(titles[1]->text(),
             QStringLiteral("<b>AB.11100 ĐÀO ĐẤT BẰNG THỦ CÔNG</b> · trang 112"));

    // The appendix note comes first, folded until clicked.
    auto* appendix = child<QToolButton>(dialog, "moPhuLuc");
    QVERIFY(appendix != nullptr);
    QCOMPARE(appendix->text(), QStringLiteral("PHỤ LỤC 2: XÂY DỰNG · trang 100"));
    // Every note names its text label alike, so the search starts from the heading's own parent;
    // starting from the dialog could find another note's text.
    QLabel* appendixText =
        appendix->parentWidget()->findChild<QLabel*>(QStringLiteral("noiDungThuyetMinh"));
    QVERIFY(!appendixText->isVisible());
    QTest::mouseClick(appendix, Qt::LeftButton);
    QVERIFY(appendixText->isVisible());
    QCOMPARE(appendixText->text(), QStringLiteral("Áp dụng cho công tác xây dựng."));
    QLabel* section =
        titles[1]->parentWidget()->findChild<QLabel*>(QStringLiteral("noiDungThuyetMinh"));
    QCOMPARE(section->text(), QStringLiteral("Đào bằng thủ công.\nĐất cấp I-IV."));
    QVERIFY(section->isVisible());
}

void WorksheetDialogsTest::explanationWithoutNotesOrCode()
{
    // ZZ.00001 is in the library but has no notes, while XY.12345 below is not in it at all; each
    // case has its own message. Only the first is waited for, the second message is there at once.
    ui::ExplanationDialog* none =
        ui::xemThuyetMinh(window_.get(), QStringLiteral("ZZ.00001"), &library());
    QTRY_VERIFY(child<QLabel>(none, "dangTai") == nullptr);
    QCOMPARE(child<QLabel>(none, "thongBao")->text(),
             QStringLiteral("Công tác này không có phần thuyết minh trong định mức."));
    none->closeFrame();

    ui::ExplanationDialog* unknown =
        ui::xemThuyetMinh(window_.get(), QStringLiteral("XY.12345"), &library());
    QCOMPARE(child<QLabel>(unknown, "thongBao")->text(),
             QStringLiteral("Mã XY.12345 không có trong TT38/2026."));
    unknown->closeFrame();

    // Until the notes arrive the dialog says they are coming.
    auto* waiting =
        new ui::ExplanationDialog(window_.get(), QStringLiteral("AB.11111"), &library(), false);
    waiting->open();
    QCOMPARE(child<QLabel>(waiting, "dangTai")->text(), QStringLiteral("Đang tải thuyết minh…"));
    // With false as the last argument the dialog stays in its waiting state until the test
    // delivers the notes itself. Delivering nullopt ends the waiting and shows a message instead
    // of notes.
    waiting->showNotes(std::nullopt);
    QVERIFY(child<QLabel>(waiting, "dangTai") == nullptr);
    QVERIFY(child<QLabel>(waiting, "thongBao") != nullptr);
}

void WorksheetDialogsTest::helpPanelClosesOnEscapeAndOutside()
{
    auto* button = new QPushButton(QStringLiteral("Hướng dẫn"), window_.get());
    button->move(900, 40);
    button->show();
    // The QPointer becomes null when the panel is deleted, so the waits below demand that it is
    // destroyed, not merely hidden.
    QPointer<ui::HelpPanel> panel = ui::moHuongDan(button);
    QVERIFY(panel->isVisible());
    QCOMPARE(child<QLabel>(panel, "tieuDeHuongDan")->text(),
             QStringLiteral("Hướng dẫn bảng Công trình"));
    // Kept inside the window although the button sits near its right edge.
    QVERIFY(panel->geometry().right() <= window_->geometry().right());
    QTest::keyClick(panel, Qt::Key_Escape);
    QTRY_VERIFY(panel.isNull());

    panel = ui::moHuongDan(button);
    QVERIFY(panel->isVisible());
    // This point is far from the button at (900, 40), so the press lands on the window itself and
    // not on the button that opens the panel.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(20, 600));
    QTRY_VERIFY(panel.isNull());
}

void WorksheetDialogsTest::pictures()
{
    auto* note = new ui::RowNoteDialog(
        window_.get(), parsed(R"({"id": "t1", "ten": "Bê tông móng M1", "ghiChu": "Đổ liền"})"));
    note->open();
    // Lets pending layout and paint events run before the dialog is grabbed.
    QCoreApplication::processEvents();
    velor::test::savePicture(note->box()->grab(), QStringLiteral("note.png"));
    note->closeFrame();

    auto* formula = new ui::DimensionFormulaDialog(window_.get(), rows_, 1);
    formula->open();
    // The unfinished formula is typed so that the picture shows the refusal.
    QTest::keyClicks(formula->editor(), QStringLiteral("2*(D+"));
    QCoreApplication::processEvents();
    velor::test::savePicture(formula->box()->grab(), QStringLiteral("formula.png"));
    formula->closeFrame();

    ui::ExplanationDialog* notes =
        ui::xemThuyetMinh(window_.get(), QStringLiteral("AB.11111"), &library());
    QTRY_VERIFY(child<QLabel>(notes, "dangTai") == nullptr);
    // Unfolds the appendix so that its text is in the picture; this needs the notes loaded, hence
    // the wait before it.
    QTest::mouseClick(child<QToolButton>(notes, "moPhuLuc"), Qt::LeftButton);
    QCoreApplication::processEvents();
    velor::test::savePicture(notes->box()->grab(), QStringLiteral("explanation.png"));
    notes->closeFrame();

    auto* button = new QPushButton(QStringLiteral("Hướng dẫn"), window_.get());
    button->move(40, 40);
    button->show();
    ui::HelpPanel* help = ui::moHuongDan(button);
    velor::test::savePicture(help->grab(), QStringLiteral("help.png"));
    help->close();
}

// Creates the QApplication and runs the private slots. The moc file is included because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(WorksheetDialogsTest)
#include "worksheet_dialogs_test.moc"
