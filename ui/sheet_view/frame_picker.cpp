/*
 * Builds the popup of frame choices and paints their previews. The constructor adds one button per
 * entry of sheets::cacKhung(), with an icon from anhKhung and the frame's code as its object name,
 * which nutKhung later searches by. A click calls the owner's callback, if set, and then closes
 * the panel; WA_DeleteOnClose makes closing delete it too, so pointers to the panel must not be
 * used afterwards.
 */
#include "ui/sheet_view/frame_picker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "output/render_decor.h"
#include "sheets/page_frame.h"
#include "ui/sheet_view/sheet_overlays.h"

namespace velor::ui {
namespace {

constexpr int kRongAnh = 116;
constexpr int kCaoAnh = 80;

// The length is passed explicitly because a string_view need not end in a null character.
QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The paper is 110 by 74, inset 3 pixels on each side. hinhKhung is asked for pieces at that size,
// so each one is shifted by the paper's corner before it is filled.
QPixmap anhKhung(const std::string& code)
{
    QPixmap picture(kRongAnh, kCaoAnh);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // A small sheet of paper with its edge, the frame laid on it as on the cover.
    const QRectF paper(3, 3, kRongAnh - 6, kCaoAnh - 6);
    painter.fillRect(paper, Qt::white);
    painter.setPen(QColor("#c9ced6"));
    painter.drawRect(paper.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setRenderHint(QPainter::Antialiasing);
    // Smoothing is on for veAnhKhung and off again for the straight pieces, whose thin edges would
    // otherwise blur across neighbouring pixels.
    output::veAnhKhung(painter, code, paper);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const sheets::ManhKhung& piece : sheets::hinhKhung(code, paper.width(), paper.height())) {
        // At this size a line would vanish below one pixel; keep every piece visible.
        painter.fillRect(QRectF(paper.x() + piece.x, paper.y() + piece.y, std::max(1.0, piece.rong),
                                std::max(1.0, piece.cao)),
                         QColor(kMauKhung));
    }
    return picture;
}

ChonKhungVien::ChonKhungVien(QWidget* parent, const std::string& current,
                             const std::string& remembered)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("chonKhungVien"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Chọn khung viền"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    int index = 0;
    for (const sheets::MauKhung& frame : sheets::cacKhung()) {
        const std::string code(frame.ma);
        auto* choice = new QToolButton(this);
        choice->setObjectName(QString::fromStdString(code));
        choice->setText(qt(frame.ten));
        choice->setIcon(QIcon(anhKhung(code)));
        choice->setIconSize(QSize(kRongAnh, kCaoAnh));
        choice->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        choice->setCheckable(true);
        choice->setChecked(code == current);
        choice->setAutoRaise(true);
        choice->setMinimumWidth(kRongAnh + 24);
        // The code is captured by value because the local string ends with this pass of the loop.
        connect(choice, &QToolButton::clicked, this, [this, code] {
            if (onChon) {
                onChon(code);
            }
            close();
        });
        // Three buttons to a row: index 4, the fifth frame, lands in row 1, column 1.
        grid->addWidget(choice, index / 3, index % 3);
        ++index;
    }
    column->addLayout(grid);
    // With no remembered default "k01" stands in, so a current frame of "k01" then counts as the
    // default and hides the button.
    const std::string fallback = remembered.empty() ? "k01" : remembered;
    const bool isDefault = current == fallback;
    footer_ = new QLabel(isDefault ? QStringLiteral("Đây là khung mặc định cho dự án mới.")
                                   : QStringLiteral("Bấm để dự án mới dùng khung này."),
                         this);
    auto* footerRow = new QHBoxLayout();
    footerRow->addWidget(footer_, 1);
    makeDefault_ = new QPushButton(QStringLiteral("Đặt làm mặc định"), this);
    makeDefault_->setVisible(!isDefault);
    connect(makeDefault_, &QPushButton::clicked, this, [this] {
        if (onDatMacDinh) {
            onDatMacDinh();
        }
        close();
    });
    footerRow->addWidget(makeDefault_);
    column->addLayout(footerRow);
}

// Returns null when no button carries the code.
QToolButton* ChonKhungVien::nutKhung(const std::string& code) const
{
    return findChild<QToolButton*>(QString::fromStdString(code));
}

void ChonKhungVien::moDuoi(const QWidget& anchor)
{
    adjustSize();
    move(anchor.mapToGlobal(QPoint(0, anchor.height())));
    show();
}

}  // namespace velor::ui
