/*
 * Fills a toolbar strip with three row-level buttons and three numbering buttons, and supplies
 * their captions, hints and enabling rule as free functions. hien() is the single place where
 * button state is set: it remembers the selection, asks trangThaiCap() what is allowed and updates
 * all six buttons. A click sends the remembered selection to the commands object and then calls
 * hien() again with the rows as they now stand. The selection is therefore only as fresh as the
 * last hien() call.
 */
#include "ui/worksheet/level_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "core/worksheet/row_commands.h"
#include "ui/worksheet/worksheet_commands.h"

namespace velor::ui {
namespace {

// Turns a level into its place in kCacCap: 1 gives 0, 2 gives 1, and 0 or any other value gives 2.
// The two must change together.
std::size_t slotOf(int cap)
{
    return cap == 1 ? 0 : cap == 2 ? 1 : 2;
}

QLabel* groupLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("nhanNhom"));
    return label;
}

}  // namespace

QString tenCap(int cap)
{
    return cap == 1   ? QStringLiteral("Đầu mục")
           : cap == 2 ? QStringLiteral("Đầu mục con")
                      : QStringLiteral("Dòng thường");
}

QString phimCap(int cap)
{
    return QStringLiteral("Alt+") + QString::number(cap);
}

QString goiYCap(int cap)
{
    const QString hint =
        cap == 1 ? QStringLiteral("Dòng thành đầu mục chữ xanh, tự đánh số; dòng TỔNG ĐẦU MỤC tự "
                                  "đặt ở cuối đầu mục")
        : cap == 2 ? QStringLiteral("Dòng thành đầu mục con chữ nâu, không có dòng Tổng")
                   : QStringLiteral("Bỏ đầu mục, dòng về dòng thường");
    return hint + QStringLiteral(" (") + phimCap(cap) + QStringLiteral(")");
}

// A level of -1 stands for the new row: there 1 and 2 follow doiDuoc, while 0 is off. On an
// existing row all three follow doiDuoc alone.
bool capDuoc(const TrangThaiCap& state, int cap)
{
    // On the new row only a heading or a sub-heading can be opened; it is a plain row already.
    return state.doiDuoc && (cap != 0 || state.capHienTai != -1);
}

// The index follows kCacKieuSo, so a caption and the style its button sends stay in step only
// while both keep the same order.
QString tenDanhSo(int thuTu)
{
    return thuTu == 0   ? QStringLiteral("I")
           : thuTu == 1 ? QStringLiteral("A")
                        : QStringLiteral("1");
}

QString goiYDanhSo(int thuTu)
{
    return thuTu == 0   ? QStringLiteral("Đánh số La Mã: I, II, III…")
           : thuTu == 1 ? QStringLiteral("Đánh số chữ cái: A, B, C…")
                        : QStringLiteral("Đánh số thường: 1, 2, 3…");
}

// Only a reference to the commands object is kept, so it must outlive the widget.
LevelButtons::LevelButtons(WorksheetCommands& commands, QWidget* parent)
    : QWidget(parent), commands_(commands)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(groupLabel(QStringLiteral("Cấp dòng"), this));
    for (const int cap : kCacCap) {
        auto* button = new QToolButton(this);
        button->setText(tenCap(cap));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setObjectName(QStringLiteral("cap%1").arg(cap));
        // Connected to clicked, not toggled: setChecked() in hien() emits toggled, and would
        // otherwise run the command again.
        connect(button, &QToolButton::clicked, this, [this, cap] {
            // The command runs first, so that hien() reads the changed rows. If the level was
            // refused, the same call puts the pressed state back.
            commands_.datCap(dongChon_, QString::fromStdString(dongFocus_), cap, cot_);
            // A click toggles the button; the pressed one must stay the row's level.
            hien(commands_.rows(), dongChon_, dongFocus_, cot_);
        });
        cap_[slotOf(cap)] = button;
        row->addWidget(button);
    }
    row->addSpacing(12);
    row->addWidget(groupLabel(QStringLiteral("Đánh số"), this));
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(this);
        button->setText(tenDanhSo(i));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setObjectName(QStringLiteral("danhSo%1").arg(i));
        button->setMinimumWidth(28);
        connect(button, &QToolButton::clicked, this, [this, i] {
            commands_.danhSo(QString::fromStdString(dongFocus_),
                             QString::fromLatin1(kCacKieuSo[i]));
            hien(commands_.rows(), dongChon_, dongFocus_, cot_);
        });
        so_[static_cast<std::size_t>(i)] = button;
        row->addWidget(button);
    }
    // Has to come after both loops, because hien() uses all six button pointers. With no rows and
    // no selection it sets the initial state.
    hien({}, {}, {});
}

QToolButton* LevelButtons::nutCap(int cap) const
{
    return cap_[slotOf(cap)];
}

// The index is not checked: it must be 0, 1 or 2.
QToolButton* LevelButtons::nutDanhSo(int thuTu) const
{
    return so_[static_cast<std::size_t>(thuTu)];
}

void LevelButtons::hien(const json::Array& rows, const std::vector<std::string>& dongChon,
                        const std::string& dongFocus, const QString& cot)
{
    // The click handlers pass these same fields back in, so each assignment may be to itself,
    // which leaves the value unchanged.
    dongChon_ = dongChon;
    dongFocus_ = dongFocus;
    cot_ = cot;
    const TrangThaiCap state = trangThaiCap(rows, dongChon, dongFocus);
    for (const int cap : kCacCap) {
        QToolButton* button = nutCap(cap);
        button->setEnabled(capDuoc(state, cap));
        // The buttons are in no exclusive group, so each is set by itself; a level of -1 matches
        // none and leaves all three unpressed.
        button->setChecked(state.capHienTai == cap);
        button->setToolTip(state.doiDuoc ? goiYCap(cap) : QString::fromStdString(state.lyDo));
    }
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = nutDanhSo(i);
        button->setEnabled(state.danhSoDuoc);
        button->setChecked(state.danhSoDuoc && state.danhSo == kCacKieuSo[i]);
        // The numbering hint stays readable when disabled and only gains the note on what to
        // select, whereas a disabled level button shows the reason in place of its hint.
        button->setToolTip(state.danhSoDuoc ? goiYDanhSo(i)
                                            : goiYDanhSo(i) + QString::fromUtf8(kChonDauMuc));
    }
}

}  // namespace velor::ui
