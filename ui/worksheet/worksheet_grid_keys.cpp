// What the worksheet grid does with the keyboard: moving and extending the selection, editing
// a cell (typed characters, the input method, Enter, Tab, Escape, leaving the cell) and the cell
// clipboard.

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "ui/sheet_view/clipboard_text.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"

namespace velor::ui {
namespace {

// The length is passed along with the pointer, so a view that isn't null-terminated, or one with a
// zero byte inside, converts whole.
QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Tells which keys keyPressEvent offers to phimLenh before the grid acts on them itself. The
// modifiers matter for digits and letters: Alt+1 is a command while a bare 1 starts an edit, and
// Ctrl+Shift+C is a command while Ctrl+C copies cells.
bool isCommandKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    switch (event.key()) {
    case Qt::Key_Insert:
    case Qt::Key_F1:
    case Qt::Key_F3:
    case Qt::Key_F7:
    case Qt::Key_F8:
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_0:
        return mods.testFlag(Qt::AltModifier);
    case Qt::Key_C:
    case Qt::Key_X:
    case Qt::Key_V:
        return mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::ShiftModifier);
    default:
        return false;
    }
}

}  // namespace

// The line editor is kept and only hidden between edits, so its visibility, not its existence,
// says that an edit is open. The separate code editor counts through codeOpen_.
bool WorksheetGrid::dangSua() const
{
    return codeOpen_ || (editor_ != nullptr && editor_->isVisible());
}

// The range check comes first, so suaDuoc is asked only about cells the model has, and a focus of
// -1 is refused. With no suaDuoc set, every cell in range can be edited.
bool WorksheetGrid::editable(OLuoiChon o) const
{
    if (o.dong < 0 || o.cot < 0 || o.dong >= model_.soDong() || o.cot >= model_.columnCount()) {
        return false;
    }
    return !xuLy_.suaDuoc || xuLy_.suaDuoc(o);
}

// Opens an edit on the focused cell. No value loads the text given by chuDangGo, an empty string
// starts blank (Backspace), and a typed character replaces what the cell held.
void WorksheetGrid::batDauSua(std::optional<QString> batDau)
{
    if (dangSua() || !editable(focus_)) {
        return;
    }
    // Scrolling comes before any call of hinhO, whose rectangle is in viewport coordinates and is
    // used below to place what opens.
    cuonToi(focus_);
    // A cell of the "ma" column is offered to moMa first. If it returns true, codeOpen_ makes the
    // grid swallow keys and ignore mouse presses; if false, the cell falls through to the ordinary
    // line editor.
    if (model_.cot()[static_cast<std::size_t>(focus_.cot)] == "ma" && xuLy_.moMa) {
        const QRect cell = hinhO(focus_);
        const QRect global(viewport()->mapToGlobal(cell.topLeft()), cell.size());
        if (xuLy_.moMa(focus_, batDau, global)) {
            codeOpen_ = true;
            return;
        }
    }
    // Made on first use and then reused. The viewport owns it as parent, and the event filter lets
    // eventFilter see its keys and its loss of focus before the editor does.
    if (editor_ == nullptr) {
        editor_ = new QLineEdit(viewport());
        editor_->setObjectName(QStringLiteral("oDangSua"));
        editor_->setFrame(false);
        editor_->installEventFilter(this);
        connect(editor_, &QLineEdit::textChanged, this, [this] { placeEditor(); });
        editor_->setStyleSheet(QStringLiteral(
            "QLineEdit#oDangSua { border: 2px solid #2f6fd6; padding: 0 3px; background: white;"
            " color: #1d232b; }"));
    }
    edited_ = focus_;
    editor_->setFont(delegate_.font(model_.kieu(focus_.dong)));
    editor_->setText(batDau ? *batDau : (xuLy_.chuDangGo ? xuLy_.chuDangGo(focus_) : QString()));
    placeEditor();
    editor_->show();
    editor_->setFocus();
    // The caret goes after the text with nothing selected, so a second typed character follows the
    // first instead of replacing it.
    editor_->end(false);
}

void WorksheetGrid::placeEditor()
{
    if (editor_ == nullptr || !editor_->isVisible() || edited_.dong < 0) {
        return;
    }
    // The model can shrink while an edit is open. The edit is then dropped without calling
    // xacNhan, as its cell no longer exists.
    if (edited_.dong >= model_.soDong() || edited_.cot >= model_.columnCount()) {
        huySua();
        return;
    }
    // As in a spreadsheet, a text longer than its cell widens the editor to the right, as far as
    // the grid goes.
    const QRect cell = hinhO(edited_);
    // For a cell 80 wide at x 300 in a viewport 700 wide, least is 120 and room is 400: a text
    // needing 250 gets 250, one needing 600 stops at 400. Taking room as at least least keeps the
    // bounds of std::clamp in order near the right edge.
    const int text = editor_->fontMetrics().horizontalAdvance(editor_->text()) + 16;
    const int least = std::max(cell.width(), 120);
    const int room = std::max(least, viewport()->width() - cell.x());
    editor_->setGeometry(cell.x(), cell.y(), std::clamp(text, least, room),
                         std::max(cell.height(), delegate_.caoMotDong()));
}

void WorksheetGrid::xacNhanSua()
{
    commitAndMove(0, 0);
}

// Ends the open edit, hands its text to xacNhan and then moves the selection. With no edit open it
// only moves.
void WorksheetGrid::commitAndMove(int dRow, int dColumn)
{
    if (editor_ == nullptr || edited_.dong < 0) {
        move(dRow, dColumn, false);
        return;
    }
    const OLuoiChon cell = edited_;
    const QString text = editor_->text();
    // Cleared before the editor is hidden: hiding it takes the focus away, and eventFilter would
    // answer that FocusOut with a second confirmation if edited_ still named a cell.
    edited_ = {-1, -1};
    editor_->hide();
    setFocus();
    std::string went;
    if (xuLy_.xacNhan) {
        went = xuLy_.xacNhan(cell, text);
    }
    // xacNhan returns the id of a row, looked up again because confirming may have changed the row
    // order. An empty or unknown id leaves the focus alone. The column is capped in case there are
    // fewer columns now.
    if (const int row = went.empty() ? -1 : model_.dongCua(went); row >= 0) {
        focus_ = anchor_ = {row, std::min(cell.cot, model_.columnCount() - 1)};
    }
    // The move starts from the focus set just above, so Enter goes to the row below the one the
    // text went to.
    if (dRow != 0 || dColumn != 0) {
        move(dRow, dColumn, false);
    } else {
        chonO(focus_);
    }
}

// Drops the typed text. As in commitAndMove, edited_ is reset before hiding, otherwise the
// FocusOut would confirm the very text being cancelled.
void WorksheetGrid::huySua()
{
    if (editor_ == nullptr) {
        return;
    }
    edited_ = {-1, -1};
    editor_->hide();
    setFocus();
}

// Returning true keeps a key from the line editor, returning false lets it through. Up and Down
// therefore confirm and change row, while Left and Right are not listed and still move the caret
// inside the text.
bool WorksheetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_ || edited_.dong < 0) {
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving a cell while editing confirms the edit.
        commitAndMove(0, 0);
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitAndMove(key->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1, 0);
        return true;
    case Qt::Key_Tab:
        commitAndMove(0, 1);
        return true;
    case Qt::Key_Backtab:
        commitAndMove(0, -1);
        return true;
    case Qt::Key_Up:
        commitAndMove(-1, 0);
        return true;
    case Qt::Key_Down:
        commitAndMove(1, 0);
        return true;
    case Qt::Key_Escape:
        huySua();
        return true;
    default:
        return false;
    }
}

// The order of the tests is the priority of the keys: an open editor, then command keys, the
// clipboard, navigation, the menu key, select all, and last of all characters that start an edit.
void WorksheetGrid::keyPressEvent(QKeyEvent* event)
{
    if (codeOpen_) {
        event->accept();
        return;
    }
    if (editor_ != nullptr && editor_->isVisible()) {
        // Keys typed faster than the editor took the focus still belong to it. A key the editor
        // leaves (a bare Shift or Ctrl) comes back here through its parents: it has been to the
        // editor already and goes on up, never back to the editor.
        if (!editor_->hasFocus() && !forwardingToEditor_) {
            // The flag falls back when sendEvent returns, so only a key that comes back up during
            // this call is taken for one the editor has already seen.
            const QScopedValueRollback forwarding(forwardingToEditor_, true);
            QApplication::sendEvent(editor_, event);
            return;
        }
        event->ignore();
        return;
    }
    if (focus_.dong < 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A command key stops here whether or not phimLenh took it, so it can't also move the
    // selection or start an edit.
    if (isCommandKey(*event)) {
        if (xuLy_.phimLenh && xuLy_.phimLenh(event->key(), event->modifiers())) {
            event->accept();
        }
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // A page is the number of whole rows below the letters and title rows: 600 high with 80 of
    // them taken and rows of 26 gives 20. The inner max avoids dividing by zero, the outer one
    // makes the key move by at least one row.
    const int page = std::max(1, (viewport()->height() - kCaoChuCot - titleHeight()) /
                                     std::max(1, delegate_.caoMotDong()));
    if (event->matches(QKeySequence::Copy)) {
        copyCells(false);
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        copyCells(true);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteCells();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        move(-1, 0, shift);
        return;
    case Qt::Key_Down:
        move(1, 0, shift);
        return;
    case Qt::Key_Left:
        move(0, -1, shift);
        return;
    case Qt::Key_Right:
        move(0, 1, shift);
        return;
    case Qt::Key_Tab:
        move(0, 1, false);
        return;
    case Qt::Key_Backtab:
        move(0, -1, false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        move(shift ? -1 : 1, 0, false);
        return;
    case Qt::Key_PageUp:
        move(-page, 0, shift);
        return;
    case Qt::Key_PageDown:
        move(page, 0, shift);
        return;
    case Qt::Key_Home:
        chonO({control ? firstBodyRow() : focus_.dong, 0}, shift);
        return;
    case Qt::Key_End:
        chonO({control ? model_.soDong() - 1 : focus_.dong, model_.columnCount() - 1}, shift);
        return;
    case Qt::Key_Delete:
        xoaChu();
        return;
    case Qt::Key_F2:
        batDauSua();
        return;
    case Qt::Key_Backspace:
        batDauSua(QString());
        return;
    case Qt::Key_Escape:
        chonO(focus_);
        return;
    default:
        break;
    }
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && shift && !control)) {
        // The focused cell's menu, opened on the cell as a right click on it would.
        if (xuLy_.menu) {
            const QRect cell = hinhO(focus_).intersected(viewport()->rect());
            // A cell scrolled out of view has an empty intersection, and the menu then opens in
            // the middle of the viewport.
            const QPoint at = cell.isValid() ? cell.center() : viewport()->rect().center();
            xuLy_.menu(viewport()->mapToGlobal(at), focus_);
        }
        return;
    }
    if (control && event->key() == Qt::Key_A) {
        // The anchor is put on the first body row before the selection is extended to the last
        // cell, which leaves the title rows out of the block.
        anchor_ = {firstBodyRow(), 0};
        chonO({model_.soDong() - 1, model_.columnCount() - 1}, true);
        return;
    }
    const QString text = event->text();
    // Enter, Escape and the like carry control characters as text, so having a text isn't enough:
    // the first character must be printable.
    const bool printable = !text.isEmpty() && text.at(0).isPrint() && !control &&
                           !event->modifiers().testFlag(Qt::AltModifier);
    if (printable) {
        batDauSua(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Text can arrive from an input method without a usable key press. Committed text opens an edit
// holding it; a composition still under way opens a blank one.
void WorksheetGrid::inputMethodEvent(QInputMethodEvent* event)
{
    if (codeOpen_ || dangSua()) {
        event->accept();
        return;
    }
    if (!event->commitString().isEmpty()) {
        batDauSua(event->commitString());
        return;
    }
    if (!event->preeditString().isEmpty()) {
        batDauSua(QString());
        // The event that began the composition is passed on so that its first letter isn't lost.
        // batDauSua may have refused the cell or opened the code editor instead, in which case
        // there is no line editor to receive it.
        if (editor_ != nullptr && editor_->isVisible()) {
            QApplication::sendEvent(editor_, event);
        }
    }
}

void WorksheetGrid::xoaChu()
{
    if (xuLy_.xoa && focus_.dong >= 0) {
        xuLy_.xoa(khoi());
    }
}

// Copies the selected block as text, one line per row. Rows 3 to 4 and columns 1 to 2 give two
// lines of two texts each. An empty block leaves the clipboard as it was.
void WorksheetGrid::copyCells(bool cut)
{
    const KhoiChon block = khoi();
    if (block.rong()) {
        return;
    }
    std::vector<std::vector<std::string>> cells;
    for (int r = block.dongDau; r <= block.dongCuoi; ++r) {
        const std::vector<OLuoi>& row = model_.o(r);
        std::vector<std::string>& line = cells.emplace_back();
        for (int c = block.cotDau; c <= block.cotCuoi; ++c) {
            line.push_back(row[static_cast<std::size_t>(c)].chu);
        }
    }
    const std::string text = ghepBangChu(cells);
    // Kept for pasteCells, which falls back on it when the clipboard gives no text.
    lastCopy_ = text;
    QApplication::clipboard()->setText(fromText(text));
    if (cut) {
        xoaChu();
    }
}

// Title rows are refused as a target. The text goes to dan unsplit, together with the focused
// cell, and the grid itself changes nothing in the model.
void WorksheetGrid::pasteCells()
{
    if (dangSua() || focus_.dong < firstBodyRow() || !xuLy_.dan) {
        return;
    }
    QString text = QApplication::clipboard()->text();
    if (text.isEmpty() && lastCopy_) {
        text = fromText(*lastCopy_);
    }
    if (!text.isEmpty()) {
        xuLy_.dan(focus_, text);
    }
}

}  // namespace velor::ui
