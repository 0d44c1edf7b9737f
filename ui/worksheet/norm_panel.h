#pragma once

// The norm panel under the worksheet grid: the consumption of the selected task with its prices,
// where the estimator overrides consumption, types announced prices and the project-wide norm
// coefficients. Its height is remembered on the machine.

#include <string>

#include <QString>
#include <QWidget>

#include "core/document/json.h"
#include "core/worksheet/tra_ma.h"

class QLabel;
class QPushButton;

namespace velor::ui {

class DocumentStore;
class NormCoefficients;
class NormTable;

inline constexpr const char* kNormPanelHeightKey = "dutoan.caoKhungDinhMuc";
inline constexpr int kNormPanelMinHeight = 80;
// The room the grid keeps above the panel.
inline constexpr int kGridReserve = 150;

// 230 px, or 150 px in a window lower than 800 px.
int defaultNormPanelHeight(int windowHeight);
// The stored height when it is a number of at least 80 px, else the default.
int normPanelHeight(int windowHeight);

class NormPanel : public QWidget {
    Q_OBJECT

public:
    NormPanel(DocumentStore& store, QWidget* parent);

    // The task of the selected row (empty: none) of the project state's selected work item,
    // after every change.
    void hien(const TraMa& traMa, const QString& taskRowId);

    // Sets the panel's height (drag bar included), kept between 80 px and the available height
    // minus 150 px, and stores it.
    void setPanelHeight(int height);
    int panelHeight() const { return height_; }
    // Back to the default height.
    void resetHeight();
    // Shows a height while the drag bar moves, kept within the same limits, without storing it.
    void previewHeight(int height);

    NormTable* table() const { return table_; }
    NormCoefficients* coefficients() const { return coefficients_; }
    QWidget* dragBar() const { return dragBar_; }

signals:
    void hideRequested();  // "Ẩn"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int maxHeight() const;
    int windowHeight() const;
    void applyHeight(int height);
    void rebuild();
    void storeConsumption(const QString& khoa, const QString& text);
    void storeAnnounced(const QString& maVatTu, const QString& text);
    void storeCoefficient(const QString& group, const QString& text);

    DocumentStore& store_;
    QWidget* dragBar_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* normBody_ = nullptr;
    NormTable* table_ = nullptr;
    NormCoefficients* coefficients_ = nullptr;
    int height_ = 0;
    bool heightSettled_ = false;

    // What the shown lines were made from, to know when they are still the same (the edits
    // act on the project state's work item, never on these).
    json::Value duAn_;
    std::string hangMucId_;
    TraMa traMa_;
    QString taskRowId_;
    QString shownRowId_;  // the task row shown (a measurement line shows its task)
    bool filled_ = false;
    bool stale_ = false;  // the shown task is older than the last hien()
};

}  // namespace velor::ui
