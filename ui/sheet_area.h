#pragma once

// The middle of the window: the selected sheet, a page saying that a sheet is still to come, or,
// when a sheet fails to draw, a page with the failure and "Thử lại".

#include <map>

#include <QString>
#include <QWidget>

#include "ui/sheet_view.h"

class QVBoxLayout;

namespace velor::ui {

class SheetArea : public QWidget {
    Q_OBJECT

public:
    explicit SheetArea(QWidget* parent = nullptr);

    // The sheets that have a view of their own; every other id shows the placeholder page.
    void setFactory(const QString& sheetId, SheetFactory factory);

    // Called after every change. A new sheet id or work item builds the page afresh (clearing a
    // failure); otherwise the shown sheet is given the new inputs.
    void show(const QString& sheetId, const SheetInputs& inputs);

    // What is shown, for the window's own checks.
    enum class Page { None, Sheet, Placeholder, Failure };
    Page page() const { return page_; }
    SheetView* view() const { return view_; }

private:
    void rebuild();
    void build();
    void feed();
    void showFailure(const QString& message);
    void setPage(QWidget* page, Page kind);

    std::map<QString, SheetFactory> factories_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* current_ = nullptr;
    SheetView* view_ = nullptr;
    Page page_ = Page::None;
    QString sheetId_;
    QString builtFor_;  // the work item the page was made for
    SheetInputs inputs_;
    bool built_ = false;
};

// "Không hiện được sheet " and the title.
QString failureHeading(const QString& title);

inline constexpr const char* kPlaceholderText = "Biểu mẫu này đang được làm, sẽ có trong bản sau.";

}  // namespace velor::ui
