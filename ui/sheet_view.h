#pragma once

// What every sheet in the middle of the window is given, and the widget it draws itself in.

#include <functional>

#include <QString>
#include <QWidget>

#include "core/document/json.h"
#include "core/worksheet/tra_ma.h"

namespace velor {
class ThuVien;
}

namespace velor::ui {

struct SheetInputs {
    json::Value duAn;
    TraMa traMa;                       // finds nothing while the norms library is loading
    QString hangMucId;                 // the selected work item; empty when there is none
    const ThuVien* thuVien = nullptr;  // the loaded norms library; null while loading
};

class SheetView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows the sheet for these inputs; called again after every change. May throw when the
    // sheet cannot be drawn, which the window turns into a page with "Thử lại".
    virtual void showInputs(const SheetInputs& inputs) = 0;
};

using SheetFactory = std::function<SheetView*(QWidget* parent)>;

// The work item of that id in the document, or null.
const json::Value& workItemOf(const json::Value& duAn, const QString& id);

}  // namespace velor::ui
