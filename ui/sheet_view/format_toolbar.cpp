/*
 * Builds the formatting toolbar and translates between its widgets and cell styles. A user action
 * is reported through the callbacks as a style key and a value, where an empty value means the
 * override is to be removed; the toolbar changes no cell itself. In the other direction capNhat()
 * takes the state of the focused cell and sets every control from it, with updating_ raised so
 * that the font, size and toggle handlers don't report these changes back as edits. Callbacks that
 * are not set are skipped, so the owner can assign them after construction.
 */
#include "ui/sheet_view/format_toolbar.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace velor::ui {
namespace {

// The first entry doubles as the default: choosing it sends an empty value, and capNhat() falls
// back to it for a font that isn't listed. Keep the default font first.
const char* const kFonts[] = {"Times New Roman", "Arial",   "Calibri",    "Cambria",
                              "Tahoma",          "Verdana", "Courier New"};
// "14" has to stay in this list, because it is the default size: choosing it sends an empty value,
// and capNhat() looks it up when the cell's size isn't listed.
const char* const kSizes[] = {"8",  "9",  "10", "11", "12", "13", "14", "16",
                              "18", "20", "22", "24", "26", "28", "36"};

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QIcon swatch(const QString& colour)
{
    QPixmap picture(16, 16);
    picture.fill(QColor(colour));
    return QIcon(picture);
}

}  // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Its order is the order on screen, since colourButton() fills the grid ten to a row.
const std::vector<QString>& bangMau()
{
    static const std::vector<QString> colours = {
        "#000000", "#ffffff", "#e7e6e6", "#44546a", "#4472c4", "#ed7d31", "#a5a5a5", "#ffc000",
        "#5b9bd5", "#70ad47", "#7f7f7f", "#f2f2f2", "#d0cece", "#d6dce4", "#d9e2f3", "#fbe5d5",
        "#ededed", "#fff2cc", "#deebf6", "#e2efd9", "#c00000", "#ff0000", "#ffc000", "#ffff00",
        "#92d050", "#00b050", "#00b0f0", "#0070c0", "#002060", "#7030a0"};
    return colours;
}

ThanhDinhDang::ThanhDinhDang(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    font_ = new QComboBox(this);
    font_->setToolTip(QStringLiteral("Font chữ"));
    for (const char* name : kFonts) {
        font_->addItem(QString::fromUtf8(name));
    }
    size_ = new QComboBox(this);
    size_->setToolTip(QStringLiteral("Cỡ chữ"));
    for (const char* size : kSizes) {
        size_->addItem(QString::fromUtf8(size));
    }
    row->addWidget(font_);
    row->addWidget(size_);
    // `activated` is emitted for a choice by the user, also when the same entry is chosen again,
    // and not for setCurrentIndex().
    connect(font_, &QComboBox::activated, this, [this](int index) {
        if (!updating_ && onKieu) {
            // The first entry is the default font: choosing it removes the override.
            onKieu(sheets::KhoaKieu::Font,
                   index == 0 ? std::string() : font_->itemText(index).toStdString());
        }
    });
    connect(size_, &QComboBox::activated, this, [this](int index) {
        if (!updating_ && onKieu) {
            const std::string size = size_->itemText(index).toStdString();
            onKieu(sheets::KhoaKieu::Co, size == "14" ? std::string() : size);
        }
    });
    row->addWidget(toggle("B", QStringLiteral("Đậm"), sheets::KhoaKieu::Dam, "1"));
    row->addWidget(toggle("I", QStringLiteral("Nghiêng"), sheets::KhoaKieu::Nghieng, "1"));
    row->addWidget(toggle("U", QStringLiteral("Gạch chân"), sheets::KhoaKieu::GachChan, "1"));
    row->addSpacing(6);
    // The three buttons share one key and differ in their value, so they act as a group without a
    // QButtonGroup: capNhat() checks the one whose value the cell has.
    row->addWidget(toggle("⇤", QStringLiteral("Căn trái"), sheets::KhoaKieu::Ngang, "trai"));
    row->addWidget(toggle("↔", QStringLiteral("Căn giữa"), sheets::KhoaKieu::Ngang, "giua"));
    row->addWidget(toggle("⇥", QStringLiteral("Căn phải"), sheets::KhoaKieu::Ngang, "phai"));
    row->addSpacing(6);
    row->addWidget(toggle("⤒", QStringLiteral("Căn trên"), sheets::KhoaKieu::Doc, "tren"));
    row->addWidget(
        toggle("↕", QStringLiteral("Căn giữa theo chiều dọc"), sheets::KhoaKieu::Doc, "giua"));
    row->addWidget(toggle("⤓", QStringLiteral("Căn dưới"), sheets::KhoaKieu::Doc, "duoi"));
    row->addSpacing(6);
    merge_ = new QToolButton(this);
    merge_->setText(QStringLiteral("Gộp ô"));
    connect(merge_, &QToolButton::clicked, this, [this] {
        if (onGop) {
            onGop();
        }
    });
    row->addWidget(merge_);
    row->addWidget(colourButton(QStringLiteral("Tô màu ô"), sheets::KhoaKieu::Nen, "#ffff00",
                                QStringLiteral("Không màu")));
    row->addWidget(colourButton(QStringLiteral("Màu chữ"), sheets::KhoaKieu::Chu, "#ff0000",
                                QStringLiteral("Tự động (đen)")));
    row->addSpacing(6);
    signature_ = new QToolButton(this);
    signature_->setText(QStringLiteral("Chèn chữ ký"));
    signature_->setToolTip(QStringLiteral("Chèn khối chữ ký vào cuối sheet đang mở"));
    connect(signature_, &QToolButton::clicked, this, [this] {
        if (onChenChuKy) {
            onChenChuKy(signature_);
        }
    });
    row->addWidget(signature_);
    insert_ = new QToolButton(this);
    insert_->setText(QStringLiteral("Chèn dòng"));
    insert_->setToolTip(QStringLiteral("Chèn một dòng trống ngay trên ô đang chọn để ghi thêm"));
    remove_ = new QToolButton(this);
    remove_->setText(QStringLiteral("Xóa dòng"));
    remove_->setToolTip(QStringLiteral("Xóa dòng đang chọn"));
    connect(insert_, &QToolButton::clicked, this, [this] {
        if (onChenDong) {
            onChenDong();
        }
    });
    connect(remove_, &QToolButton::clicked, this, [this] {
        if (onXoaDong) {
            onXoaDong();
        }
    });
    row->addWidget(insert_);
    row->addWidget(remove_);
    row->addStretch(1);
    // Starts in the state without a focused cell. This has to come last, since capNhat() uses the
    // combo boxes, the toggles and the merge, signature and row buttons without null checks.
    capNhat({});
}

// Makes a checkable button that sends `on` when it is pressed in and an empty value when it is
// released, so a second click on an active alignment removes it. The button is also recorded in
// toggles_, from which capNhat() sets its checked state.
QToolButton* ThanhDinhDang::toggle(const QString& text, const QString& tip, sheets::KhoaKieu key,
                                   const std::string& on)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    if (text == "B") {
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
    } else if (text == "I") {
        QFont italic = button->font();
        italic.setItalic(true);
        button->setFont(italic);
    } else if (text == "U") {
        QFont underline = button->font();
        underline.setUnderline(true);
        button->setFont(underline);
    }
    // `clicked` comes from the user's press and not from setChecked(), and `pressed` is the state
    // after the click.
    connect(button, &QToolButton::clicked, this, [this, key, on](bool pressed) {
        if (!updating_ && onKieu) {
            onKieu(key, pressed ? on : std::string());
        }
    });
    toggles_.push_back({button, {key, on}});
    return button;
}

// Makes a split button: the main part applies the colour last used, the arrow opens a menu with
// the clearing entry, the palette and the free colour dialog. The last colour lives in the
// button's "mau" property, so each button remembers its own, and it is not changed by capNhat().
QToolButton* ThanhDinhDang::colourButton(const QString& tip, sheets::KhoaKieu key,
                                         const QString& initial, const QString& clearing)
{
    auto* button = new QToolButton(this);
    button->setToolTip(tip);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setProperty("mau", initial);
    button->setIcon(swatch(initial));
    button->setText(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Every way of choosing a colour ends here. An empty colour clears the style but leaves the
    // property and icon alone, so after clearing, a click on the main part applies the previous
    // colour again. The lambda is copied into each connection, so it must capture the pointers by
    // value.
    const auto choose = [this, button, key](const QString& colour) {
        if (!colour.isEmpty()) {
            button->setProperty("mau", colour);
            button->setIcon(swatch(colour));
        }
        if (onKieu) {
            onKieu(key, colour.toStdString());
        }
    };
    connect(button, &QToolButton::clicked, this,
            [button, choose] { choose(button->property("mau").toString()); });
    auto* menu = new QMenu(button);
    menu->addAction(clearing, this, [choose] { choose(QString()); });
    auto* grid = new QWidget(menu);
    auto* cells = new QGridLayout(grid);
    cells->setSpacing(2);
    cells->setContentsMargins(6, 4, 6, 4);
    const std::vector<QString>& colours = bangMau();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        auto* cell = new QToolButton(grid);
        cell->setIcon(swatch(colours[i]));
        cell->setToolTip(colours[i]);
        cell->setAutoRaise(true);
        connect(cell, &QToolButton::clicked, menu, [menu, choose, colour = colours[i]] {
            // The palette sits in a QWidgetAction, where a click on an inner button doesn't close
            // the menu by itself.
            menu->close();
            choose(colour);
        });
        // Ten cells to a row: colour 23 lands in row 2, column 3.
        cells->addWidget(cell, static_cast<int>(i / 10), static_cast<int>(i % 10));
    }
    auto* palette = new QWidgetAction(menu);
    palette->setDefaultWidget(grid);
    menu->addAction(palette);
    menu->addAction(QStringLiteral("Màu khác…"), this, [this, button, choose] {
        const QColor picked =
            QColorDialog::getColor(QColor(button->property("mau").toString()), this);
        // A cancelled dialog returns an invalid colour; passing its name on would apply a colour
        // nobody picked.
        if (picked.isValid()) {
            choose(picked.name());
        }
    });
    button->setMenu(menu);
    return button;
}

// Sets all controls from the state. The blanket enabling comes first and the exceptions after it,
// so an individual setEnabled() moved above the loop would be overwritten.
void ThanhDinhDang::capNhat(const TrangThaiThanh& state)
{
    updating_ = true;
    // Only direct children are touched, which reaches the colour buttons too, although no field
    // holds them; their menus are deeper down and stay as they are.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setEnabled(state.coO);
    }
    setToolTip(state.coO ? QString() : QStringLiteral("Chọn một ô trong bảng để định dạng"));
    // Signature blocks go below the table whatever cell is focused.
    signature_->setEnabled(true);
    const int fontIndex = font_->findText(qt(state.kieu.value(sheets::KhoaKieu::Font)));
    // findText() returns -1 for a font not in the list, and the first entry is shown instead.
    font_->setCurrentIndex(std::max(0, fontIndex));
    const int sizeIndex = size_->findText(qt(state.kieu.value(sheets::KhoaKieu::Co)));
    if (sizeIndex >= 0) {
        size_->setCurrentIndex(sizeIndex);
    } else {
        size_->setCurrentIndex(size_->findText("14"));
    }
    for (auto& [button, entry] : toggles_) {
        // Each toggle compares its own value with the cell's: with "giua" for the horizontal key,
        // the middle button is checked and its two neighbours are unchecked.
        button->setChecked(state.kieu.value(entry.first) == entry.second);
    }
    merge_->setText(state.trongGop ? QStringLiteral("Bỏ gộp ô") : QStringLiteral("Gộp ô"));
    merge_->setToolTip(state.trongGop
                           ? QStringLiteral("Bỏ gộp ô")
                           : QStringLiteral("Gộp ô: chọn nhiều ô rồi bấm để gộp thành một ô"));
    // Merging needs a range, undoing a merge only needs the focus inside one.
    merge_->setEnabled(state.coO && (state.coVung || state.trongGop));
    insert_->setVisible(state.chenDong);
    remove_->setVisible(state.chenDong);
    insert_->setEnabled(state.suaDong);
    remove_->setEnabled(state.suaDong);
    updating_ = false;
}

}  // namespace velor::ui
