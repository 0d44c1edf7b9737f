/*
 * Builds a fixed-width popup of help for the worksheet table: typing tips, shortcut keys and a
 * colour legend, laid out once in the constructor from small tables of text. moHuongDan() creates
 * the panel and calls openAt(), which measures the text, fits height and position to the anchor's
 * window and then shows the result. From there the panel waits to be closed, by a press outside
 * it, seen through an application-wide event filter, or by Escape. Closing also deletes it, so a
 * pointer to the panel must not be used after that.
 */
#include "ui/worksheet/help_panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/sheet_view/cell_painter.h"
#include "ui/worksheet/worksheet_delegate.h"
#include "ui/wrapped_label.h"

namespace velor::ui {

namespace {

// Both strings are UTF-8 literals and go through QString::fromUtf8() before display; a plain
// Latin-1 conversion would garble the Vietnamese text.
struct Key {
    const char* key;
    const char* text;
};

constexpr Key kKeys[] = {
    {"Insert", "Chèn dòng phía trên"},
    {"F8", "Xóa dòng"},
    {"F1", "Thuyết minh công tác"},
    {"F3", "Ẩn, hiện khung định mức"},
    {"F7", "Tạo công tác: dòng mã tạm tính (TT) đã gõ đơn giá thành vật liệu, nhân công, máy "
           "cùng tên"},
    {"Ctrl+Shift+C / X / V", "Sao chép, cắt, dán công tác"},
    {"Chuột phải", "Lệnh theo chỗ bấm: ô, dòng, công tác, cột, cả sheet"},
};

constexpr const char* kTyping[] = {
    "Chọn ô rồi gõ, Enter để ghi, Delete xóa ô.",
    "Giữ chuột trái kéo (hoặc Shift+bấm, Shift+mũi tên) để chọn nhiều ô; bấm số dòng chọn cả dòng.",
    "Ctrl+C chép, Ctrl+V dán cả khối ô chép từ Excel.",
    "Công thức tham chiếu ô như Excel, ví dụ =L8*2 hoặc SUM(L3:L5).",
    "Đầu mục: chọn dòng rồi bấm Cấp dòng › Đầu mục (Alt+1) hoặc Đầu mục con (Alt+2), Dòng thường "
    "(Alt+0) để bỏ; dòng TỔNG ĐẦU MỤC tự đặt ở cuối đầu mục. Dòng công tác có mã, dòng diễn giải "
    "có số và dòng tiêu đề của nhóm diễn giải không đổi cấp được. Dòng diễn giải: ngay dưới một "
    "công tác, gõ công thức (2x3,5) hoặc chữ kết thúc bằng dấu hai chấm (Móng M1:) vào ô Danh "
    "mục; khối lượng công tác là tổng các dòng diễn giải.",
};

// Holds a QColor taken from the grid's own colours, so the swatches are put together in the
// constructor and not in a constant table like the keys.
struct Swatch {
    QColor colour;
    const char* text;
};

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    // The 6 px top margin set below adds to the column's 4 px spacing, so a heading stands about
    // 10 px under the previous section and closer to its own text.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("nhomHuongDan"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(0, 6, 0, 0);
    return label;
}

}  // namespace

HelpPanel::HelpPanel(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("huongDanBang"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFixedWidth(560);
    // Installed on the application object so that presses meant for other widgets are seen too. Qt
    // drops the filter when the panel is destroyed.
    qApp->installEventFilter(this);
    setStyleSheet(QStringLiteral("QFrame#huongDanBang { border: 1px solid palette(mid); }"
                                 "QLabel[vaiTro=\"phim\"] { border: 1px solid palette(mid); "
                                 "border-radius: 3px; padding: 1px 6px; }"));

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(1, 1, 1, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's width; with the horizontal bar off, long texts have to
    // wrap instead of running out of reach.
    scroll_->setWidgetResizable(true);
    auto* content = new QWidget(scroll_);
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Hướng dẫn bảng Công trình"), content);
    title->setObjectName(QStringLiteral("tieuDeHuongDan"));
    // pixelSize() is -1 when the font was set in points, so 13 stands in for it: the title is then
    // 16 px, and with a 15 px font it is 18 px.
    const int base = font().pixelSize() > 0 ? font().pixelSize() : 13;
    title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold;").arg(base + 3));
    column->addWidget(title);

    column->addWidget(sectionTitle(QStringLiteral("Gõ như Excel"), content));
    for (const char* point : kTyping) {
        column->addWidget(
            wrappedPlainLabel(QStringLiteral("• ") + QString::fromUtf8(point), content));
    }

    column->addWidget(sectionTitle(QStringLiteral("Phím tắt"), content));
    auto* keys = new QGridLayout();
    keys->setHorizontalSpacing(10);
    keys->setVerticalSpacing(4);
    keys->setColumnStretch(1, 1);
    int row = 0;
    for (const Key& key : kKeys) {
        auto* name = new QLabel(QString::fromUtf8(key.key), content);
        // The style sheet set on the panel selects the framed look by this property, so it has to
        // be set before the label is polished.
        name->setProperty("vaiTro", QStringLiteral("phim"));
        // The framed key keeps its full height even where the row's text is one short line.
        name->ensurePolished();
        // Measured after the polish, so the hint already counts the border and padding from the
        // style sheet.
        name->setMinimumHeight(name->sizeHint().height());
        keys->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignTop);
        keys->addWidget(wrappedPlainLabel(QString::fromUtf8(key.text), content), row, 1);
        ++row;
    }
    column->addLayout(keys);

    column->addWidget(sectionTitle(QStringLiteral("Màu chữ"), content));
    // The very colours the grid paints with.
    const MauLuoi grid;
    const Swatch swatches[] = {
        {grid.congThuc, "Công thức diễn giải đúng, số lấy từ bảng khác"},
        {grid.goTay, "Số gõ tay đè lên số tính (được ưu tiên; xóa đi thì ô tự tính lại), mã tạm "
                     "tính"},
        {grid.loi, "Lỗi: mã không có trong định mức, công thức sai"},
        {QColor(QString::fromLatin1(kMauDau)), "Số bị đổi do sửa ở bảng khác"},
    };
    auto* colours = new QGridLayout();
    colours->setHorizontalSpacing(10);
    colours->setVerticalSpacing(4);
    colours->setColumnStretch(1, 1);
    row = 0;
    for (const Swatch& swatch : swatches) {
        auto* sample = new QLabel(QStringLiteral("Aa 1,5"), content);
        sample->setObjectName(QStringLiteral("mauChu"));
        sample->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(swatch.colour.name()));
        colours->addWidget(sample, row, 0, Qt::AlignLeft | Qt::AlignTop);
        colours->addWidget(wrappedPlainLabel(QString::fromUtf8(swatch.text), content), row, 1);
        ++row;
    }
    column->addLayout(colours);
    // The scroll area takes ownership of the content; openAt() gets it back through widget() to
    // measure it.
    scroll_->setWidget(content);
    frame->addWidget(scroll_);
}

void HelpPanel::openAt(QWidget* anchor)
{
    // The window's geometry is in screen coordinates, so it can be cut to the usable part of the
    // screen: a window hanging partly off the screen leaves just its visible part to place the
    // panel in.
    QRect area = anchor->window()->geometry();
    if (const QScreen* screen = anchor->screen()) {
        area = area.intersected(screen->availableGeometry());
    }
    // As tall as the text needs, scrolling only when the window is too low for it.
    QWidget* content = scroll_->widget();
    // The frame layout keeps 1 px on each side, so the text is measured at 560 - 2 = 558 px and
    // the 2 px of top and bottom margin are added back.
    const int needed = content->layout()->totalHeightForWidth(width() - 2) + 2;
    // In an area 700 px high, a text needing 900 px gets 688 and scrolls, while one needing 400
    // gets 400. The floor of 120 wins even in a lower area. The height must be fixed before the
    // placing below, which reads height().
    setFixedHeight(std::max(120, std::min(needed, area.height() - 12)));
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height() + 4));
    // Keep the panel inside the window: pull it left, then above the anchor when it is too tall.
    at.setX(std::max(area.left() + 6, std::min(at.x(), area.right() - width() - 6)));
    // With the area's bottom at 699 and a panel 400 px high, a top at 350 would end at 750, so it
    // moves up to 699 - 400 - 6 = 293. The upper limit of area.top() + 6 wins when both cannot be
    // met.
    if (at.y() + height() > area.bottom() - 6) {
        at.setY(std::max(area.top() + 6, area.bottom() - height() - 6));
    }
    move(at);
    show();
    setFocus(Qt::PopupFocusReason);
}

bool HelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A press anywhere outside closes the panel, whatever window system delivers it.
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A popup is a top-level window, so its geometry() is in screen coordinates like the press
        // position.
        if (!geometry().contains(press->globalPosition().toPoint())) {
            close();
        }
    }
    // The base filter returns false, so a press that closes the panel is not swallowed here.
    return QFrame::eventFilter(watched, event);
}

void HelpPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

HelpPanel* moHuongDan(QWidget* anchor)
{
    // The anchor is also the parent, so the panel goes away with it if it is still open then.
    auto* panel = new HelpPanel(anchor);
    panel->openAt(anchor);
    return panel;
}

}  // namespace velor::ui
