#pragma once

// The one window of the program: header, left column, the selected sheet and the status bar, over
// the session that holds the document. Every view is redrawn from the current document after each
// change; nothing else keeps project state.

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QWidget>

#include "core/number/decimal.h"
#include "host/dich_vu_host.h"
#include "host/price_store_service.h"
#include "host/update_service.h"
#include "ui/chosen_periods.h"
#include "ui/data_files.h"
#include "ui/print/shared_lookup.h"
#include "ui/session.h"
#include "ui/settings.h"
#include "ui/shown_document.h"

namespace velor::ui {

class LeftColumn;
class SheetArea;
class StatusBar;
class SheetView;
class TitleBar;
class PrintCommands;
class UpdateController;
class GiaTinhDialog;
class CapNhatGiaDialog;

struct WindowServices {
    host::DichVuHost* host = nullptr;  // must outlive the window
    DataFiles data;
    // The file dialogs of "Mở…" and "Lưu file"; nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> chooseFileToOpen;
    std::function<std::optional<QString>(QWidget* parent, const QString& suggested)>
        chooseFileToSave;
    int autosaveDelayMs = Autosave::kDelayMs;
    QString priceStoreFolder;  // the local price store; empty: none (tests, outside the host)
    // The update service; none: no checks (tests, outside the host). Must outlive the window.
    host::DichVuCapNhat* updates = nullptr;
    // The online price store; none outside the installed program. Must outlive the window.
    host::DichVuKhoGia* priceStore = nullptr;
    // After a new version was handed to its installer; by default the window closes.
    std::function<void()> afterInstall;
    // Where a large document's work items are computed after a change; none: a one-thread pool
    // of the window's own. Must outlive the window.
    QThreadPool* computePool = nullptr;
};

class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kInitialSize{1400, 860};
    static constexpr QSize kMinimumSize{1000, 600};

    explicit MainWindow(WindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reads the host's saved copy and starts loading the norms library.
    void start();

    Session& session() { return session_; }
    // What the screens show: the current document, or while a large one is computed the one
    // before.
    const ShownDocument& shownDocument() const { return shown_; }
    TitleBar* titleBar() const { return titleBar_; }
    LeftColumn* leftColumn() const { return leftColumn_; }
    SheetArea* sheetArea() const { return sheetArea_; }
    StatusBar* statusBar() const { return statusBar_; }
    QString selectedSheet() const;
    QString selectedWorkItem() const;
    const CaiDat& caiDat() const { return caiDat_; }

    void selectSheet(const QString& id);
    void selectWorkItem(const QString& id);
    void undo();
    void redo();
    void askForNewDocument();
    void openDocument();
    // Opens a file as "Mở…" does, also one given on the command line or handed over by a second
    // start: once the host's saved copy has answered, so that the copy never replaces it.
    void openPath(const QString& path);
    void saveDocument();
    void openSettings();
    void applySettings(const CaiDat& caiDat);
    PrintCommands* printCommands() const { return printCommands_; }
    // "Giá tỉnh": the province price dialog over the window.
    GiaTinhDialog* openProvincePrices();
    // The start-up banner of new price periods, while it is open.
    CapNhatGiaDialog* priceBanner() const;
    // "Lắp giá vật liệu" on the table of that hash (any table when empty).
    void openMaterialPrices(const std::string& sha256);
    UpdateController* updates() const { return updates_; }

public slots:
    // The print dialog, previewing the sheet being shown ("In sheet này", Ctrl+P, "In").
    void openPrintDialog();
    // "Đi tới công tác ở bảng Công trình" from another sheet: the worksheet of that work item,
    // focused on the row's description cell once the grid is there (with the norm panel shown
    // when asked).
    void goToWorksheetRow(const QString& rowId, const QString& workItemId, bool withNorms);

public:
    // The sum over all work items of their VL + NC + M amounts.
    Decimal projectTotal() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The user's key and pointer presses, anywhere in the application, tell the changed-value
    // marks which changes are the user's.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The changed-value marks follow the document the screens now show.
    void followShownDocument();
    // The sheet list's "!" marks of the sheets with a change report.
    void showChangeMarks();
    // A sheet's "In bảng" prints its shown page with the remembered options.
    void connectPrintShown(SheetView* sheet);
    // The selection lives in the project state beside the document.
    const TrangThaiDuAn& state() const { return session_.store().trangThai(); }
    void refresh();
    // Ends an edit in progress (a cell, a panel box) by taking the focus away, so that it is
    // stored.
    void finishEditing();
    void showNorms();
    void changePriceTable(const QString& text);
    // Once per start, when the last document is in and the update question settled: the banner
    // of new periods, when the store's catalogue came from the network and offers any.
    void checkPricesOnce();
    // New periods were downloaded: what shows price periods reads them again.
    void pricesDownloaded();
    void addWorkItem();

    WindowServices services_;
    Session session_;
    ShownDocument shown_;
    CaiDat caiDat_;
    TitleBar* titleBar_ = nullptr;
    LeftColumn* leftColumn_ = nullptr;
    SheetArea* sheetArea_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    ChosenPeriods periods_;
    // A go-to request waiting for the worksheet grid to take it.
    QString pendingRowId_;
    bool pendingWithNorms_ = false;
    bool closeAllowed_ = false;
    bool pricesChecked_ = false;
    QPointer<QObject> priceBanner_;
    bool closing_ = false;
    int openings_ = 0;  // files asked to open; only the newest one's reading is used
    PrintCommands* printCommands_ = nullptr;
    UpdateController* updates_ = nullptr;
    // The lookup the print workers use, kept apart from the session so that a worker still running
    // when the window closes reads a live library.
    TraMaChungPtr printLookup_ = std::make_shared<TraMaChung>();
    // The norms lookup the changed-value marks last followed a document with.
    std::optional<TraMa> trackedLookup_;
};

// The first work item's id, or empty.
QString firstWorkItemId(const json::Value& duAn);

}  // namespace velor::ui
