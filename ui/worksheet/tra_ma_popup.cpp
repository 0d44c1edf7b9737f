/*
 * Runs the code lookup popup, from opening to a single answer. mo() resets the state, gives the
 * model its library and places the panel; after that each change of the query or of the two check
 * boxes searches again through traLai() and points at the first result. The focus stays in the
 * query box, whose key presses are filtered here so that arrows, Space and Enter act on the list.
 * An opening is answered by chonMa, giuChu or dong, and xong is set before hiding so that
 * hideEvent() does not answer a second time.
 */
#include "ui/worksheet/tra_ma_popup.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "core/norms/thu_vien.h"
#include "ui/worksheet/tra_ma_popup_model.h"
#include "ui/worksheet/tra_ma_popup_parts.h"

namespace velor::ui {

struct TraMaPopup::Parts {
    TraMaModel* model = nullptr;
    TraMaWidgets w;
    // Compared with the query in chen(), so that an unchanged code counts as a plain close.
    QString maHienTai;
    bool daDiChuyen = false;  // Up or Down since the last typing: Space ticks
    bool xong = true;         // the opening has been answered (or there is none)
    QPoint chuot;             // where the mouse was when it last moved the pointer
};

TraMaPopup::TraMaPopup(QWidget* parent) : QFrame(parent, Qt::Popup), parts_(new Parts)
{
    setObjectName(QStringLiteral("traMa"));
    setAttribute(Qt::WA_StyledBackground);
    Parts& p = *parts_;
    p.model = new TraMaModel(this);
    p.w = dungTraMa(this, p.model);

    p.w.hoi->installEventFilter(this);
    // textEdited comes only from the user's typing, not from setText(), so mo() clears the flag
    // itself.
    connect(p.w.hoi, &QLineEdit::textEdited, this, [this] { parts_->daDiChuyen = false; });
    connect(p.w.hoi, &QLineEdit::textChanged, this, [this] { traLai(); });
    connect(p.w.chinhXac, &QCheckBox::toggled, this, [this] { traLai(); });
    connect(p.w.chiDaChon, &QCheckBox::toggled, this, [this] { traLai(); });
    connect(p.model, &TraMaModel::daChonDoi, this, [this] { daChonDoi(); });
    connect(p.w.bang, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        // The view also reports the row that scrolling brings under a resting mouse; only a
        // mouse that moved takes the pointer from the arrow keys.
        const QPoint now = QCursor::pos();
        if (now != parts_->chuot) {
            parts_->chuot = now;
            troVao(index.row(), false);
        }
    });
    connect(p.w.bang, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == TraMaModel::Chon) {
            parts_->model->doiChon(index.row());
        }
    });
    // Inserts this one row, whatever else is ticked.
    connect(p.w.bang, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const QString ma = parts_->model->maCua(index.row());
        if (!ma.isEmpty()) {
            ketThucChen({ma});
        }
    });
    // The button does not try the query as an exact code; without ticks it takes the row pointed
    // at.
    connect(p.w.chen, &QPushButton::clicked, this, [this] { chen(false); });
    connect(p.w.dong, &QPushButton::clicked, this, [this] { ketThuc(); });
    daChonDoi();
}

TraMaPopup::~TraMaPopup()
{
    // Hidden here, while the parts still live: a panel destroyed with its window answers nothing.
    parts_->xong = true;
    hide();
}

void TraMaPopup::mo(const ThuVien* thuVien, std::shared_ptr<const std::set<std::string>> maDaDung,
                    const QString& batDau, bool chonHet, const QString& maHienTai, QRect cell,
                    QWidget* window)
{
    Parts& p = *parts_;
    p.xong = false;
    p.daDiChuyen = false;
    p.maHienTai = maHienTai;
    p.chuot = QCursor::pos();
    apMauTraMa(this, p.w);
    {
        // Unticked silently and before batDau(). A toggle signal would search in the library of
        // the last opening, and the daChonDoi from batDau() would search once more if the box were
        // still ticked.
        const QSignalBlocker quiet(p.w.chiDaChon);
        p.w.chiDaChon->setChecked(false);
    }
    p.model->batDau(thuVien, std::move(maDaDung));
    {
        // Silent because traLai() is called directly below. Relying on textChanged would fail when
        // the text equals that of the last opening, as no signal comes then.
        const QSignalBlocker quiet(p.w.hoi);
        p.w.hoi->setText(batDau);
    }
    traLai();
    // With everything selected the first key replaces the cell's code; otherwise the cursor goes
    // behind the starting character and typing carries on from it.
    if (chonHet) {
        p.w.hoi->selectAll();
    } else {
        p.w.hoi->end(false);
    }
    datCho(cell,
           window != nullptr ? window : (parentWidget() ? parentWidget()->window() : nullptr));
    show();
    activateWindow();
    p.w.hoi->setFocus(Qt::PopupFocusReason);
}

// Works in global coordinates, as `cell` does. Without a window the free area of the primary
// screen is used, and a fixed area if there is no screen either.
void TraMaPopup::datCho(QRect cell, QWidget* window)
{
    QRect area;
    if (window != nullptr) {
        area = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        area = QRect(0, 0, 1280, 800);
    }
    const QRect placed = viTriTraMa(cell, QSize(900, caoTraMa(this, parts_->w)), area);
    // The size comes from the returned rectangle, not from the 900 px asked for.
    setFixedSize(placed.size());
    setGeometry(placed);
}

void TraMaPopup::traLai()
{
    Parts& p = *parts_;
    p.model->tra(p.w.hoi->text(), p.w.chinhXac->isChecked(), p.w.chiDaChon->isChecked());
    // The search resets the model, which clears the view's current row, so the pointer has to be
    // set again.
    troVao(0, true);
    p.w.bang->verticalScrollBar()->setValue(0);
    p.w.dem->setText(p.model->chuDem());
    capNhatDongTrong();
}

void TraMaPopup::capNhatDongTrong()
{
    Parts& p = *parts_;
    if (p.model->soKetQua() > 0) {
        p.w.dongTrong->hide();
        return;
    }
    const QString query = p.w.hoi->text();
    // Tested before the empty case, because a query of just two blanks is also empty once trimmed
    // but still makes a sub-heading.
    if (coHaiKhoangTrang(query)) {
        p.w.dongTrong->setText(
            QStringLiteral("Enter: tạo đầu mục con (cấp dưới đầu mục, không có dòng Tổng)."));
    } else if (query.trimmed().isEmpty()) {
        p.w.dongTrong->setText(QStringLiteral("Gõ để tra."));
    } else {
        p.w.dongTrong->setText(
            QStringLiteral("Không thấy mã phù hợp. Enter để giữ chữ đã gõ làm mã tự đặt."));
    }
    p.w.dongTrong->show();
}

void TraMaPopup::daChonDoi()
{
    Parts& p = *parts_;
    const qsizetype n = p.model->daChon().size();
    p.w.chen->setText(n > 0 ? QStringLiteral("Chèn %1 mã đã chọn").arg(n)
                            : QStringLiteral("Chèn mã đang trỏ"));
    p.w.chiDaChon->setText(QStringLiteral(" Chỉ xem mã đã chọn (%1)").arg(n));
    if (p.w.chiDaChon->isChecked() && !p.xong) {
        // An untick in the ticked-only view takes the row away; the pointer stays where it was.
        const int at = dangTro();
        p.model->tra(p.w.hoi->text(), p.w.chinhXac->isChecked(), true);
        // With the pointer on row 4 of five ticked rows, unticking it leaves four rows and min(4,
        // 3) points at row 3. If none is left, troVao() does nothing.
        troVao(std::min(at, p.model->soKetQua() - 1), true);
        p.w.dem->setText(p.model->chuDem());
        capNhatDongTrong();
    }
}

// Returns -1 when no row is pointed at, as with an empty result list.
int TraMaPopup::dangTro() const
{
    const QModelIndex current = parts_->w.bang->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TraMaPopup::troVao(int row, bool hienRa)
{
    Parts& p = *parts_;
    const int n = p.model->soKetQua();
    // With no rows the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (n == 0) {
        return;
    }
    // Callers may pass a row past either end: Up on row 0 asks for -1 and stays on 0.
    row = std::clamp(row, 0, n - 1);
    const QModelIndex index = p.model->index(row, TraMaModel::Ma);
    p.w.bang->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    if (hienRa) {
        p.w.bang->scrollTo(index, QAbstractItemView::EnsureVisible);
    }
}

bool TraMaPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parts_->w.hoi || event->type() != QEvent::KeyPress) {
        return QFrame::eventFilter(watched, event);
    }
    Parts& p = *parts_;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A page is the number of visible rows less one, so one row stays in sight: 260 px of 26 px
    // rows gives 10 - 1 = 9. The inner max prevents a division by zero, the outer one a step below
    // one row.
    const int step =
        std::max(1, p.w.bang->viewport()->height() /
                            std::max(1, p.w.bang->verticalHeader()->defaultSectionSize()) -
                        1);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int k = key->key();
        const int by = k == Qt::Key_Up       ? -1
                       : k == Qt::Key_Down   ? 1
                       : k == Qt::Key_PageUp ? -step
                                             : step;
        troVao(dangTro() + by, true);
        p.daDiChuyen = true;
        return true;
    }
    case Qt::Key_Space: {
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        // Space is also a normal character of a query, so it ticks only with Ctrl, after an arrow
        // key, or when the query looks like a code. If no row is pointed at, a plain Space is
        // typed.
        if (ctrl || p.daDiChuyen || giongMa(p.w.hoi->text())) {
            if (dangTro() >= 0) {
                p.model->doiChon(dangTro());
                return true;
            }
            return ctrl;  // Ctrl+Space never types
        }
        return false;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chen(true);
        return true;
    case Qt::Key_Escape:
        ketThuc();
        return true;
    default:
        return false;
    }
}

// Tries the choices in a fixed order: ticked codes, then an exact code in the query if asked for,
// then the row pointed at, and last the typed text.
void TraMaPopup::chen(bool thuMaChinhXac)
{
    Parts& p = *parts_;
    if (!p.model->daChon().isEmpty()) {
        ketThucChen(p.model->daChon());
        return;
    }
    // Enter on a fully typed code inserts that code even when the pointer stands on another row.
    if (thuMaChinhXac && p.model->thuVien() != nullptr) {
        if (const DinhMuc* entry = p.model->thuVien()->layMa(p.w.hoi->text().toStdString())) {
            ketThucChen(
                {QString::fromUtf8(entry->ma.data(), static_cast<qsizetype>(entry->ma.size()))});
            return;
        }
    }
    if (dangTro() >= 0) {
        ketThucChen({p.model->maCua(dangTro())});
        return;
    }
    const QString query = p.w.hoi->text();
    // The model gives no results for such a query, so no row was taken above. The text is passed
    // on untrimmed, since the double blank is what marks a sub-heading.
    if (coHaiKhoangTrang(query)) {
        ketThucGiuChu(query);
    } else if (query.trimmed() != p.maHienTai.trimmed()) {
        ketThucGiuChu(query.trimmed());
    } else {
        ketThuc();
    }
}

void TraMaPopup::ketThucChen(const QStringList& codes)
{
    // Must come before hide(), which calls hideEvent() at once; dong would otherwise go out ahead
    // of the codes.
    parts_->xong = true;
    hide();
    emit chonMa(codes);
}

void TraMaPopup::ketThucGiuChu(const QString& text)
{
    parts_->xong = true;
    hide();
    emit giuChu(text);
}

void TraMaPopup::ketThuc()
{
    parts_->xong = true;
    hide();
    emit dong();
}

void TraMaPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Closed from outside (a click elsewhere): nothing changes.
    if (!parts_->xong) {
        parts_->xong = true;
        emit dong();
    }
}

}  // namespace velor::ui
