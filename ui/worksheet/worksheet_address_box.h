#pragma once

// The box above the worksheet grid: the selected cell's address (or the block's first and last
// addresses joined by ":"), the column's name and the cell's content, the typed text with its
// references in A1 form, or a placeholder that says where a computed value comes from.

#include <QWidget>

class QLineEdit;

namespace velor::ui {

class ElidedLabel;

class WorksheetGrid;
class WorksheetModel;
class WorksheetEdits;

class WorksheetAddressBox : public QWidget {
    Q_OBJECT

public:
    explicit WorksheetAddressBox(QWidget* parent = nullptr);

    void hien(const WorksheetModel& model, const WorksheetGrid& grid, const WorksheetEdits& edits);

    QString diaChi() const;
    QString tenCot() const;
    QString noiDung() const;
    QString choTrong() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* address_ = nullptr;
    ElidedLabel* name_ = nullptr;
    QLineEdit* content_ = nullptr;
};

}  // namespace velor::ui
