#pragma once

// The table header rows of a sheet kept in sight while the rest scrolls: a second view of the
// same model, selection and painter laid over the top of the grid, following its columns and
// horizontal scrolling.

#include <QTableView>

namespace velor::ui {

class DongGhim : public QTableView {
    Q_OBJECT

public:
    explicit DongGhim(QTableView* grid);

    // Pins the first `rows` rows (none hides the view), copying their spans, the column widths
    // and the row heights from the grid.
    void ghim(int rows);
    int soDong() const { return rows_; }
    // The pinned rows never scroll; the grid's horizontal scrolling moves them sideways.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTableView* grid_;
    int rows_ = 0;
};

}  // namespace velor::ui
