#pragma once

// The page-accurate preview: one page at a time on a white A4 landscape sheet, fitted into the
// frame or at a fixed zoom step, with page navigation and a line saying which page it is.

#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

#include "output/render_page.h"
#include "output/render_print_set.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace velor::ui {

class PrintPreview : public QWidget {
    Q_OBJECT

public:
    static constexpr double kZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    using Describe = std::function<QString(const output::TrangBo&)>;
    // The pages to flip through (their sheets kept alive here), starting at `start`.
    void showPages(std::vector<output::TrangBo> pages, std::vector<output::SheetInPtr> sheets,
                   std::size_t start, output::ViTriSo viTri, const output::LeGiay& le,
                   Describe describe);
    void showEmpty(const QString& text);

    std::size_t currentPage() const { return current_; }
    std::size_t pageCount() const { return pages_.size(); }
    const output::TrangBo* current() const;
    double zoom() const;
    bool fitting() const { return fit_; }
    QString description() const;

    void goTo(std::size_t page);
    void nextPage();
    void previousPage();
    void zoomIn();
    void zoomOut();
    void fitFrame();

signals:
    void pageChanged(std::size_t page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double fitZoom() const;
    void render();
    void updateControls();

    std::vector<output::TrangBo> pages_;
    std::vector<output::SheetInPtr> sheets_;
    std::size_t current_ = 0;
    output::ViTriSo viTri_ = output::ViTriSo::Khong;
    output::LeGiay le_;
    Describe describe_;
    bool fit_ = true;
    double zoom_ = 1.0;
    std::unique_ptr<output::VeTrang> drawer_;

    QToolButton* out_ = nullptr;
    QToolButton* in_ = nullptr;
    QToolButton* fitButton_ = nullptr;
    QLabel* zoomText_ = nullptr;
    QToolButton* previous_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QLabel* count_ = nullptr;
    QToolButton* next_ = nullptr;
    QLabel* description_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* paper_ = nullptr;
};

}  // namespace velor::ui
