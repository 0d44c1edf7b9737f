/*
 * Builds the settings column and passes the user's choices on in two ways. Mode, margins and page
 * numbering belong to the document: a change only emits a request signal, and showDocument() later
 * puts the stored values into the widgets. Printer, range, copies, two-sided and grey scale live
 * in the widgets themselves; their changes emit optionsChanged, and options() reads them on
 * demand. le_ holds the margins last shown and is the base for each margin edit.
 */
#include "ui/print/print_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "output/render_catalog.h"
#include "ui/print/print_choices.h"

namespace velor::ui {

namespace {

// Room the page number needs in its margin.
constexpr double kNumberRoomMm = 8;

// Each pair is the value stored in the document, kept as item data, and the label shown. The first
// pair must stay first, because showDocument() falls back to index 0 for a position it does not
// find.
constexpr const char* kPositions[][2] = {{"", "Không đánh số"},
                                         {"duoi-giua", "Giữa lề dưới"},
                                         {"duoi-phai", "Bên phải lề dưới"},
                                         {"tren-giua", "Giữa lề trên (NĐ 30)"}};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("nhanDong"));
    return label;
}

// The object name tells plain notes from warnings: callers pass "canhBaoIn" for a warning and take
// the default for a hint.
QLabel* note(const QString& text, QWidget* parent, const char* name = "ghiChuIn")
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QString rangeOf(const KhoangLe& range)
{
    return hienLe(range.tu) + QStringLiteral("–") + hienLe(range.den) + QStringLiteral(" mm");
}

}  // namespace

PrintOptions::PrintOptions(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tuyChonIn"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    column->addWidget(heading(QStringLiteral("Cách in"), this));
    auto* modes = new QHBoxLayout();
    tree_ = new QRadioButton(QStringLiteral("Theo cây thư mục"), this);
    free_ = new QRadioButton(QStringLiteral("Tùy ý"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(tree_);
    group->addButton(free_);
    modes->addWidget(tree_);
    modes->addWidget(free_);
    modes->addStretch(1);
    column->addLayout(modes);
    // clicked fires for the user's clicks but not for setChecked(), so showDocument() can set the
    // buttons without sending a request back.
    connect(tree_, &QRadioButton::clicked, this, [this] { emit modeRequested(false); });
    connect(free_, &QRadioButton::clicked, this, [this] { emit modeRequested(true); });

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->addWidget(heading(QStringLiteral("Máy in"), this), 0, 0);
    printer_ = new QComboBox(this);
    printer_->setObjectName(QStringLiteral("mayIn"));
    printer_->setAccessibleName(QStringLiteral("Máy in"));
    // The PDF entry carries empty data, and that is how printerChanged() and options() tell it
    // from a real printer. It must stay at index 0, where setPrinters() leaves it and falls back
    // to it.
    printer_->addItem(QStringLiteral("Lưu thành PDF"), QString());
    grid->addWidget(printer_, 0, 1);
    virtualNote_ = note(QStringLiteral("Máy in PDF ảo chạy chậm hơn nhiều. Muốn có file PDF thì "
                                       "chọn Lưu thành PDF, phần mềm ghi thẳng ra file."),
                        this, "canhBaoIn");
    virtualNote_->hide();
    grid->addWidget(virtualNote_, 1, 0, 1, 2);
    grid->addWidget(heading(QStringLiteral("Trang"), this), 2, 0);
    range_ = new QLineEdit(this);
    range_->setObjectName(QStringLiteral("daiTrang"));
    range_->setAccessibleName(QStringLiteral("Trang cần in"));
    range_->setPlaceholderText(QStringLiteral("Tất cả, hoặc gõ như 1-3; 5"));
    grid->addWidget(range_, 2, 1);
    column->addLayout(grid);
    // This signal also fires when code changes the index, which is why setPrinters() blocks it
    // while it refills the box.
    connect(printer_, &QComboBox::currentIndexChanged, this, &PrintOptions::printerChanged);
    connect(range_, &QLineEdit::textChanged, this, &PrintOptions::optionsChanged);

    // The settings that need a real printer share one container, so a single call shows or hides
    // the row. It starts hidden because the PDF entry is selected first.
    printerOnly_ = new QWidget(this);
    auto* printerRow = new QHBoxLayout(printerOnly_);
    printerRow->setContentsMargins(0, 0, 0, 0);
    printerRow->addWidget(new QLabel(QStringLiteral("Số bản"), printerOnly_));
    copies_ = new QSpinBox(printerOnly_);
    copies_->setObjectName(QStringLiteral("soBan"));
    copies_->setAccessibleName(QStringLiteral("Số bản"));
    copies_->setRange(1, kMostCopies);
    copies_->setAlignment(Qt::AlignRight);
    printerRow->addWidget(copies_);
    printerRow->addSpacing(10);
    duplex_ = new QCheckBox(QStringLiteral("Hai mặt"), printerOnly_);
    grey_ = new QCheckBox(QStringLiteral("Đen trắng"), printerOnly_);
    printerRow->addWidget(duplex_);
    printerRow->addWidget(grey_);
    printerRow->addStretch(1);
    printerOnly_->hide();
    column->addWidget(printerOnly_);
    connect(copies_, &QSpinBox::valueChanged, this, &PrintOptions::optionsChanged);
    connect(duplex_, &QCheckBox::toggled, this, &PrintOptions::optionsChanged);
    connect(grey_, &QCheckBox::toggled, this, &PrintOptions::optionsChanged);

    auto* paper = new QHBoxLayout();
    paper->addWidget(heading(QStringLiteral("Khổ giấy"), this));
    paper->addWidget(new QLabel(QStringLiteral("A4 ngang"), this));
    paper->addStretch(1);
    column->addLayout(paper);

    auto* marginHead = new QHBoxLayout();
    QLabel* marginTitle = heading(QStringLiteral("Lề (mm)"), this);
    marginTitle->setToolTip(QStringLiteral("Lề từ 0 đến 50 mm"));
    marginHead->addWidget(marginTitle);
    marginHead->addWidget(note(QStringLiteral("Lề từ 0 đến 50 mm"), this));
    marginHead->addStretch(1);
    reset_ = new QPushButton(QStringLiteral("Theo NĐ 30"), this);
    reset_->setObjectName(QStringLiteral("lenhNho"));
    reset_->setFlat(true);
    reset_->setAutoDefault(false);
    reset_->setToolTip(QStringLiteral("Đưa lề về mặc định theo Nghị định 30/2020/NĐ-CP"));
    marginHead->addWidget(reset_);
    column->addLayout(marginHead);
    // A default-built Le holds the standard margins. The boxes do not change here; they follow
    // when showDocument() runs with the updated document.
    connect(reset_, &QPushButton::clicked, this, [this] { emit marginsRequested(sheets::Le{}); });
    auto* marginGrid = new QGridLayout();
    marginGrid->setHorizontalSpacing(6);
    marginGrid->setVerticalSpacing(2);
    // One index ties everything together: entry i of khoangLe(), margins_[i] and leThu(le, i) must
    // mean the same side. margins_ has four slots, so the table may not grow past four entries.
    for (std::size_t i = 0; i < khoangLe().size(); ++i) {
        const KhoangLe& range = khoangLe()[i];
        const int c = static_cast<int>(i);
        auto* label = new QLabel(QString::fromUtf8(range.ten), this);
        marginGrid->addWidget(label, 0, c);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("le") + QString::number(i));
        box->setAccessibleName(QStringLiteral("Lề ") + QString::fromUtf8(range.ten).toLower());
        box->setToolTip(QStringLiteral("Lề từ 0 đến 50 mm"));
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(70);
        marginGrid->addWidget(box, 1, c);
        auto* hint = new QLabel(rangeOf(range), this);
        hint->setObjectName(QStringLiteral("ghiChuIn"));
        marginGrid->addWidget(hint, 2, c);
        margins_[i] = box;
        // editingFinished comes on Enter or when the box loses focus, so a half-typed number such
        // as the 2 of 25 is not applied.
        connect(box, &QLineEdit::editingFinished, this, [this, i] { applyMargin(i); });
    }
    column->addLayout(marginGrid);
    marginWarning_ = note({}, this, "canhBaoIn");
    marginWarning_->hide();
    column->addWidget(marginWarning_);

    auto* numberingRow = new QHBoxLayout();
    numberingRow->addWidget(heading(QStringLiteral("Số trang"), this));
    numbering_ = new QComboBox(this);
    numbering_->setObjectName(QStringLiteral("viTriSoTrang"));
    numbering_->setAccessibleName(QStringLiteral("Số trang"));
    for (const auto& position : kPositions) {
        numbering_->addItem(QString::fromUtf8(position[1]), QString::fromLatin1(position[0]));
    }
    numberingRow->addWidget(numbering_, 1);
    column->addLayout(numberingRow);
    // activated reports only the user's choice, so setCurrentIndex() in showDocument() causes no
    // new request.
    connect(numbering_, &QComboBox::activated, this, [this](int index) {
        emit numberingRequested(numbering_->itemData(index).toString().toStdString());
    });
    numberingNote_ = note(QStringLiteral("Số chạy liền qua các sheet đã tích, đúng thứ tự in. Bìa "
                                         "ngoài không đánh số, trang kế tiếp là trang 1."),
                          this);
    roomNote_ = note({}, this, "canhBaoIn");
    column->addWidget(numberingNote_);
    column->addWidget(roomNote_);
    numberingNote_->hide();
    roomNote_->hide();
}

void PrintOptions::showDocument(const json::Value& duAn)
{
    const bool tuyY = output::cheDoTuyY(duAn);
    tree_->setChecked(!tuyY);
    free_->setChecked(tuyY);
    le_ = sheets::leCua(duAn);
    for (std::size_t i = 0; i < margins_.size(); ++i) {
        // A box being edited is left alone, or a document change arriving meanwhile would
        // overwrite what the user is typing.
        if (!margins_[i]->hasFocus()) {
            margins_[i]->setText(hienLe(leThu(le_, i)));
        }
    }
    // The reset button shows only while the margins differ from the default, when it has something
    // to do.
    reset_->setVisible(!(le_ == sheets::Le{}));
    const QString warning = canhBaoLe(le_);
    marginWarning_->setText(warning);
    marginWarning_->setVisible(!warning.isEmpty());

    const QString position = QString::fromStdString(output::viTriSoCua(duAn));
    // findData() gives -1 for a position not in the list; the max turns that into the first entry.
    numbering_->setCurrentIndex(std::max(0, numbering_->findData(position)));
    numberingNote_->setVisible(!position.isEmpty());
    const bool top = position == QLatin1String("tren-giua");
    // The number sits in the top margin for "tren-giua" and in the bottom one for the other
    // positions, so only that margin is compared. A bottom number with a 5 mm bottom margin brings
    // up the warning; exactly 8 mm does not.
    const bool tight = !position.isEmpty() && (top ? le_.tren : le_.duoi) < kNumberRoomMm;
    roomNote_->setText(top ? QStringLiteral("Lề trên dưới 8 mm không đủ chỗ cho số trang.")
                           : QStringLiteral("Lề dưới dưới 8 mm không đủ chỗ cho số trang."));
    roomNote_->setVisible(tight);
}

void PrintOptions::setPrinters(const QList<output::MayIn>& printers, const QString& chosen,
                               bool haiMat, bool denTrang)
{
    // Removing and adding items moves the current index, which would run printerChanged() on a
    // half-filled list. The box is silenced until the function ends, and the last line calls
    // printerChanged() once by hand. The two check boxes are not blocked and still emit when their
    // state changes.
    const QSignalBlocker blocker(printer_);
    while (printer_->count() > 1) {
        // Removing index 1 again and again empties the list down to the PDF entry.
        printer_->removeItem(1);
    }
    for (const output::MayIn& may : printers) {
        printer_->addItem(may.ten, may.ten);
    }
    // A printer that is no longer in the list gives -1 and so falls back to PDF.
    printer_->setCurrentIndex(std::max(0, printer_->findData(chosen)));
    duplex_->setChecked(haiMat);
    grey_->setChecked(denTrang);
    printerChanged();
}

void PrintOptions::printerChanged()
{
    const QString may = printer_->currentData().toString();
    printerOnly_->setVisible(!may.isEmpty());
    virtualNote_->setVisible(laMayPdfAo(may));
    emit optionsChanged();
}

void PrintOptions::markRange(bool valid)
{
    range_->setProperty("sai", !valid);
    range_->setToolTip(valid ? QString() : QStringLiteral("Dải trang cần in gõ chưa đúng."));
    // Qt does not reapply a style sheet when a dynamic property changes. Without this unpolish and
    // polish the box would keep its old look.
    range_->style()->unpolish(range_);
    range_->style()->polish(range_);
}

QString PrintOptions::rangeText() const
{
    return range_->text();
}

output::TuyChonIn PrintOptions::options() const
{
    output::TuyChonIn options;
    options.may = printer_->currentData().toString();
    options.trang = range_->text().trimmed().toStdString();
    const bool printer = !options.may.isEmpty();
    // The copies box keeps its number while its row is hidden. With 5 set for a printer and PDF
    // then chosen, the result is still 1 copy. Two-sided and grey scale are passed on as ticked in
    // both cases.
    options.soBan = printer ? copies_->value() : 1;
    options.haiMat = duplex_->isChecked();
    options.denTrang = grey_->isChecked();
    return options;
}

void PrintOptions::applyMargin(std::size_t i)
{
    const std::optional<double> typed = docLe(margins_[i]->text());
    // Text that docLe() cannot read changes nothing; the box goes back to the margin last shown.
    if (!typed) {
        margins_[i]->setText(hienLe(leThu(le_, i)));
        return;
    }
    sheets::Le next = le_;
    // The edit is made on a copy, with the typed value normalised first, and the box then shows
    // the value really requested. le_ itself waits for showDocument(): whoever handles
    // marginsRequested must bring the new margins back that way, or the next edit would start from
    // the old ones and undo this one.
    leThu(next, i) = sheets::chuanHoaLe(*typed);
    margins_[i]->setText(hienLe(leThu(next, i)));
    // Leaving a box without changing its value also ends up here, and must not count as a change
    // to the document.
    if (!(next == le_)) {
        emit marginsRequested(next);
    }
}

}  // namespace velor::ui
