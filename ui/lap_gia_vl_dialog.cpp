/*
 * Gives the materials of the open estimate their prices, from a line of a chosen price table or
 * typed by hand. One HopLapGiaVatLieu, shared by the dialog and its line chooser, holds the whole
 * state: widgets hand the user's input to it, and refresh() paints it back. refresh() ends in
 * startReading(), which may read a table on the thread pool; the finished read goes into the model
 * and calls refresh() again. A row's line button opens ChonDongGia, which changes the model first
 * and then emits daChon so that the dialog repaints. The document itself changes only in lapGia(),
 * through the document store, just before the dialog closes.
 */
#include "ui/lap_gia_vl_dialog.h"

#include <exception>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/costs/vat_tu.h"
#include "core/document/json.h"
#include "ui/document_store.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/print/sheet_cache.h"

namespace velor::ui {

namespace {

QString qs(std::string_view text)
{
    // The size is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QLabel* small(QWidget* parent, const QString& style = QStringLiteral("color: palette(mid);"))
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    // The window's fonts are sized in pixels.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(9, font.pixelSize() * 85 / 100));
    } else {
        font.setPointSizeF(font.pointSizeF() * 0.85);
    }
    label->setFont(font);
    label->setStyleSheet(style);
    label->setWordWrap(true);
    return label;
}

QPushButton* textButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; "
                                         "color: palette(link); text-align: left; }"));
    // In a QDialog, Enter typed in a line edit can press an auto-default button; these link-like
    // buttons must react only to their own click or key.
    button->setAutoDefault(false);
    return button;
}

// Writes a model value into a box during refresh(). Equal text is skipped too, since setText()
// would move the cursor and drop the selection. A box that had the focus takes the model's text at
// the first refresh after it loses it.
void setIfOther(QLineEdit* edit, const QString& text)
{
    // The box being typed into keeps its text and cursor.
    if (!edit->hasFocus() && edit->text() != text) {
        edit->setText(text);
    }
}

// The line choices kept from earlier dialogs. Nothing stored and text that does not parse both
// give a default Value, so a damaged entry costs the remembered choices but does not stop the
// dialog from opening.
json::Value rememberedLines()
{
    const std::optional<QString> stored = readStored(QString::fromLatin1(kRememberedLinesKey));
    if (!stored) {
        return json::Value();
    }
    json::Parsed parsed = json::parse(utf8(*stored));
    return parsed.value.value_or(json::Value());
}

}  // namespace

// ---- the line chooser ----

ChonDongGia::ChonDongGia(std::shared_ptr<HopLapGiaVatLieu> model, std::string code, QWidget* frame)
    : QFrame(frame), model_(std::move(model)), code_(std::move(code))
{
    setObjectName(QStringLiteral("chonDongGia"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Tìm dòng khác trong bảng giá"));
    search_->installEventFilter(this);
    layout->addWidget(search_);
    list_ = new QListWidget(this);
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);
    empty_ = new QLabel(this);
    empty_->setWordWrap(true);
    layout->addWidget(empty_);
    clear_ = textButton(QStringLiteral("Bỏ chọn"), this);
    layout->addWidget(clear_, 0, Qt::AlignLeft);
    connect(clear_, &QPushButton::clicked, this, [this] {
        model_->boChon(code_);
        emit daChon();
    });
    // fill() takes no argument and reads the search box itself, so the same method serves each
    // keystroke and the first filling below.
    connect(search_, &QLineEdit::textChanged, this, &ChonDongGia::fill);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { take(list_->row(item)); });
    // The filter sits on the application because a press on some other widget must be seen as
    // well. The destructor takes it off again. The filters on search_ and list_ lead to the same
    // eventFilter(), which runs after the application's filter unless that one has already
    // returned true.
    qApp->installEventFilter(this);
    fill();
}

ChonDongGia::~ChonDongGia()
{
    qApp->removeEventFilter(this);
}

// Rebuilds the list from the model's answer to the search text. lines_ is cleared and filled in
// step with list_, so row n of the list is always lines_[n]; take() depends on this, and an entry
// added to one must be added to the other.
void ChonDongGia::fill()
{
    const KetQuaChonDong found = model_->chonDongCho(code_, utf8(search_->text()));
    list_->clear();
    lines_.clear();
    for (const MucChonDong& entry : found.muc) {
        // Constructing the item with the list as parent appends it, which keeps the order of
        // found.muc.
        auto* item = new QListWidgetItem(list_);
        auto* widget = new QWidget(list_);
        auto* row = new QHBoxLayout(widget);
        row->setContentsMargins(6, 3, 6, 3);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new QLabel(qs(entry.ten), widget));
        if (!entry.phu.empty()) {
            QLabel* note = small(widget);
            note->setText(qs(entry.phu));
            texts->addWidget(note);
        }
        row->addLayout(texts, 1);
        row->addWidget(new QLabel(qs(entry.gia), widget), 0, Qt::AlignRight | Qt::AlignVCenter);
        // The list does not size an item by the widget placed on it; without this hint the
        // two-line entries would be cut to the height of a plain text row.
        item->setSizeHint(widget->sizeHint());
        list_->setItemWidget(item, widget);
        lines_.push_back(entry.dong);
    }
    empty_->setText(qs(found.trong));
    empty_->setVisible(found.muc.empty());
    list_->setVisible(!found.muc.empty());
    const auto rows = model_->dong();
    // The button for dropping the choice depends on the material's own row in the model, not on
    // the search result, so it can show even when the search finds nothing.
    const auto own = std::find_if(rows.begin(), rows.end(), [this](const HienDongLapGia& r) {
        return r.dong.vatLieu.ma == code_;
    });
    clear_->setVisible(own != rows.end() && own->boChonDuoc);
}

// Takes the line at a list row. Rows outside lines_ are ignored: currentRow() is -1 while nothing
// is selected, and Enter in the search box asks for row 0 even when the list is empty.
void ChonDongGia::take(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) {
        return;
    }
    model_->chonDong(code_, lines_[static_cast<std::size_t>(row)]);
    // Emitted last, after the model has the choice, because the dialog's handler repaints from the
    // model. That handler also discards this chooser, but with deleteLater(), so returning from
    // here is still valid.
    emit daChon();
}

// Shows the chooser under the anchor, or above it when there is no room below. The coordinates are
// those of the parent frame, so the anchor must be a descendant of that frame.
void ChonDongGia::placeAt(QWidget* anchor)
{
    QWidget* frame = parentWidget();
    constexpr int kMargin = 8;
    const QRect at(anchor->mapTo(frame, QPoint(0, 0)), anchor->size());
    // At least 420 wide, or as wide as the anchor, but the frame less its margins has the last
    // word. This also keeps the upper bound of the clamp for x at or above kMargin, as std::clamp
    // requires.
    const int width = std::min(std::max(420, at.width()), frame->width() - 2 * kMargin);
    const int height = std::min(360, frame->height() - 2 * kMargin);
    int y = at.bottom() + 2;
    // Example with a frame 600 high and an anchor 20 high: at top 100 the chooser starts at 121
    // and ends at 481, within 592. At top 400 it would run from 421 to 781, so it moves up to 400
    // - 2 - 360 = 38.
    if (y + height > frame->height() - kMargin) {
        y = std::max(kMargin, at.top() - 2 - height);
    }
    // An anchor far to the right pushes the chooser left: in a frame 1000 wide with a chooser of
    // 420, a left edge of 700 becomes 572.
    const int x = std::clamp(at.left(), kMargin, frame->width() - kMargin - width);
    setGeometry(x, y, width, height);
    show();
    raise();
    search_->setFocus(Qt::PopupFocusReason);
}

// Handles two things: mouse presses of the whole application, and keys typed in the search box or
// the list. Returning true consumes the event; returning false lets it go on to its widget.
bool ChonDongGia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A press anywhere but in the chooser closes it.
        auto* widget = qobject_cast<QWidget*>(watched);
        // The cast gives null for watched objects that are not widgets, such as the native window,
        // and those are passed over. Once hidden, the chooser does not react to further presses
        // while it waits for deletion.
        if (widget != nullptr && widget != this && !isAncestorOf(widget) && isVisible()) {
            hide();
            // Deletion is postponed because this runs inside the chooser's own event filter; the
            // dialog learns of it through destroyed.
            deleteLater();
        }
        // The press is not consumed, so the same click that closes the chooser still acts on the
        // widget under it.
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != search_ && watched != list_)) {
        return QFrame::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        hide();
        deleteLater();
        // Consumed, so that Escape closes the chooser and does not travel on to the dialog behind
        // it.
        return true;
    }
    if (watched == search_) {
        if (key->key() == Qt::Key_Down && list_->count() > 0) {
            list_->setFocus(Qt::TabFocusReason);
            list_->setCurrentRow(0);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter while searching takes the first line found, without going through the list.
            take(0);
            return true;
        }
        return false;
    }
    // Up on the first row, or with no current row (-1), leads back to the search box; on lower
    // rows the list moves its selection itself.
    if (key->key() == Qt::Key_Up && list_->currentRow() <= 0) {
        search_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        take(list_->currentRow());
        return true;
    }
    return false;
}

// ---- the dialog ----

LapGiaVatLieuDialog::LapGiaVatLieuDialog(QWidget* window, DocumentStore& store, const TraMa& traMa,
                                         std::string chonTruoc, QThreadPool* pool)
    : DialogFrame(window, QStringLiteral("Lắp giá vật liệu"), {}, DialogSize::Rong), store_(store),
      pool_(pool), source_(nguonGiaChuongTrinh())
{
    const json::Value& duAn = store_.hienTai();
    // The reading mode follows the pool: with one, the model leaves reading for later and
    // startReading() does it in the background. Without one startReading() returns at once, so the
    // model is built with Ngay.
    model_ = std::make_shared<HopLapGiaVatLieu>(
        duAn, vatLieuCanGia(duAn, traMa), source_, rememberedLines(), std::move(chonTruoc),
        pool_ != nullptr ? HopLapGiaVatLieu::CachDoc::Sau : HopLapGiaVatLieu::CachDoc::Ngay);
    QWidget* parent = box();

    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    subtitle_ = new QLabel(parent);
    subtitle_->setObjectName(QStringLiteral("phuDeLapGia"));
    heading->addWidget(subtitle_);
    toggle_ = textButton({}, parent);
    toggle_->setObjectName(QStringLiteral("doiTuyChon"));
    connect(toggle_, &QPushButton::clicked, this, [this] {
        model_->doiTuyChon();
        refresh();
    });
    heading->addWidget(toggle_);
    heading->addStretch(1);
    body()->addLayout(heading);

    options_ = new QWidget(parent);
    auto* optionRow = new QHBoxLayout(options_);
    optionRow->setContentsMargins(0, 0, 0, 0);
    optionRow->addWidget(new QLabel(QStringLiteral("Bảng giá"), options_));
    tables_ = new QComboBox(options_);
    tables_->setObjectName(QStringLiteral("bangGia"));
    // The position in the combo box is the index into bangGia(); chonBang() and refresh() both
    // rely on the two orders being the same.
    for (std::size_t k = 0; k < model_->bangGia().size(); ++k) {
        tables_->addItem(qs(model_->nhanBang(k)));
    }
    optionRow->addWidget(tables_, 1);
    areasLabel_ = new QLabel(QStringLiteral("Khu vực"), options_);
    optionRow->addWidget(areasLabel_);
    areas_ = new QComboBox(options_);
    areas_->setObjectName(QStringLiteral("khuVuc"));
    optionRow->addWidget(areas_);
    body()->addWidget(options_);
    // activated is emitted for the user's choices and not for changes made by code, so refresh()
    // can refill and reselect both combo boxes without calling these handlers again.
    connect(tables_, &QComboBox::activated, this, [this](int index) {
        model_->chonBang(static_cast<std::size_t>(index));
        refresh();
    });
    connect(areas_, &QComboBox::activated, this, [this](int index) {
        model_->chonKhuVuc(utf8(areas_->itemData(index).toString()));
        refresh();
    });

    notices_ = new QWidget(parent);
    noticesLayout_ = new QVBoxLayout(notices_);
    noticesLayout_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(notices_);

    scroll_ = new QScrollArea(parent);
    scroll_->setWidgetResizable(true);
    scroll_->setMinimumHeight(320);
    auto* table = new QWidget(scroll_);
    grid_ = new QGridLayout(table);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(6);
    grid_->setColumnStretch(0, 2);
    grid_->setColumnStretch(2, 3);
    const std::array<const char*, 4> headers = {"Vật liệu", "Đơn vị", "Tên trong bảng giá", "Giá"};
    for (int column = 0; column < 4; ++column) {
        auto* header =
            new QLabel(QString::fromUtf8(headers[static_cast<std::size_t>(column)]), table);
        header->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid_->addWidget(header, 0, column);
    }
    // Shares grid row 1 with the first material; refresh() shows it only when the model has no
    // rows.
    noMaterial_ = new QLabel(QStringLiteral("Dự toán chưa có vật liệu nào."), table);
    grid_->addWidget(noMaterial_, 1, 0, 1, 4);
    // A far row takes the spare height, so a short table stays packed at the top instead of
    // spreading out.
    grid_->setRowStretch(1000, 1);
    scroll_->setWidget(table);
    body()->addWidget(scroll_, 1);
    // Any scroll of the table closes the chooser, which would be left beside another row.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (chooser_ != nullptr) {
            chooser_->hide();
            chooser_->deleteLater();
            chooser_ = nullptr;
        }
    });

    footer_ = new QLabel(parent);
    footer_->setObjectName(QStringLiteral("conThieu"));
    apply_ = addButton(QStringLiteral("Lắp giá"), true);
    connect(apply_, &QPushButton::clicked, this, &LapGiaVatLieuDialog::lapGia);
    QPushButton* cancel = addButton(QStringLiteral("Hủy"));
    connect(cancel, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    // Puts the footer text in the button row, before the buttons, and its stretch of 1 gives it
    // the free width.
    if (auto* row = qobject_cast<QBoxLayout*>(apply_->parentWidget()->layout())) {
        row->insertWidget(0, footer_, 1);
    }
    box()->setStyleSheet(QStringLiteral(
        "QPushButton[vaiTro=\"chinh\"]:disabled { background: rgba(128, 128, 128, 0.3); "
        "border-color: transparent; color: rgba(255, 255, 255, 0.6); }"
        "QLineEdit[sai=\"true\"] { border: 1px solid #c62828; background: #fdecea; }"));
    buildRows();
    refresh();
}

// Adds widgets for the model's rows that have none yet and never removes or rebuilds any, so a box
// being typed into survives each refresh. Code, name and unit are set only here, while refresh()
// fills row k from model row k; the order of model_->dong() therefore has to stay the same while
// the dialog is open.
void LapGiaVatLieuDialog::buildRows()
{
    QWidget* table = scroll_->widget();
    const std::vector<HienDongLapGia> shown = model_->dong();
    for (std::size_t k = rows_.size(); k < shown.size(); ++k) {
        Row row;
        row.code = shown[k].dong.vatLieu.ma;
        // Grid row 0 holds the headers.
        const int at = static_cast<int>(k) + 1;
        row.name = new QLabel(qs(shown[k].dong.vatLieu.ten), table);
        row.name->setWordWrap(true);
        grid_->addWidget(row.name, at, 0, Qt::AlignTop);
        row.unit = new QLabel(qs(shown[k].dong.vatLieu.donVi), table);
        grid_->addWidget(row.unit, at, 1, Qt::AlignTop);

        auto* lineCell = new QWidget(table);
        auto* lineLayout = new QVBoxLayout(lineCell);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(2);
        row.line = textButton({}, lineCell);
        lineLayout->addWidget(row.line, 0, Qt::AlignLeft);
        row.lineNote = small(lineCell);
        lineLayout->addWidget(row.lineNote);
        row.factorBox = new QWidget(lineCell);
        auto* factorRow = new QHBoxLayout(row.factorBox);
        factorRow->setContentsMargins(0, 0, 0, 0);
        row.factorBefore = new QLabel(row.factorBox);
        row.factor = new QLineEdit(row.factorBox);
        row.factor->setFixedWidth(90);
        row.factorAfter = new QLabel(row.factorBox);
        factorRow->addWidget(row.factorBefore);
        factorRow->addWidget(row.factor);
        factorRow->addWidget(row.factorAfter);
        factorRow->addStretch(1);
        lineLayout->addWidget(row.factorBox);
        row.warning = small(lineCell, QStringLiteral("color: #b26a00;"));
        lineLayout->addWidget(row.warning);
        grid_->addWidget(lineCell, at, 2, Qt::AlignTop);

        auto* priceCell = new QWidget(table);
        auto* priceLayout = new QVBoxLayout(priceCell);
        priceLayout->setContentsMargins(0, 0, 0, 0);
        priceLayout->setSpacing(2);
        row.newPrice = new QLabel(priceCell);
        row.newPrice->setStyleSheet(QStringLiteral("font-weight: bold;"));
        row.newPrice->setAlignment(Qt::AlignRight);
        priceLayout->addWidget(row.newPrice);
        row.price = new QLineEdit(priceCell);
        row.price->setPlaceholderText(QStringLiteral("Gõ giá"));
        row.price->setAlignment(Qt::AlignRight);
        row.price->setFixedWidth(130);
        priceLayout->addWidget(row.price, 0, Qt::AlignRight);
        row.using_ = small(priceCell);
        row.using_->setAlignment(Qt::AlignRight);
        row.using_->setTextFormat(Qt::RichText);
        priceLayout->addWidget(row.using_);
        grid_->addWidget(priceCell, at, 3, Qt::AlignTop);

        // The handlers hold the code by value, since a Row in rows_ moves when the vector grows;
        // the widget pointer stays good.
        const std::string code = row.code;
        connect(row.line, &QPushButton::clicked, this,
                [this, code, button = row.line] { openChooser(code, button); });
        // textEdited reports typing only, not setText(), so the refresh below does not trigger
        // this handler again.
        connect(row.price, &QLineEdit::textEdited, this, [this, code](const QString& text) {
            model_->goGia(code, utf8(text));
            refresh();
        });
        connect(row.factor, &QLineEdit::textEdited, this, [this, code](const QString& text) {
            model_->goQuyDoi(code, utf8(text));
            refresh();
        });
        rows_.push_back(row);
    }
}

// Paints the whole state of the model and is called after each change to it. buildRows() comes
// first so that rows_ has at least as many entries as the model; surplus rows are hidden, not
// deleted.
void LapGiaVatLieuDialog::refresh()
{
    buildRows();
    subtitle_->setText(qs(model_->phuDe()));
    toggle_->setText(model_->moTuyChon() ? QStringLiteral("Thu gọn") : QStringLiteral("Đổi"));
    toggle_->setVisible(!model_->bangGia().empty());
    options_->setVisible(model_->moTuyChon());
    if (model_->bangDangChon()) {
        tables_->setCurrentIndex(static_cast<int>(*model_->bangDangChon()));
    }
    const auto areas = model_->khuVuc();
    areas_->clear();
    areas_->addItem(QStringLiteral("Tất cả khu vực"), QString());
    for (const auto& [code, name] : areas) {
        areas_->addItem(qs(name), qs(code));
    }
    // findData() gives -1 for an area missing from the new list; max() turns that into entry 0,
    // all areas.
    areas_->setCurrentIndex(std::max(0, areas_->findData(qs(model_->khuVucChon()))));
    areas_->setVisible(!areas.empty());
    areasLabel_->setVisible(!areas.empty());
    refreshNotices();

    const std::vector<HienDongLapGia> shown = model_->dong();
    noMaterial_->setVisible(model_->coBang() && shown.empty());
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        Row& row = rows_[k];
        const bool visible = k < shown.size();
        for (QWidget* widget : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.unit),
                                row.line->parentWidget(), row.price->parentWidget()}) {
            widget->setVisible(visible);
        }
        if (!visible) {
            continue;
        }
        const HienDongLapGia& s = shown[k];
        row.line->setText(qs(s.nut));
        row.lineNote->setText(qs(s.nutPhu));
        row.lineNote->setVisible(!s.nutPhu.empty());
        row.factorBox->setVisible(s.coQuyDoi);
        // Reads as a sentence around the box: 1, the material's unit, an equals sign, the typed
        // factor and then the price table's unit.
        row.factorBefore->setText(QStringLiteral("1 ") + qs(s.dong.vatLieu.donVi) +
                                  QStringLiteral(" ="));
        row.factorAfter->setText(qs(s.donViBang));
        setIfOther(row.factor, qs(s.dong.quyDoi));
        QString warnings;
        for (const std::string& warning : s.canhBao) {
            warnings += (warnings.isEmpty() ? QString() : QStringLiteral("\n")) + qs(warning);
        }
        row.warning->setText(warnings);
        row.warning->setVisible(!warnings.isEmpty());
        row.newPrice->setText(qs(s.giaMoi));
        // The two prices exclude each other: a row with a line of the table shows that line's
        // price as text, and a row without one offers the box for typing.
        row.newPrice->setVisible(s.coDong);
        row.price->setVisible(!s.coDong);
        setIfOther(row.price, qs(s.giaO));
        // The style sheet selects on the property sai, but Qt does not evaluate such rules again
        // when a dynamic property changes. The unpolish and polish pair forces it, and only when
        // the value has really changed.
        if (row.price->property("sai").toBool() != s.giaSai) {
            row.price->setProperty("sai", s.giaSai);
            row.price->style()->unpolish(row.price);
            row.price->style()->polish(row.price);
        }
        // Escaped because the label shows rich text; a character such as < in the model's text
        // would otherwise be read as markup.
        QString using_ = qs(s.dangDung).toHtmlEscaped();
        if (!s.phanTram.empty()) {
            // A positive huong is shown in red, a negative one in green and zero in grey.
            const char* colour = s.huong > 0 ? "#c62828" : s.huong < 0 ? "#2e7d32" : "palette(mid)";
            using_ += QStringLiteral(" <span style=\"color: %1;\">%2</span>")
                          .arg(QString::fromLatin1(colour), qs(s.phanTram));
        }
        row.using_->setText(using_);
        row.using_->setVisible(!s.dangDung.empty());
    }
    footer_->setText(model_->coBang() ? qs(model_->chanTrang()) : QString());
    apply_->setEnabled(model_->lapGiaDuoc());
    // Comes last, so a table that becomes wanted through any change of the model starts loading
    // without the handlers having to ask for it.
    startReading();
}

// Starts a background read of the table the model asks for, unless that read is already under way.
// reading_ names the latest one started; refresh() calls this often, and without the check each
// keystroke would start the same read again.
void LapGiaVatLieuDialog::startReading()
{
    const std::optional<KyGia> wanted = model_->canDoc();
    const auto same = [](const KyGia& a, const KyGia& b) {
        return a.sha256 == b.sha256 && a.tep == b.tep && a.daTai == b.daTai;
    };
    if (pool_ == nullptr || !wanted || (reading_ && same(*reading_, *wanted))) {
        return;
    }
    // If B is wanted while A is still being read, B starts beside it and reading_ becomes B. When
    // A arrives it does not match, so reading_ stays B and the refresh does not start B a second
    // time.
    reading_ = wanted;
    // The work on the pool uses only its own copies of the source and the table, never the dialog
    // or the model, which belong to the window's thread.
    chayNen<BangGiaDaDoc>(*pool_, [source = source_, table = *wanted] {
        try {
            return docBangGiaVatLieu(*source, table);
        } catch (const std::exception& error) {
            BangGiaDaDoc failed;
            failed.loi = error.what();
            return failed;
        }
    }).then(this, [this, same, table = *wanted](BangGiaDaDoc read) {
        if (reading_ && same(*reading_, table)) {
            reading_.reset();
        }
        // A table chosen since is read next; this one is then dropped by the model.
        model_->nhanBang(table, std::move(read));
        refresh();
    });
}

// Builds the notice lines anew at each refresh, so a fold that was open is closed again
// afterwards.
void LapGiaVatLieuDialog::refreshNotices()
{
    while (QLayoutItem* item = noticesLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deleting the layout item does not delete its widget. The widget must wait for the
            // event loop, because the refresh may come from a click on a button in one of these
            // very lines.
            widget->deleteLater();
        }
        delete item;
    }
    for (const ThongBaoLapGia& notice : model_->thongBao()) {
        auto* line = new QWidget(notices_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* text = new QLabel(qs(notice.chu), line);
        if (notice.loai == ThongBaoLapGia::Loai::Loi) {
            text->setWordWrap(true);  // a message of any length
            text->setStyleSheet(QStringLiteral("color: #c62828;"));
        }
        row->addWidget(text);
        if (notice.loai == ThongBaoLapGia::Loai::BanKhac) {
            QPushButton* see = textButton(qs(notice.nut), line);
            connect(see, &QPushButton::clicked, this, [this] {
                model_->xemBanKhac();
                refresh();
            });
            row->addWidget(see);
        }
        if (notice.loai == ThongBaoLapGia::Loai::ChuaCoBang) {
            // The province price dialog takes the window over: this one gives way to it.
            QPushButton* fetch = textButton(qs(notice.nut), line);
            fetch->setObjectName(QStringLiteral("taiGiaTinh"));
            connect(fetch, &QPushButton::clicked, this, [this] {
                // The window is fetched before closeFrame(), and nothing of the dialog is used
                // after it. When the parent is not a MainWindow the dialog just closes.
                auto* window = qobject_cast<MainWindow*>(parentWidget());
                closeFrame();
                if (window != nullptr) {
                    window->openProvincePrices();
                }
            });
            row->addWidget(fetch);
        }
        if (notice.loai == ThongBaoLapGia::Loai::DongBo) {
            // The dropped lines, folded under their count.
            auto* fold = new QToolButton(line);
            fold->setArrowType(Qt::RightArrow);
            fold->setCheckable(true);
            fold->setAutoRaise(true);
            row->insertWidget(0, fold);
            QString listed;
            for (const std::string& warning : model_->canhBaoDongBo()) {
                listed += (listed.isEmpty() ? QString() : QStringLiteral("\n")) + qs(warning);
            }
            // Parented to notices_ and put in the layout as a widget of its own, so the loop at
            // the top removes it together with its line.
            QLabel* lines = small(notices_);
            lines->setText(listed);
            lines->hide();
            connect(fold, &QToolButton::toggled, lines, [fold, lines](bool open) {
                fold->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
                lines->setVisible(open);
            });
            row->addStretch(1);
            noticesLayout_->addWidget(line);
            noticesLayout_->addWidget(lines);
            continue;
        }
        row->addStretch(1);
        noticesLayout_->addWidget(line);
    }
}

// Opens the chooser for one material; at most one is current, and an earlier one is discarded
// first. The dialog is its parent, so it lies over the scroll area and is not clipped by it.
void LapGiaVatLieuDialog::openChooser(const std::string& code, QPushButton* anchor)
{
    if (chooser_ != nullptr) {
        chooser_->deleteLater();
    }
    chooser_ = new ChonDongGia(model_, code, this);
    // A discarded chooser is destroyed later, when chooser_ may already point to its successor.
    // The comparison keeps the late signal of the old one from clearing the new pointer.
    connect(chooser_, &QObject::destroyed, this, [this, gone = chooser_] {
        if (chooser_ == gone) {
            chooser_ = nullptr;
        }
    });
    connect(chooser_, &ChonDongGia::daChon, this, [this, anchor] {
        chooser_->hide();
        chooser_->deleteLater();
        chooser_ = nullptr;
        refresh();
        // The chooser had the focus in its search box; handing it back to the row's button lets
        // keyboard users go on from where they were. The button still exists because rows are
        // never deleted.
        anchor->setFocus(Qt::OtherFocusReason);
    });
    chooser_->placeAt(anchor);
}

// Applies the prices: remembers the line choices, changes the document and closes. The state is
// checked again here, so a call that does not come through the enabled button has no effect on an
// incomplete model.
void LapGiaVatLieuDialog::lapGia()
{
    if (!model_->lapGiaDuoc()) {
        return;
    }
    const QString remembered = qs(json::write(model_->daNhoSauLap()));
    if (readStored(QString::fromLatin1(kRememberedLinesKey)) != remembered) {
        // A choice that cannot be kept is only lost for the next dialog.
        writeStored(QString::fromLatin1(kRememberedLinesKey), remembered);
    }
    // The function works on the document the store hands it, not on the one read when the dialog
    // opened, and holds its own share of the model, so it does not depend on the dialog's
    // lifetime.
    store_.doi([model = model_](const json::Value& duAn) { return model->lapGia(duAn); });
    closeFrame();
}

// Looks a material's row up by its code, null when there is none. The pointer leads into rows_ and
// is good only until buildRows() adds a row, so the accessors below use it at once and return the
// widget instead.
const LapGiaVatLieuDialog::Row* LapGiaVatLieuDialog::rowOf(const std::string& code) const
{
    for (const Row& row : rows_) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

QPushButton* LapGiaVatLieuDialog::nutDong(const std::string& code) const
{
    const Row* row = rowOf(code);
    return row != nullptr ? row->line : nullptr;
}

QLineEdit* LapGiaVatLieuDialog::oGia(const std::string& code) const
{
    const Row* row = rowOf(code);
    return row != nullptr ? row->price : nullptr;
}

QLineEdit* LapGiaVatLieuDialog::oQuyDoi(const std::string& code) const
{
    const Row* row = rowOf(code);
    return row != nullptr ? row->factor : nullptr;
}

QLabel* LapGiaVatLieuDialog::giaMoi(const std::string& code) const
{
    const Row* row = rowOf(code);
    return row != nullptr ? row->newPrice : nullptr;
}

QLabel* LapGiaVatLieuDialog::canhBao(const std::string& code) const
{
    const Row* row = rowOf(code);
    return row != nullptr ? row->warning : nullptr;
}

QLabel* LapGiaVatLieuDialog::dangDung(const std::string& code) const
{
    const Row* row = rowOf(code);
    return row != nullptr ? row->using_ : nullptr;
}

LapGiaVatLieuDialog* moLapGiaVatLieu(QWidget* window, DocumentStore& store, const TraMa& traMa,
                                     std::string chonTruoc, QThreadPool* pool)
{
    auto* dialog = new LapGiaVatLieuDialog(window, store, traMa, std::move(chonTruoc), pool);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
