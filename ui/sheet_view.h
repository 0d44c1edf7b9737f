#pragma once

// What every sheet in the middle of the window is given, and the widget it draws itself in.

#include <functional>
#include <string_view>

#include <QString>
#include <QWidget>

class QThreadPool;

#include "core/document/json.h"
#include "core/worksheet/tra_ma.h"
#include "output/render_sheet.h"
#include "sheets/page.h"

class QPushButton;

namespace velor {
class ThuVien;
class TrangThaiDuAn;
}  // namespace velor

namespace velor::ui {

struct SheetInputs {
    // The window's project state. A sheet reads the document and the selected work item from it
    // each time it draws or acts and keeps no copy of either, so that it cannot act on a work
    // item the window has left.
    const TrangThaiDuAn* trangThai = nullptr;
    TraMa traMa;                       // finds nothing while the norms library is loading
    const ThuVien* thuVien = nullptr;  // the loaded norms library; null while loading
    // Where the sheet's dialogs read slow inputs (the window's pool); null: on the interface
    // thread.
    QThreadPool* pool = nullptr;

    const json::Value& duAn() const;
    // The selected work item's id (empty when there is none) and the work item (null then).
    QString hangMucId() const;
    const json::Value& hangMuc() const;
};

class SheetView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows the sheet for these inputs; called again after every change. May throw when the
    // sheet cannot be drawn, which the window turns into a page with "Thử lại".
    virtual void showInputs(const SheetInputs& inputs) = 0;

signals:
    // "In bảng": the shown page made ready for printing.
    void printShown(const output::SheetInPtr& sheet);

protected:
    // "In bảng" of the page shown under that sheet key: printed as it is shown, under the sheet's
    // print name, with the document's hand edits of the key.
    void printPage(const json::Value& duAn, std::string_view sheetKey, sheets::Trang page);
    // The option bar's "In bảng", which runs `print`.
    QPushButton* printButton(QWidget* bar, std::function<void()> print);
};

using SheetFactory = std::function<SheetView*(QWidget* parent)>;

// The work item of that id in the document, or null.
const json::Value& workItemOf(const json::Value& duAn, const QString& id);

}  // namespace velor::ui
