/*
 * Lays out the window's title bar: document commands on the left, norm set and price table on the
 * right, then settings and the window buttons. Clicks leave as signals and the bar changes neither
 * the document nor the window state itself; the owner reports back through showDocument(),
 * setUndoState() and setMaximised(). Icons need a colour, so they stay undrawn until setColours()
 * has run, while states set earlier are remembered and drawn then. On each resize fitWidth()
 * chooses how much of the text can be shown.
 */
#include "ui/title_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include <string_view>

#include "ui/icons.h"
#include "ui/theme.h"

namespace velor::ui {

namespace {

constexpr int kPriceBoxWidth = 200;
constexpr int kNarrowPriceBoxWidth = 110;

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("nhanTieuDe"));
    return label;
}

}  // namespace

TitleBar::TitleBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tieuDe"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(1);

    logo_ = new QLabel(this);
    row->addWidget(logo_);
    row->addSpacing(6);
    product_ = new QLabel(QStringLiteral("Velor Pro"), this);
    product_->setObjectName(QStringLiteral("tenSanPham"));
    row->addWidget(product_);
    row->addSpacing(10);

    QToolButton* newButton =
        command(QStringLiteral("Mới"), QStringLiteral("Tạo dự toán mới"), "moi");
    connect(newButton, &QToolButton::clicked, this, &TitleBar::newRequested);
    row->addWidget(newButton);
    QToolButton* open =
        command(QStringLiteral("Mở…"), QStringLiteral("Mở file dự toán (.json)"), "mo");
    connect(open, &QToolButton::clicked, this, &TitleBar::openRequested);
    row->addWidget(open);
    QToolButton* save =
        command(QStringLiteral("Lưu file"), QStringLiteral("Lưu dự toán ra file .json"), "luuFile");
    connect(save, &QToolButton::clicked, this, &TitleBar::saveRequested);
    row->addWidget(save);
    row->addSpacing(4);
    undo_ = command({}, QStringLiteral("Hoàn tác (Ctrl+Z)"), "hoanTac");
    undo_->setAccessibleName(QStringLiteral("Hoàn tác"));
    connect(undo_, &QToolButton::clicked, this, &TitleBar::undoRequested);
    row->addWidget(undo_);
    redo_ = command({}, QStringLiteral("Làm lại (Ctrl+Y)"), "lamLai");
    redo_->setAccessibleName(QStringLiteral("Làm lại"));
    connect(redo_, &QToolButton::clicked, this, &TitleBar::redoRequested);
    row->addWidget(redo_);
    row->addSpacing(4);

    // Printing, export and the project information are wired to signals.
    const struct {
        const char* text;
        const char* tip;
        const char* name;
    } later[] = {
        {"In", "Chọn sheet in, xem trước trang A4 ngang (Ctrl+P)", "in"},
        {"In nhanh", "In ngay các sheet đã tích trong hộp In, theo cách in và máy in đã chọn ở đó",
         "inNhanh"},
        {"Xuất Excel",
         "Xuất các sheet ra file Excel (.xlsx): giữ liên kết giữa các sheet hoặc số chết",
         "xuatExcel"},
        {"Thông tin công trình",
         "Tên dự án, chủ đầu tư, đơn vị tư vấn, người ký: tự điền vào bìa, thuyết minh",
         "thongTin"},
    };
    for (const auto& item : later) {
        QToolButton* button =
            command(QString::fromUtf8(item.text), QString::fromUtf8(item.tip), item.name);
        const std::string_view name(item.name);
        if (name == "in") {
            connect(button, &QToolButton::clicked, this, &TitleBar::printRequested);
        } else if (name == "inNhanh") {
            connect(button, &QToolButton::clicked, this, &TitleBar::quickPrintRequested);
        } else if (name == "xuatExcel") {
            connect(button, &QToolButton::clicked, this, &TitleBar::exportRequested);
        } else if (name == "thongTin") {
            connect(button, &QToolButton::clicked, this, &TitleBar::projectInfoRequested);
        }
        row->addWidget(button);
        // These two are kept because fitWidth() shortens their labels.
        if (std::string_view(item.name) == "thongTin") {
            projectInfo_ = button;
        } else if (std::string_view(item.name) == "xuatExcel") {
            export_ = button;
        }
    }
    row->addStretch(1);

    QToolButton* prices = command(QStringLiteral("Giá tỉnh"),
                                  QStringLiteral("Xem và tải giá vật liệu, nhân công công bố của "
                                                 "34 tỉnh"),
                                  "giaTinh");
    connect(prices, &QToolButton::clicked, this, &TitleBar::provincePricesRequested);
    row->addWidget(prices);
    row->addSpacing(6);
    normsCaption_ = caption(QStringLiteral("Định mức"), this);
    row->addWidget(normsCaption_);
    row->addSpacing(4);
    boDinhMuc_ = new QComboBox(this);
    boDinhMuc_->setObjectName(QStringLiteral("boDinhMuc"));
    boDinhMuc_->addItem(QStringLiteral("TT38/2026"));
    boDinhMuc_->setAccessibleName(QStringLiteral("Định mức"));
    boDinhMuc_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(boDinhMuc_);
    row->addSpacing(8);
    priceCaption_ = caption(QStringLiteral("Bảng giá"), this);
    row->addWidget(priceCaption_);
    row->addSpacing(4);
    bangGia_ = new QLineEdit(this);
    bangGia_->setObjectName(QStringLiteral("bangGia"));
    bangGia_->setPlaceholderText(QStringLiteral("Tỉnh – tháng"));
    bangGia_->setAccessibleName(QStringLiteral("Bảng giá"));
    // Equal limits fix the box at 200 pixels; fitWidth() lowers just the minimum, after which the
    // layout may shrink it.
    bangGia_->setMinimumWidth(kPriceBoxWidth);
    bangGia_->setMaximumWidth(kPriceBoxWidth);
    // textEdited is emitted for typing but not for setText(), so showDocument() can fill the box
    // without sending the text back as an edit.
    connect(bangGia_, &QLineEdit::textEdited, this, &TitleBar::priceTableEdited);
    row->addWidget(bangGia_, 1);
    row->addSpacing(4);
    settings_ = command({},
                        QStringLiteral("Cài đặt: chủ đề sáng, tối, màu nhấn, cỡ chữ, kiểm tra "
                                       "cập nhật"),
                        "caiDat");
    settings_->setAccessibleName(QStringLiteral("Cài đặt"));
    connect(settings_, &QToolButton::clicked, this, &TitleBar::settingsRequested);
    row->addWidget(settings_);
    row->addSpacing(6);

    minimise_ = command({}, QStringLiteral("Thu nhỏ"), "thuNho");
    maximise_ = command({}, QStringLiteral("Phóng to"), "phongTo");
    close_ = command({}, QStringLiteral("Đóng"), "dong");
    // Made by command() like the others, then adjusted: they take the bar's full height, leave the
    // tab order and use the tool tip as accessible name, having no text to be read out.
    for (QToolButton* button : {minimise_, maximise_, close_}) {
        button->setProperty("vaiTro", QStringLiteral("cuaSo"));
        button->setAccessibleName(button->toolTip());
        button->setFixedHeight(44);
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    connect(minimise_, &QToolButton::clicked, this, &TitleBar::minimiseRequested);
    connect(maximise_, &QToolButton::clicked, this, &TitleBar::maximiseToggled);
    connect(close_, &QToolButton::clicked, this, &TitleBar::closeRequested);
    setUndoState(false, false);
}

QToolButton* TitleBar::command(const QString& text, const QString& tip, const char* name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // A button without text shows just its icon, which is supplied later by setColours().
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void TitleBar::showDocument(const json::Value& duAn)
{
    const QString bangGia = QString::fromUtf8(duAn.get("bangGia").stringOr());
    // Replacing the text moves the cursor to the end, so it is left alone when equal. Otherwise an
    // edit that comes back through the document would disturb someone typing in the middle of the
    // box.
    if (bangGia_->text() != bangGia) {
        bangGia_->setText(bangGia);
        if (!bangGia_->hasFocus()) {
            bangGia_->setCursorPosition(0);  // the label reads from its start
        }
    }
    const QString bo = QString::fromUtf8(duAn.get("boDinhMuc").stringOr("TT38/2026"));
    // The box is not editable, so setCurrentText() can select just what is in the list. A set
    // named by the document but not listed is added first, and it stays in the list afterwards.
    if (boDinhMuc_->findText(bo) < 0) {
        boDinhMuc_->addItem(bo);
    }
    boDinhMuc_->setCurrentText(bo);
}

void TitleBar::setPriceTablesTip(const QString& tip)
{
    bangGia_->setToolTip(tip);
}

void TitleBar::setUndoState(bool canUndo, bool canRedo)
{
    undo_->setEnabled(canUndo);
    redo_->setEnabled(canRedo);
}

void TitleBar::setMaximised(bool maximised)
{
    // Remembered even without a colour, because setColours() calls this method again with the
    // stored state to draw the right icon.
    maximised_ = maximised;
    const QString tip = maximised ? QStringLiteral("Thu về") : QStringLiteral("Phóng to");
    maximise_->setToolTip(tip);
    maximise_->setAccessibleName(tip);
    if (iconColour_.isValid()) {
        maximise_->setIcon(icon(maximised ? Picture::Restore : Picture::Maximise, iconColour_));
    }
}

void TitleBar::setColours(const ThemeColours& colours)
{
    // Assigned before the calls below, since showSettingsButton() and setMaximised() read it and
    // draw nothing while it is invalid.
    iconColour_ = colours.headerText;
    QColor dim = iconColour_;
    dim.setAlphaF(0.4f);
    const auto twoState = [&](Picture picture) {
        QIcon both = icon(picture, iconColour_);
        // The disabled state gets its own picture at 40 percent opacity, so undo and redo fade
        // when setUndoState() turns them off.
        both.addPixmap(icon(picture, dim).pixmap(16, 16), QIcon::Disabled);
        return both;
    };
    undo_->setIcon(twoState(Picture::Undo));
    redo_->setIcon(twoState(Picture::Redo));
    // Has to precede showSettingsButton(), which paints the notice mark with it.
    markColour_ = colours.error;
    showSettingsButton();
    minimise_->setIcon(icon(Picture::Minimise, iconColour_));
    close_->setIcon(icon(Picture::Close, iconColour_));
    setMaximised(maximised_);
    // In a dark theme the logo is white on the accent colour, in a light one the accent colour on
    // white.
    const QColor logoBack = colours.dark ? colours.accent : QColor(Qt::white);
    const QColor logoLetter = colours.dark ? QColor(Qt::white) : colours.accent;
    logo_->setPixmap(logo(24, logoBack, logoLetter));
}

// An empty version withdraws the offer: the mark goes and the usual tool tip returns.
void TitleBar::setUpdateOffer(const QString& version)
{
    updateOffer_ = version;
    showSettingsButton();
}

void TitleBar::showSettingsButton()
{
    const bool marked = !updateOffer_.isEmpty();
    settings_->setToolTip(marked ? QStringLiteral("Cài đặt: có bản Velor Pro ") + updateOffer_ +
                                       QStringLiteral(", bấm Kiểm tra cập nhật để cài")
                                 : QStringLiteral("Cài đặt: chủ đề sáng, tối, màu nhấn, cỡ chữ, "
                                                  "kiểm tra cập nhật"));
    settings_->setProperty("coBanMoi", marked);
    // The tool tip and the property are already up to date here; the icon follows when
    // setColours() calls this again.
    if (!iconColour_.isValid()) {
        return;
    }
    QIcon picture = icon(Picture::Settings, iconColour_);
    if (marked) {
        // The notice mark: a dot on the icon's upper right.
        QPixmap marked16 = picture.pixmap(QSize(16, 16), 2.0);
        QPainter painter(&marked16);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(markColour_.isValid() ? markColour_ : QColor(0xd9, 0x2d, 0x20));
        painter.drawEllipse(QRectF(10.5, 0.5, 5.5, 5.5));
        // The painter must let go of the pixmap before it is made into an icon.
        painter.end();
        picture = QIcon(marked16);
    }
    settings_->setIcon(picture);
}

// Starts from the full layout and gives up one thing at a time until the bar fits, so widening the
// window brings everything back. The order is the order of sacrifice: price box width, product
// name, captions, then the two long button labels. If the last step is still not enough, nothing
// more is dropped.
void TitleBar::fitWidth()
{
    const auto fits = [this] {
        // The layout caches its size hint; dropping it makes the next measurement see the text or
        // visibility just changed.
        layout()->invalidate();
        return layout()->sizeHint().width() <= width();
    };
    bangGia_->setMinimumWidth(kPriceBoxWidth);
    product_->show();
    normsCaption_->show();
    priceCaption_->show();
    projectInfo_->setText(QStringLiteral("Thông tin công trình"));
    export_->setText(QStringLiteral("Xuất Excel"));
    if (!fits()) {
        // A bar 50 pixels too narrow can be settled here, since the minimum falls by 90; the steps
        // below then find that it fits and do nothing.
        bangGia_->setMinimumWidth(kNarrowPriceBoxWidth);
    }
    if (!fits()) {
        product_->hide();
    }
    if (!fits()) {
        normsCaption_->hide();
        priceCaption_->hide();
    }
    if (!fits()) {
        projectInfo_->setText(QStringLiteral("Thông tin"));
    }
    if (!fits()) {
        export_->setText(QStringLiteral("Excel"));
    }
}

void TitleBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitWidth();
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // The platform moves the window from here on, which needs a native window handle; without one
    // the press gets the default handling. Presses on the buttons are taken by them and do not
    // start a move.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Asks for the same switch as the maximise button; the icon changes when the owner calls
        // setMaximised().
        emit maximiseToggled();
        event->accept();
    }
}

}  // namespace velor::ui
