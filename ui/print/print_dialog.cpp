/*
 * Builds the print dialog, with the settings and the tick list at the left and the preview at the
 * right, and turns what the user does into document changes or print runs. The ticks, mode,
 * margins and numbering live in the document: a control asks the store for a change, and the
 * store's changed signal leads to refresh(), which reads the state back and prepares the pages.
 * updateButtons() works out the buttons from the printers, the page range, the prepared pages and
 * the run. Both print buttons end in printEntries(), which closes the dialog on success and shows
 * the error otherwise when the run failed.
 */
#include "ui/print/print_dialog.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "host/dich_vu_host.h"
#include "output/render_catalog.h"
#include "output/render_texts.h"
#include "ui/document_store.h"
#include "ui/print/print_choices.h"
#include "ui/print/print_options.h"
#include "ui/print/print_preview.h"
#include "ui/print/print_run.h"
#include "ui/print/print_style.h"
#include "ui/print/sheet_cache.h"
#include "ui/print/tick_list.h"

namespace velor::ui {

namespace {

constexpr int kLeftWidth = 392;
constexpr int kLeftWidest = 600;  // beyond this (very many work items) the panel scrolls sideways
constexpr int kBodyHeight = 660;

QString summaryText(std::size_t sheets)
{
    return QString::number(sheets) + QStringLiteral(" sheet · A4 ngang");
}

}  // namespace

// The preview starts on the sheet open in the window. previewKey_ is copied from the member
// because the parameter has been moved from by then, so openKey_ has to be declared before
// previewKey_.
PrintDialog::PrintDialog(PrintRun& run, std::string openKey, std::function<void()> openExport)
    : DialogFrame(run.services().window, QStringLiteral("In"), {}, DialogSize::Rong), run_(run),
      openKey_(std::move(openKey)), previewKey_(openKey_), openExport_(std::move(openExport))
{
    setObjectName(QStringLiteral("hopIn"));
    box()->setStyleSheet(printStyleSheet());
    auto* content = new QWidget(box());
    content->setMinimumHeight(kBodyHeight);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    body()->addWidget(content, 1);

    // The print button and the error line stay in sight; the settings and the list scroll.
    auto* leftColumn = new QVBoxLayout();
    leftColumn->setSpacing(8);
    auto* actions = new QHBoxLayout();
    print_ = new QPushButton(QStringLiteral("In"), content);
    print_->setObjectName(QStringLiteral("nutIn"));
    print_->setProperty("vaiTro", QStringLiteral("chinh"));
    print_->setAutoDefault(false);
    print_->setMinimumWidth(120);
    actions->addWidget(print_);
    export_ = new QPushButton(QStringLiteral("Xuất Excel"), content);
    export_->setToolTip(QStringLiteral("Xuất các sheet ra file Excel (.xlsx)"));
    export_->setAutoDefault(false);
    actions->addWidget(export_);
    summary_ = new QLabel(content);
    summary_->setObjectName(QStringLiteral("ghiChuIn"));
    actions->addWidget(summary_, 1, Qt::AlignRight);
    leftColumn->addLayout(actions);
    error_ = new QLabel(content);
    error_->setObjectName(QStringLiteral("loiIn"));
    error_->setWordWrap(true);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    error_->hide();
    leftColumn->addWidget(error_);

    leftScroll_ = new QScrollArea(content);
    leftScroll_->setObjectName(QStringLiteral("cotTraiIn"));
    leftScroll_->setWidgetResizable(true);
    leftScroll_->setFrameShape(QFrame::NoFrame);
    leftScroll_->setFocusPolicy(Qt::NoFocus);
    leftScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* left = new QWidget(leftScroll_);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(8);
    options_ = new PrintOptions(left);
    column->addWidget(options_);
    ticks_ = new TickList(left);
    column->addWidget(ticks_);
    column->addStretch(1);
    leftScroll_->setWidget(left);
    leftColumn->addWidget(leftScroll_, 1);
    leftHolder_ = new QWidget(content);
    leftHolder_->setFixedWidth(kLeftWidth);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    // Installing the layout moves its widgets, created with content as parent, under leftHolder_.
    // Fixing the holder's width therefore sizes the whole column, including the print button and
    // the error line.
    leftHolder_->setLayout(leftColumn);
    row->addWidget(leftHolder_);

    auto* right = new QVBoxLayout();
    right->setSpacing(8);
    preview_ = new PrintPreview(content);
    right->addWidget(preview_, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    showSet_ = new QPushButton(QStringLiteral("Xem bộ in"), content);
    showSet_->setToolTip(QStringLiteral("Xem các sheet đã tích, từ trang đầu"));
    showSet_->setAutoDefault(false);
    printOpen_ = new QPushButton(QStringLiteral("In sheet đang mở"), content);
    printOpen_->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Đóng"), content);
    close->setAutoDefault(false);
    buttons->addWidget(showSet_);
    buttons->addWidget(printOpen_);
    buttons->addWidget(close);
    right->addLayout(buttons);
    row->addLayout(right, 1);

    connect(print_, &QPushButton::clicked, this, &PrintDialog::printSet);
    connect(printOpen_, &QPushButton::clicked, this, &PrintDialog::printOpenSheet);
    connect(showSet_, &QPushButton::clicked, this, &PrintDialog::previewSet);
    connect(close, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    connect(export_, &QPushButton::clicked, this, [this] {
        // Copied to a local first, so that opening the export dialog does not depend on this
        // dialog, or this lambda, still existing after closeFrame().
        const std::function<void()> thenOpen = openExport_;
        closeFrame();
        if (thenOpen) {
            thenOpen();
        }
    });

    DocumentStore* store = run_.services().store;
    // Captures the store pointer by value, so the copies held by the connections below stay usable
    // after the constructor returns. The shared key puts these changes under one merge key in the
    // store.
    const auto change = [store](const DocumentHistory::Update& update) {
        store->doi(update, std::string(kPrintChoicesKey));
    };
    connect(ticks_, &TickList::tickRequested, this,
            [this, change](const std::vector<std::string>& keys, bool tick) {
                // Ticking turns attention back to the set: with this flag cleared, updateButtons()
                // hides the "Xem bộ in" button.
                chosenByName_ = false;
                change([&](const json::Value& duAn) { return tichMuc(duAn, keys, tick); });
            });
    connect(ticks_, &TickList::nameClicked, this, &PrintDialog::previewEntry);
    connect(ticks_, &TickList::sortRequested, this, [change] { change(xepTheoCay); });
    connect(ticks_, &TickList::freeModeRequested, this,
            [change] { change([](const json::Value& duAn) { return doiCheDo(duAn, true); }); });
    connect(options_, &PrintOptions::modeRequested, this, [change](bool tuyY) {
        change([tuyY](const json::Value& duAn) { return doiCheDo(duAn, tuyY); });
    });
    connect(options_, &PrintOptions::marginsRequested, this, [store](const sheets::Le& le) {
        store->doi([le](const json::Value& duAn) { return sheets::ghiLe(duAn, le); },
                   std::string(kPrintChoicesKey));
    });
    connect(options_, &PrintOptions::numberingRequested, this, [change](const std::string& viTri) {
        change([&viTri](const json::Value& duAn) { return datViTriSo(duAn, viTri); });
    });
    connect(options_, &PrintOptions::optionsChanged, this, &PrintDialog::updateButtons);
    connect(store, &DocumentStore::changed, this, &PrintDialog::refresh);
    connect(&run_, &PrintRun::runningChanged, this, &PrintDialog::updateButtons);
    connect(preview_, &PrintPreview::pageChanged, this, [this] {
        const output::TrangBo* page = preview_->current();
        // Turning the preview to a page of another sheet moves the mark in the tick list along.
        // The sheet previewed on its own is left out. The key comparison also ends the round: a
        // pageChanged for the sheet already marked causes no further refresh.
        if (page != nullptr && page->sheet->khoa != previewKey_ && page->sheet != alone_.get()) {
            previewKey_ = page->sheet->khoa;
            refresh();
        }
    });

    // The printers arrive through a continuation, and printersKnown_ keeps both print buttons
    // disabled until they do. refresh() fills in the document's state without waiting for them.
    listPrinters();
    refresh();
}

void PrintDialog::listPrinters()
{
    run_.services().host->ds_may_in().then(this, [this](const host::KetQuaMayIn& listed) {
        QList<output::MayIn> printers;
        if (listed.ok()) {
            printers = listed.giaTri();
        } else {
            error_->setText(QStringLiteral("Không đọc được danh sách máy in: ") + listed.loi());
            error_->show();
        }
        const TuyChonNho nho = docTuyChonNho();
        options_->setPrinters(printers, mayDauTien(nho, printers), nho.haiMat, nho.denTrang);
        // Set after a failed listing too, since the answer is in: the error line explains the
        // empty list, and printing is no longer held back by the wait.
        printersKnown_ = true;
        updateButtons();
    });
}

// Rebuilds the list from the document on each change, and when the preview moves to another sheet.
// Nothing is carried over from the previous state except the scroll position and previewKey_.
void PrintDialog::refresh()
{
    const json::Value& duAn = run_.services().store->hienTai();
    options_->showDocument(duAn);
    TickState state;
    state.catalog = catalogCuaCheDo(duAn);
    state.workItems = cotHangMuc(duAn);
    state.freeMode = output::cheDoTuyY(duAn);
    const std::vector<output::MucCatalog> ticked = output::sheetDaTich(duAn);
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        state.ticked.insert(ticked[i].khoa);
        // Print order as shown to the user, counted from 1: the first ticked sheet gets 1, the
        // third gets 3.
        state.order[ticked[i].khoa] = static_cast<int>(i) + 1;
        // Two levels of "nothing": an empty held means that the cache has no answer yet, so no
        // page count is set; a held null means that the entry yielded no sheet, which counts as 0
        // pages.
        if (const auto held = run_.services().cache->daCo(duAn, ticked[i].khoa)) {
            state.pages[ticked[i].khoa] = *held ? (*held)->soTrang() : 0;
        }
    }
    state.previewed = previewKey_;
    if (!state.freeMode) {
        const std::size_t all = output::catalogTuyY(duAn).size();
        // With 8 entries in this mode and 20 in the free catalog, 12 more are announced. The
        // comparison keeps the unsigned subtraction from wrapping around when the free catalog is
        // not the larger one.
        state.moreInFree = all > state.catalog.size() ? all - state.catalog.size() : 0;
    }
    // Read before showState(), which changes the list's content and may move the scroll bar.
    const int scrolled =
        leftScroll_->verticalScrollBar() != nullptr ? leftScroll_->verticalScrollBar()->value() : 0;
    ticks_->showState(state);
    // Wide enough for a column of ticks per work item, so that none is cut off at the right.
    for (QWidget* part : {static_cast<QWidget*>(ticks_), leftScroll_->widget()}) {
        // Lays out at once instead of at the next event loop pass, so that the size hint read
        // below already counts the new ticks. The tick list comes first because its size feeds
        // into the widget around it.
        if (part->layout() != nullptr) {
            part->layout()->activate();
        }
    }
    const int needed = leftScroll_->widget()->minimumSizeHint().width() +
                       leftScroll_->verticalScrollBar()->sizeHint().width() + 4;
    // A needed width of 300 gives 392, 500 stays 500, and 800 is cut to 600, with the rest reached
    // by scrolling sideways.
    leftHolder_->setFixedWidth(std::clamp(needed, kLeftWidth, kLeftWidest));
    // The widget takes its new size before the old position is put back, because a scroll bar
    // limits its value to the current range.
    leftScroll_->widget()->adjustSize();
    leftScroll_->verticalScrollBar()->setValue(scrolled);
    // Done after the old position is restored, so that it scrolls further only when the previewed
    // entry would be out of sight.
    if (QWidget* shown = ticks_->widgetFor(previewKey_)) {
        leftScroll_->ensureWidgetVisible(shown, 0, 24);
    }
    prepare();
}

void PrintDialog::updateButtons()
{
    const bool running = run_.running();
    const auto positions =
        output::docDaiTrang(options_->rangeText().trimmed().toStdString(), pages_.size());
    // A blank field is valid and stands for the whole set; other text has to be readable as
    // positions within the prepared pages.
    const bool rangeValid = options_->rangeText().trimmed().isEmpty() || positions.has_value();
    options_->markRange(rangeValid);
    // A range that picks 3 of 10 pages gives "In 3 trang". When no positions could be read the
    // count falls back to all 10, and an invalid range disables the button anyway.
    const std::size_t count = positions ? positions->size() : pages_.size();
    print_->setText(running ? QStringLiteral("Đang in…")
                            : QStringLiteral("In ") + QString::number(count) +
                                  QStringLiteral(" trang"));
    print_->setEnabled(!running && !preparing_ && printersKnown_ && !pages_.empty() && rangeValid);
    // While pages are being prepared the number comes from the document's ticked entries;
    // afterwards it is the number of sheets actually prepared, which can be lower when an entry
    // yields none.
    summary_->setText(summaryText(preparing_
                                      ? output::sheetDaTich(run_.services().store->hienTai()).size()
                                      : sheets_.size()));
    // The way back to the set is offered only when the preview shows a sheet on its own, picked by
    // name, that is not part of a set which has sheets to show.
    const bool outside =
        std::find(sheetKeys_.begin(), sheetKeys_.end(), previewKey_) == sheetKeys_.end() &&
        alone_ != nullptr && chosenByName_ && !sheetKeys_.empty();
    showSet_->setVisible(outside);
    const std::optional<output::MucCatalog> open =
        mucTheoKhoa(run_.services().store->hienTai(), openKey_);
    printOpen_->setToolTip(open ? QString::fromStdString(open->ten) : QString());
    // Does not depend on preparing_ or on the page range: printOpenSheet() prints a single entry
    // and ignores the range field.
    printOpen_->setEnabled(!running && printersKnown_ && open.has_value());
}

void PrintDialog::printSet()
{
    // The ticked entries are read from the store at the moment of printing, in their print order,
    // not taken from the list on screen.
    printEntries(output::sheetDaTich(run_.services().store->hienTai()), options_->options());
}

void PrintDialog::printOpenSheet()
{
    const std::optional<output::MucCatalog> open =
        mucTheoKhoa(run_.services().store->hienTai(), openKey_);
    // The entry is looked up again because the document may have changed since the button was
    // enabled. It does not have to be ticked.
    if (!open) {
        return;
    }
    output::TuyChonIn options = options_->options();
    // The typed range counts pages of the ticked set. Position 12 there would mean nothing for a
    // single sheet of 3 pages, so the open sheet is printed whole.
    options.trang.clear();
    printEntries({*open}, options);
}

void PrintDialog::printEntries(std::vector<output::MucCatalog> entries,
                               const output::TuyChonIn& options)
{
    // Clears the message of an earlier attempt, so that an error in view belongs to the latest
    // one.
    error_->hide();
    // Success closes the dialog; a failure stays in its error line.
    QPointer<PrintDialog> self(this);
    run_.inMuc(std::move(entries), options, [self](const output::KetQuaIn& result) {
        // The result may arrive after the dialog is gone; the guarded pointer is then null and
        // there is nothing left to update. An outcome other than Xong or Loi leaves the dialog
        // open without a message.
        if (!self) {
            return;
        }
        if (result.trangThai == output::KetQuaIn::TrangThai::Xong) {
            self->closeFrame();
        } else if (result.trangThai == output::KetQuaIn::TrangThai::Loi) {
            self->error_->setText(QString::fromStdString(result.loi));
            self->error_->show();
        }
    });
}

void PrintDialog::mousePressEvent(QMouseEvent* event)
{
    // A press beside the dialog closes it, but not while it prints.
    if (run_.running()) {
        // Accepted without calling the base class, so the press is used up here and goes no
        // further.
        event->accept();
        return;
    }
    DialogFrame::mousePressEvent(event);
}

void PrintDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is swallowed while a print runs, matching the mouse rule above; at other times it
    // goes on to the base class.
    if (event->key() == Qt::Key_Escape && run_.running()) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        QWidget* focus = QApplication::focusWidget();
        // In a text field or a number box the page keys do not turn the preview, so typing a range
        // or a margin leaves the shown page alone. The key is accepted in both cases and does not
        // reach the base class.
        if (qobject_cast<QLineEdit*>(focus) == nullptr &&
            qobject_cast<QAbstractSpinBox*>(focus) == nullptr) {
            event->key() == Qt::Key_PageUp ? preview_->previousPage() : preview_->nextPage();
        }
        event->accept();
        return;
    }
    DialogFrame::keyPressEvent(event);
}

}  // namespace velor::ui
