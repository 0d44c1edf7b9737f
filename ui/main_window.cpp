/*
 * Builds the frameless main window from title bar, left column, sheet area and status bar and ties
 * them to the session's document store. User actions change the store; its signal passes the
 * document to shown_, and when that reports a change, followShownDocument updates the tracked
 * values and refresh hands the new state to the parts. Selection changes go straight to refresh.
 * Opening a file, checking prices and saving before leaving answer later through callbacks, so
 * flags and a counter in the window decide whether a late answer still counts.
 */
#include "ui/main_window.h"
#include "ui/cover_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/document/document.h"
#include "core/document/undo_description.h"
#include "core/prices/chon_ky.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/kho_gia.h"
#include "core/worksheet/project_total.h"
#include "host/app_identity.h"
#include "host/replace_file.h"
#include "sheets/change_mark_texts.h"
#include "sheets/sheet_registry.h"
#include "sheets/tracked_values.h"
#include "ui/confirm_dialog.h"
#include "ui/cost_sheet_view.h"
#include "ui/effects.h"
#include "ui/gia_tinh_dialog.h"
#include "ui/lap_gia_vl_dialog.h"
#include "ui/left_column.h"
#include "ui/message_dialog.h"
#include "ui/open_estimate.h"
#include "ui/print/print_commands.h"
#include "ui/settings_dialog.h"
#include "ui/sheet_area.h"
#include "ui/sheet_catalog.h"
#include "ui/status_bar.h"
#include "ui/theme.h"
#include "ui/thong_tin_dialog.h"
#include "ui/title_bar.h"
#include "ui/undo_keys.h"
#include "ui/update_controller.h"
#include "ui/wage_sheet_view.h"
#include "ui/window_edges.h"
#include "ui/worksheet/worksheet_view.h"

namespace velor::ui {

namespace {

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QString> openDialog(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Mở file dự toán"), {},
                                                      QStringLiteral("File dự toán (*.json)"));
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> saveDialog(QWidget* parent, const QString& suggested)
{
    const QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Lưu dự toán ra file"), suggested,
                                     QStringLiteral("File dự toán (*.json)"));
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

}  // namespace

QString firstWorkItemId(const json::Value& duAn)
{
    return fromText(duAn.get("hangMuc")[0].get("id").stringOr());
}

// session_ is built from services_, and shown_ from the store and norms of session_, so the
// members must be initialised in that order; the order of their declaration in the class decides
// it.
MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      session_(*services_.host, services_.data, services_.autosaveDelayMs),
      shown_(session_.store().hienTai(), session_.traMa(), services_.computePool),
      caiDat_(loadSettings()), periods_(services_.data, services_.priceStoreFolder)
{
    // The sheets that show price periods (the wage sheet) read the files this window reads.
    datNguonGiaChuongTrinh(priceSource(services_.data, services_.priceStoreFolder));
    // A caller may supply its own file choosers; the standard dialogs fill in where none was
    // given. Either kind returns nothing when the user cancels.
    if (!services_.chooseFileToOpen) {
        services_.chooseFileToOpen = openDialog;
    }
    if (!services_.chooseFileToSave) {
        services_.chooseFileToSave = saveDialog;
    }
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QString::fromLatin1(host::kWindowTitle));
    setObjectName(QStringLiteral("noiDung"));
    // A plain QWidget subclass does not paint the background of a style sheet without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    titleBar_ = new TitleBar(this);
    column->addWidget(titleBar_);
    auto* middle = new QHBoxLayout();
    middle->setSpacing(0);
    leftColumn_ = new LeftColumn(this);
    middle->addWidget(leftColumn_);
    sheetArea_ = new SheetArea(this);
    // Only a factory is registered here. The view gets the sheet area as its parent, and its
    // signals are connected when it is made.
    sheetArea_->setFactory(QString::fromLatin1(kWorksheetId), [this](QWidget* area) {
        auto* worksheet = new WorksheetView(session_.store(), area);
        connect(worksheet, &WorksheetView::printRequested, this, &MainWindow::openPrintDialog);
        connect(worksheet, &WorksheetView::projectInfoRequested, this,
                [this] { moThongTinCongTrinh(this, session_.store()); });
        return worksheet;
    });
    // Every other built sheet of the registry shows in the generic sheet view.
    for (const sheets::SheetDangKy& entry : sheets::tatCaSheet()) {
        // Entries that are neither the wage sheet nor a cost sheet get no factory in this loop.
        const std::string_view id = entry.id;
        if (id == "luong-nc") {
            // The wage sheet has its own controls above the sheet (document, location).
            sheetArea_->setFactory(fromText(id), [this](QWidget* area) {
                auto* sheet = new WageSheetView(session_.store(), area);
                connect(sheet, &WageSheetView::goToTask, this, &MainWindow::goToWorksheetRow);
                // The second argument, the work item, is ignored here; the cost sheets below pass
                // theirs on.
                connect(sheet, &WageSheetView::openSheet, this,
                        [this](const QString& sheetId, const QString&) { selectSheet(sheetId); });
                connectPrintShown(sheet);
                return sheet;
            });
        } else if (isCostSheet(id)) {
            // The captured id is a view and not a copy, so the registry's text must outlive this
            // factory.
            sheetArea_->setFactory(fromText(id), [this, id](QWidget* area) {
                auto* sheet = new CostSheetView(std::string(id), session_.store(), area);
                connect(sheet, &CostSheetView::goToTask, this, &MainWindow::goToWorksheetRow);
                connect(sheet, &CostSheetView::openSheet, this,
                        [this](const QString& sheetId, const QString& workItemId) {
                            // Sheet and work item go to the store in one call, not as two
                            // selections one after the other.
                            session_.store().chon(sheetId.toStdString(), workItemId.toStdString());
                        });
                connectPrintShown(sheet);
                return sheet;
            });
        }
    }
    middle->addWidget(sheetArea_, 1);
    column->addLayout(middle, 1);
    statusBar_ = new StatusBar(this);
    column->addWidget(statusBar_);

    connect(titleBar_, &TitleBar::newRequested, this, &MainWindow::askForNewDocument);
    connect(titleBar_, &TitleBar::openRequested, this, &MainWindow::openDocument);
    connect(titleBar_, &TitleBar::saveRequested, this, &MainWindow::saveDocument);
    connect(titleBar_, &TitleBar::undoRequested, this, &MainWindow::undo);
    connect(titleBar_, &TitleBar::redoRequested, this, &MainWindow::redo);
    connect(titleBar_, &TitleBar::settingsRequested, this, &MainWindow::openSettings);
    // Created after the status bar, whose pointer it is given. The last function in the setup is
    // called later and then reads the sheet and work item selected at that time.
    printCommands_ = new PrintCommands(
        PrintSetup{this, &session_.store(), services_.host, statusBar_,
                   dungSheetMacDinh(printLookup_), dungSheetXuatMacDinh(printLookup_),
                   [this] {
                       return khoaSheetDangMo(session_.store().hienTai(), selectedSheet(),
                                              selectedWorkItem());
                   }},
        this);
    connect(titleBar_, &TitleBar::printRequested, this, &MainWindow::openPrintDialog);
    connect(titleBar_, &TitleBar::quickPrintRequested, printCommands_, &PrintCommands::quickPrint);
    connect(titleBar_, &TitleBar::exportRequested, printCommands_,
            &PrintCommands::openExportDialog);
    connect(titleBar_, &TitleBar::projectInfoRequested, this,
            [this] { moThongTinCongTrinh(this, session_.store()); });
    // The norms are put into the lookup object whose pointer the sheet builders above were given,
    // so a change of norms needs no new builders.
    printLookup_->dat(session_.traMa());
    // Sheets kept in the cache were made with the old norms. The lookup is renewed first, so that
    // whatever is built after the cache is emptied uses the new ones.
    connect(&session_, &Session::normsChanged, printCommands_, [this] {
        printLookup_->dat(session_.traMa());
        printCommands_->cache().quenHet();
    });
    connect(titleBar_, &TitleBar::priceTableEdited, this, &MainWindow::changePriceTable);
    connect(titleBar_, &TitleBar::provincePricesRequested, this, &MainWindow::openProvincePrices);
    connect(titleBar_, &TitleBar::minimiseRequested, this, &QWidget::showMinimized);
    connect(titleBar_, &TitleBar::maximiseToggled, this,
            [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(titleBar_, &TitleBar::closeRequested, this, &QWidget::close);
    connect(leftColumn_, &LeftColumn::sheetChosen, this, &MainWindow::selectSheet);
    connect(leftColumn_, &LeftColumn::workItemChosen, this, &MainWindow::selectWorkItem);
    connect(leftColumn_, &LeftColumn::addWorkItemRequested, this, &MainWindow::addWorkItem);

    DocumentStore& store = session_.store();
    // A large document's work items are computed on the pool before the screens show it.
    const auto follow = [this] {
        const DocumentStore& current = session_.store();
        // The undo and redo buttons follow the store at once; the rest of the window waits until
        // shown_ reports its change.
        titleBar_->setUndoState(current.coTheHoanTac(), current.coTheLamLai());
        shown_.theo(current.hienTai(), session_.traMa());
    };
    connect(&store, &DocumentStore::changed, this, follow);
    // The order matters: followShownDocument brings the tracked values up to date, and refresh
    // then shows the marks made from them.
    connect(&shown_, &ShownDocument::changed, this, [this] {
        followShownDocument();
        refresh();
    });
    connect(&store, &DocumentStore::selectionChanged, this, &MainWindow::refresh);
    connect(&store, &DocumentStore::marksChanged, this, &MainWindow::showChangeMarks);
    // Installed on the application and not on this window, so that key and mouse presses in
    // dialogs count as user actions too.
    qApp->installEventFilter(this);
    connect(&session_, &Session::normsChanged, this, [this, follow] {
        showNorms();
        follow();
    });
    connect(&session_, &Session::savedCopyUnreadable, statusBar_, &StatusBar::setFailure);
    connect(&session_.autosave(), &Autosave::failed, statusBar_, &StatusBar::setFailure);
    // A successful save clears the failure text only while autosave is on; in another mode the
    // text stays.
    connect(&session_.autosave(), &Autosave::saved, this, [this] {
        if (session_.autosave().mode() == Autosave::Mode::On) {
            statusBar_->setFailure({});
        }
    });

    // Without a function from the caller, the window closes after an install, which goes through
    // closeEvent like any other close.
    if (!services_.afterInstall) {
        services_.afterInstall = [this] { close(); };
    }
    updates_ = new UpdateController(
        services_.updates, this,
        [this](std::function<void(bool, const QString&)> done) {
            // What is being typed belongs to the project that is saved before installing.
            finishEditing();
            session_.autosave().saveAndReadBack(session_.store().hienTai(), std::move(done));
        },
        [this] { services_.afterInstall(); }, this);
    // An empty text tells the title bar that there is no offer.
    connect(updates_, &UpdateController::changed, this, [this] {
        titleBar_->setUpdateOffer(updates_->offer() ? updates_->offer()->phienBan : QString());
    });
    // The price check needs both the update check and the session to be settled, and either may be
    // last, so both signals lead to it.
    connect(updates_, &UpdateController::settledChanged, this, &MainWindow::checkPricesOnce);
    connect(&session_, &Session::settledChanged, this, &MainWindow::checkPricesOnce);

    new UndoKeys(
        this, [this] { undo(); }, [this] { redo(); });
    new WindowEdges(this);

    // The first filling comes last, because these calls reach into the title bar, left column,
    // sheet area and status bar.
    applySettings(caiDat_);
    showNorms();
    refresh();
}

QString MainWindow::selectedSheet() const
{
    return fromText(state().sheetId());
}

QString MainWindow::selectedWorkItem() const
{
    return QString::fromStdString(state().hangMucId());
}

void MainWindow::openPrintDialog()
{
    printCommands_->openPrintDialog();
}

void MainWindow::start()
{
    // Print and export draw the cover in the frame new projects get when the document names none.
    rememberedFrame();
    session_.start();
    updates_->checkSilently();
    // Covers the case that both sides are already settled; otherwise the call returns and one of
    // the signals repeats it.
    checkPricesOnce();
}

// Offers newly published price periods at most once per window. It may be called any number of
// times: calls that come too early change nothing, and those after the first full pass return at
// once.
void MainWindow::checkPricesOnce()
{
    if (pricesChecked_ || !session_.settled() || !updates_->settled()) {
        return;
    }
    // Set before the remaining tests, so a missing store, a configuration error or a failed
    // download is not tried again in this run.
    pricesChecked_ = true;
    host::DichVuKhoGia* store = services_.priceStore;
    if (store == nullptr || !store->loiCauHinh().isEmpty()) {
        return;
    }
    // With the window as context, the continuation runs in the window's thread and is dropped if
    // the window is gone by then. The store is held as a plain pointer and must live as long as
    // the window.
    store->layDanhSach().then(this, [this, store](const host::DichVuKhoGia::KetQuaDanhSach& got) {
        // Any failure, and a catalogue that is only the saved copy, keep the banner hidden.
        if (!got.ok() || got.giaTri().nguon != "mang") {
            return;
        }
        const Result<std::vector<KyGia>> listed = lietKeKyGia(*nguonGiaChuongTrinh());
        if (!listed) {
            return;
        }
        // The project's province is read when the answer arrives, so a document opened during the
        // download is the one that counts.
        std::vector<KyGia> offered =
            kyMoiChoThongBao(got.giaTri().ky, *listed, tinhCuaDuAn(session_.store().hienTai()));
        if (offered.empty()) {
            return;
        }
        auto* banner =
            new CapNhatGiaDialog(this, std::move(offered), store, [this] { pricesDownloaded(); });
        priceBanner_ = banner;
        // open returns at once; the banner does not hold up the code that follows.
        banner->open();
    });
}

CapNhatGiaDialog* MainWindow::priceBanner() const
{
    // Gives null as long as there is no banner, because qobject_cast passes null through.
    return qobject_cast<CapNhatGiaDialog*>(priceBanner_.data());
}

GiaTinhDialog* MainWindow::openProvincePrices()
{
    // Text still being typed is taken into the document first, since the dialog is built from the
    // province found there.
    finishEditing();
    GiaTinhCallbacks callbacks;
    callbacks.apGiaVatLieu = [this](const std::string& sha256) { openMaterialPrices(sha256); };
    callbacks.luongNhanCong = [this] { selectSheet(QStringLiteral("luong-nc")); };
    callbacks.daTaiGia = [this] { pricesDownloaded(); };
    auto* dialog =
        new GiaTinhDialog(this, tinhCuaDuAn(session_.store().hienTai()), services_.priceStore,
                          nguonGiaChuongTrinh(), std::move(callbacks));
    // The dialog is shown without waiting for it, so the caller gets the pointer while it is still
    // open.
    dialog->open();
    return dialog;
}

void MainWindow::openMaterialPrices(const std::string& sha256)
{
    moLapGiaVatLieu(this, session_.store(), session_.traMa(), sha256, &shown_.pool());
}

void MainWindow::pricesDownloaded()
{
    // The period texts are remembered between refreshes. They are forgotten first, so that the
    // refresh reads the downloaded files.
    periods_.forget();
    refresh();
}

void MainWindow::selectSheet(const QString& id)
{
    // Only the store is told. The left column and the sheet area follow through selectionChanged
    // and refresh, which keeps them showing the same selection.
    session_.store().chonSheet(id.toStdString());
}

void MainWindow::selectWorkItem(const QString& id)
{
    session_.store().chonHangMuc(id.toStdString());
}

void MainWindow::connectPrintShown(SheetView* sheet)
{
    connect(sheet, &SheetView::printShown, this, [this](const output::SheetInPtr& shown) {
        // A view may report that it has nothing to print; the null sheet is then ignored.
        if (shown) {
            printCommands_->printShown({shown});
        }
    });
}

// The wanted row is noted before the selection changes, because the change can run refresh at
// once, and refresh goes to the row and clears the note. If the note is still there afterwards, no
// refresh has used it, for example because the same sheet and work item were already selected, so
// refresh is called by hand.
void MainWindow::goToWorksheetRow(const QString& rowId, const QString& workItemId, bool withNorms)
{
    pendingRowId_ = rowId;
    pendingWithNorms_ = withNorms;
    session_.store().chon(kWorksheetId, workItemId.toStdString());
    // Already on that sheet and work item: the row is gone to now.
    if (!pendingRowId_.isEmpty()) {
        refresh();
    }
}

// Passes the whole present state to the parts instead of working out what changed, so it may be
// called after any change of document, selection or price files.
void MainWindow::refresh()
{
    const DocumentStore& store = session_.store();
    const json::Value& duAn = store.hienTai();
    const QString sheetId = selectedSheet();
    const QString hangMucId = selectedWorkItem();
    titleBar_->showDocument(duAn);
    titleBar_->setUndoState(store.coTheHoanTac(), store.coTheLamLai());
    leftColumn_->showDocument(duAn, sheetId, hangMucId);
    showChangeMarks();
    const std::optional<ThuVien>& thuVien = session_.thuVien();
    // Until the norms are loaded there is no library, and the sheets get a null pointer for it.
    sheetArea_->show(sheetId, SheetInputs{&state(), session_.traMa(), thuVien ? &*thuVien : nullptr,
                                          &shown_.pool()});
    statusBar_->setTotal(projectTotal());
    const ChosenPeriods::Texts& periods = periods_.of(duAn);
    titleBar_->setPriceTablesTip(periods.tip);
    statusBar_->setPrices(periods.status, periods.error);
    // Runs after the sheet area has shown the selected sheet, since the view must be the worksheet
    // by now. If another sheet is in front, the wanted row is kept for a later refresh.
    if (!pendingRowId_.isEmpty()) {
        if (auto* worksheet = qobject_cast<WorksheetView*>(sheetArea_->view())) {
            worksheet->diToiDong(pendingRowId_, pendingWithNorms_);
            pendingRowId_.clear();
        }
    }
}

// Gives the store the computed document together with a function that works out the tracked
// values. The function holds its own copy of the lookup, so it does not depend on this call's
// local variable.
void MainWindow::followShownDocument()
{
    const TraMa traMa = shown_.traMa();
    const auto tinh = [traMa](const json::Value& duAn) {
        return sheets::giaTriTheoDoi(duAn, traMa);
    };
    DocumentStore& store = session_.store();
    // On the first call there is no earlier lookup to compare with, and the document is tracked in
    // the normal way.
    if (trackedLookup_ && !trackedLookup_->sameAs(traMa)) {
        // Other norms under the same document: a change from elsewhere, which only refreshes.
        store.duLieuDoi(shown_.duAn(), tinh);
    } else {
        store.theoDoiTaiLieu(shown_.duAn(), tinh);
    }
    // Remembered only after the comparison; set earlier, it would hide every change of norms.
    trackedLookup_ = traMa;
}

// The map is built anew and passed on even when empty, so a sheet that is no longer in the report
// is missing from it as well.
void MainWindow::showChangeMarks()
{
    std::map<QString, QString> tips;
    for (const auto& [sheetId, report] : state().theoDoi().baoCao()) {
        const QString id = fromText(sheetId);
        tips[id] =
            QString::fromStdString(sheets::goiYBangDoi(sheetTitle(id).toStdString(), report));
    }
    leftColumn_->setChangedSheets(tips);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only what reaches a window counts once; Qt hands the same press on to the widget under it.
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
         type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin) &&
        watched->isWindowType()) {
        // The filter runs before the press is delivered, so the store hears of the user's action
        // before any change that the action causes.
        session_.store().thaoTac();
    }
    // The event is passed on unconsumed; this filter only listens.
    return QWidget::eventFilter(watched, event);
}

// The library is dereferenced only in the loaded state, where it exists; the two other states show
// texts that do not need it.
void MainWindow::showNorms()
{
    switch (session_.norms()) {
    case Session::Norms::Loading:
        statusBar_->setNorms(QStringLiteral("Đang tải định mức…"), false);
        break;
    case Session::Norms::Loaded: {
        // The set of norms named in the document wins; the library's own name is used when the
        // document gives none.
        const std::string_view bo =
            session_.store().hienTai().get("boDinhMuc").stringOr(session_.thuVien()->bo());
        statusBar_->setNorms(normsSummary(fromText(bo), session_.thuVien()->soMa()), false);
        break;
    }
    case Session::Norms::Failed:
        statusBar_->setNorms(QStringLiteral("Lỗi tải định mức: ") + session_.normsError(), true);
        break;
    }
}

Decimal MainWindow::projectTotal() const
{
    return tongDuAn(session_.store().hienTai(), session_.traMa());
}

void MainWindow::undo()
{
    // Without a report no step was undone, and the message in the status bar is left as it was.
    if (const std::optional<UndoReport> report = session_.store().hoanTac()) {
        statusBar_->showUndoMessage(QString::fromStdString(thongBaoHoanTac(*report)));
    }
}

void MainWindow::redo()
{
    if (const std::optional<UndoReport> report = session_.store().lamLai()) {
        statusBar_->showUndoMessage(QString::fromStdString(thongBaoHoanTac(*report)));
    }
}

void MainWindow::changePriceTable(const QString& text)
{
    // The text is copied into the function, and setIn returns a new document with that one key
    // changed instead of altering the one it is given.
    session_.store().doi(
        [value = text.toStdString()](const json::Value& duAn) {
            return json::setIn(duAn, {"bangGia"}, json::Value(value));
        },
        std::string("bangGia"));
}

void MainWindow::addWorkItem()
{
    // Filled from inside the change function, so the id is known once doi has run it. If it stays
    // empty, the selection does not move.
    std::string added;
    session_.store().doi([&added](const json::Value& duAn) {
        // The namespace is needed: a bare addWorkItem would find this member function first.
        AddedWorkItem result = velor::addWorkItem(duAn);
        added = result.id;
        return result.document;
    });
    if (!added.empty()) {
        selectWorkItem(QString::fromStdString(added));
    }
}

void MainWindow::askForNewDocument()
{
    // The new document is set only in the function run on confirmation, so declining leaves the
    // open one untouched.
    askToConfirm(this,
                 QStringLiteral("Tạo dự toán mới? Dự toán đang mở vẫn được giữ nếu bạn đã lưu ra "
                                "file."),
                 QStringLiteral("Tạo mới"), [this] { session_.store().dat(newDocument()); });
}

void MainWindow::openDocument()
{
    if (const std::optional<QString> path = services_.chooseFileToOpen(this)) {
        openPath(*path);
    }
}

// Each call takes the next number, and an older one gives up when it sees that the counter has
// moved on. If file A takes 1 and file B then takes 2, A's result finds 1 != 2 and is dropped,
// whichever file is read faster.
void MainWindow::openPath(const QString& path)
{
    // The window goes on answering while the file is read and computed; the newest choice wins.
    const int opening = ++openings_;
    const auto read = [this, path, opening] {
        // Checked before the reading too, since several calls may have been waiting for the
        // session to settle; only the newest one starts to read.
        if (opening != openings_) {
            return;
        }
        openEstimate(path, session_.traMa())
            .then(this, [this, opening](const OpenedEstimate& opened) {
                if (opening != openings_) {
                    return;
                }
                // On failure the document that was open stays as it is.
                if (!opened.document) {
                    showMessage(this, QStringLiteral("Không mở được file"), opened.error);
                    return;
                }
                session_.store().dat(*opened.document);
            });
    };
    if (session_.settled()) {
        read();
    } else {
        // The connection ends after the first signal; otherwise a later one would read the same
        // file again over the user's work.
        connect(&session_, &Session::settledChanged, this, read, Qt::SingleShotConnection);
    }
}

void MainWindow::saveDocument()
{
    const json::Value& duAn = session_.store().hienTai();
    const std::optional<QString> path =
        services_.chooseFileToSave(this, QString::fromStdString(saveFileName(duAn)));
    if (!path) {
        return;
    }
    const std::string text = saveFile(duAn);
    // The view lends the bytes of the text without copying them, so the text must live until the
    // call returns. An empty error means that the file was written.
    const QString error = host::writeReplacing(
        *path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), *path);
    if (!error.isEmpty()) {
        showMessage(this, QStringLiteral("Không lưu được file"), error);
    }
}

void MainWindow::openSettings()
{
    auto* dialog = new SettingsDialog(
        this, caiDat_,
        [this](const CaiDat& next) {
            // Applied before they are stored, so the window changes even if the settings cannot be
            // written.
            applySettings(next);
            storeSettings(next);
        },
        updates_);
    dialog->openDialog();
}

// Also called by changeEvent with the member itself, so the parameter may be caiDat_; assigning it
// to itself does no harm, and the lines below read the member.
void MainWindow::applySettings(const CaiDat& caiDat)
{
    caiDat_ = caiDat;
    applyTheme(*qApp, caiDat_);
    setEffectsEnabled(caiDat_.hieuUng);
    // The title bar and the project icon are handed their colours directly, in addition to the
    // theme set on the application, so both steps belong together.
    const ThemeColours colours = coloursFor(caiDat_, systemPrefersDark());
    titleBar_->setColours(colours);
    leftColumn_->setProjectIconColour(colours.accent);
}

MainWindow::~MainWindow()
{
    // A cell still being edited confirms its text when it loses the focus. Here, while the
    // document store is alive: once the members are gone, the focus leaves as the window is
    // torn down and the edit would write into a store that no longer exists.
    finishEditing();
}

// Taking the focus away makes the edited field confirm its text. focusWidget looks only within
// this window, so fields in separate dialogs are not touched.
void MainWindow::finishEditing()
{
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
}

// Closing takes two rounds. The first close is refused and starts the save; when that succeeds,
// closeAllowed_ is set and close is called again, and this second event is accepted at the first
// test.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // What is being typed in a cell belongs to the document that is saved before leaving.
    finishEditing();
    // Until the saved copy has answered nothing is written, so there is nothing to wait for.
    if (closeAllowed_ || session_.autosave().mode() == Autosave::Mode::Off) {
        event->accept();
        return;
    }
    event->ignore();
    // A further attempt to close while the save is running is refused without starting a second
    // save.
    if (closing_) {
        return;
    }
    closing_ = true;
    session_.autosave().saveBeforeLeaving(
        session_.store().hienTai(), [this](bool ok, const QString& message) {
            // Reset on failure as well, so that a later attempt to close saves again.
            closing_ = false;
            if (ok) {
                closeAllowed_ = true;
                close();
                return;
            }
            statusBar_->setFailure(message);
            // If the user declines, closeAllowed_ stays false and the window remains open with the
            // failure in the status bar.
            askToConfirm(this,
                         message + QStringLiteral("\n\nVẫn đóng phần mềm? Những thay đổi chưa "
                                                  "lưu ra file sẽ mất."),
                         QStringLiteral("Vẫn đóng"), [this] {
                             closeAllowed_ = true;
                             close();
                         });
        });
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Taken from the window state and not from the button, so the title bar is also right when
        // the system maximises or restores the window.
        titleBar_->setMaximised(isMaximized());
    }
    // "Theo Windows" follows the system while the program runs.
    if (event->type() == QEvent::ThemeChange && caiDat_.chuDe == QLatin1String("he-thong")) {
        applySettings(caiDat_);
    }
    QWidget::changeEvent(event);
}

}  // namespace velor::ui
