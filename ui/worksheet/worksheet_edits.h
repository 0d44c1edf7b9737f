#pragma once

// What the worksheet grid's confirmed edits do to the document: each goes through the window's
// change function (DocumentStore::doi), a confirmed cell edit and a whole paste each one undo step.

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/worksheet/tra_ma.h"
#include "ui/worksheet/worksheet_grid.h"

namespace velor::ui {

class DocumentStore;
class WorksheetModel;

class WorksheetEdits {
public:
    WorksheetEdits(DocumentStore& store, const WorksheetModel& model);

    // ghi: the typed text into the cell; the id of the row it went to.
    std::string ghiO(OLuoiChon o, const QString& text);
    // The system clipboard's text pasted from the cell on, as one change.
    void dan(OLuoiChon o, const QString& text);
    // Every cell of the block on work item rows emptied, as one change.
    void xoa(const KhoiChon& khoi);
    // A row's hand height; none removes it.
    void caoDong(int dong, std::optional<int> cao);
    // Codes chosen in the lookup for the row; the id of the row.
    std::string chenMa(int dong, const QStringList& codes, const TraMa& traMa);

    bool suaDuoc(OLuoiChon o) const;
    QString chuDangGo(OLuoiChon o) const;

private:
    DocumentStore& store_;
    const WorksheetModel& model_;
};

}  // namespace velor::ui
