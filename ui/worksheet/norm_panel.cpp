/*
 * Shows the norm of the selected task under the grid and turns what is typed there into document
 * changes. hien() keeps a copy of the inputs and rebuild() turns them into a summary plus either
 * the table or a message; while the panel is hidden the rebuild waits for showEvent(). Edits go
 * from the table and coefficient boxes to the store, whose change signal leads back to hien(). The
 * height runs on a separate path: the drag bar previews it, setPanelHeight() keeps and stores it,
 * and applyHeight() fits it to the room the parent has now.
 */
#include "ui/worksheet/norm_panel.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/document_store.h"
#include "ui/elided_label.h"
#include "ui/local_storage.h"
#include "ui/shown_document.h"
#include "ui/worksheet/norm_panel_coefficients.h"
#include "ui/worksheet/norm_panel_edits.h"
#include "ui/worksheet/norm_panel_rows.h"
#include "ui/worksheet/norm_panel_table.h"

namespace velor::ui {

namespace {

constexpr int kDragBarHeight = 7;

// The bar above the panel: dragging it changes the panel's height, a double click restores the
// default.
class DragBar : public QWidget {
public:
    explicit DragBar(NormPanel* panel) : QWidget(panel), panel_(panel)
    {
        setObjectName(QStringLiteral("keoKhungDinhMuc"));
        setAccessibleName(QStringLiteral("Kéo đổi chiều cao khung định mức"));
        setToolTip(QStringLiteral(
            "Kéo lên xuống để đổi chiều cao khung định mức, nháy đúp để về mặc định"));
        setCursor(Qt::SizeVerCursor);
        setFixedHeight(kDragBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        const int middle = width() / 2;
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // Two grip lines, 28 px wide and centred: in a bar 600 px wide they run from 286 to 314.
        // Rows 3 and 5 fit within the bar's 7 px.
        painter.drawLine(middle - 14, 3, middle + 14, 3);
        painter.drawLine(middle - 14, 5, middle + 14, 5);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        // Screen coordinates are needed because the bar itself moves as the panel's height
        // changes; a position relative to the bar would shift under the pointer.
        startY_ = event->globalPosition().toPoint().y();
        // The height on screen, which can be lower than panelHeight() when the parent is short of
        // room, so the drag starts without a jump.
        startHeight_ = panel_->height();
        dragging_ = true;
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!dragging_) {
            return;
        }
        // Screen y grows downwards, so pulling up makes the panel taller: from height 230 at y
        // 700, a pointer at 650 gives 230 - (650 - 700) = 280.
        panel_->previewHeight(startHeight_ - (event->globalPosition().toPoint().y() - startY_));
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!dragging_ || event->button() != Qt::LeftButton) {
            return;
        }
        dragging_ = false;
        const int moved = event->globalPosition().toPoint().y() - startY_;
        // A plain click stores nothing, so it does not turn a default height into a stored one.
        if (moved != 0) {
            panel_->setPanelHeight(startHeight_ - moved);
        }
        event->accept();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The release that ends a double click still arrives; with the drag switched off it cannot
        // store a height over the one just reset.
        dragging_ = false;
        panel_->resetHeight();
        event->accept();
    }

private:
    NormPanel* panel_;
    bool dragging_ = false;
    int startY_ = 0;
    int startHeight_ = 0;
};

}  // namespace

int defaultNormPanelHeight(int windowHeight)
{
    // A window of 799 px gives 150, one of 800 px gives 230.
    return windowHeight < 800 ? 150 : 230;
}

int normPanelHeight(int windowHeight)
{
    if (const std::optional<QString> stored =
            readStored(QString::fromLatin1(kNormPanelHeightKey))) {
        bool ok = false;
        const double value = stored->trimmed().toDouble(&ok);
        // Text that is not a number, a NaN and anything below the minimum fall back to the
        // default, and the upper bound keeps the conversion to int in range. A stored 229.6 is
        // rounded to 230; 79.9 is refused, as the test comes before the rounding.
        if (ok && value >= kNormPanelMinHeight && value < 100000) {
            return static_cast<int>(value + 0.5);
        }
    }
    return defaultNormPanelHeight(windowHeight);
}

NormPanel::NormPanel(DocumentStore& store, QWidget* parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("khungDinhMuc"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    dragBar_ = new DragBar(this);
    column->addWidget(dragBar_);

    auto* content = new QWidget(this);
    auto* inside = new QVBoxLayout(content);
    inside->setContentsMargins(10, 4, 10, 8);
    inside->setSpacing(6);
    auto* head = new QHBoxLayout();
    head->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Định mức"), content);
    title->setObjectName(QStringLiteral("tieuDeDinhMuc"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(title);
    auto* summary = new ElidedLabel(content);
    summary->setObjectName(QStringLiteral("tomTatDinhMuc"));
    summary_ = summary;
    head->addWidget(summary_, 1);
    auto* hide = new QPushButton(QStringLiteral("Ẩn"), content);
    hide->setObjectName(QStringLiteral("anDinhMuc"));
    hide->setToolTip(QStringLiteral("Ẩn khung định mức (F3)"));
    // Clicking the button leaves the keyboard focus where it was.
    hide->setFocusPolicy(Qt::NoFocus);
    hide->setStyleSheet(QStringLiteral("padding: 2px 12px;"));
    // The panel does not hide itself here; it passes the request on to whoever listens to
    // hideRequested().
    connect(hide, &QPushButton::clicked, this, &NormPanel::hideRequested);
    head->addWidget(hide);
    inside->addLayout(head);

    message_ = new QLabel(content);
    message_->setObjectName(QStringLiteral("thongBaoDinhMuc"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setForegroundRole(QPalette::PlaceholderText);
    inside->addWidget(message_, 1);

    normBody_ = new QWidget(content);
    auto* bodyRow = new QHBoxLayout(normBody_);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    table_ = new NormTable(normBody_);
    bodyRow->addWidget(table_, 1);
    // A low panel scrolls the coefficients rather than squeezing their boxes shut.
    auto* coefficientsArea = new QScrollArea(normBody_);
    coefficientsArea->setFrameShape(QFrame::NoFrame);
    coefficientsArea->setWidgetResizable(true);
    coefficientsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coefficientsArea->setFixedWidth(264);
    coefficients_ = new NormCoefficients(coefficientsArea);
    coefficientsArea->setWidget(coefficients_);
    bodyRow->addWidget(coefficientsArea);
    inside->addWidget(normBody_, 1);
    // The message and this body share the same place; rebuild() shows one and hides the other.
    normBody_->hide();
    column->addWidget(content, 1);

    connect(table_, &NormTable::consumptionTyped, this, &NormPanel::storeConsumption);
    connect(table_, &NormTable::announcedTyped, this, &NormPanel::storeAnnounced);
    connect(coefficients_, &NormCoefficients::typed, this, &NormPanel::storeCoefficient);
    // What the panel stores shows at once, whoever else follows the document; a document whose
    // work items take long to compute comes through the worksheet once the window computed it.
    connect(&store_, &DocumentStore::changed, this, [this] {
        // Below the limit the panel refreshes here with the task it already has. If the worksheet
        // then calls hien() with the same inputs, that call returns early and costs no second
        // rebuild.
        if (dongCanTinh(store_.hienTai(), traMa_) < kDongTinhNgay) {
            hien(traMa_, taskRowId_);
        }
    });
    if (parent != nullptr) {
        // The limit on the height depends on the parent's height, so its resizes are watched in
        // eventFilter().
        parent->installEventFilter(this);
    }
    height_ = normPanelHeight(windowHeight());
    applyHeight(height_);
    // Runs on the still empty inputs, so the panel has its content for no task from the start.
    // filled_ stays false, and the first hien() is therefore never taken for a repeat.
    rebuild();
}

void NormPanel::hien(const TraMa& traMa, const QString& taskRowId)
{
    const json::Value& duAn = store_.hienTai();
    const std::string hangMucId = store_.trangThai().hangMucId();
    // The work item comes from the store and not from the caller, so switching to another one
    // rebuilds even when the task arguments are equal.
    if (filled_ && duAn.sameAs(duAn_) && traMa.sameAs(traMa_) && hangMucId == hangMucId_ &&
        taskRowId == taskRowId_) {
        return;
    }
    duAn_ = duAn;
    traMa_ = traMa;
    hangMucId_ = hangMucId;
    taskRowId_ = taskRowId;
    filled_ = true;
    // A hidden panel catches up when it is shown again.
    stale_ = !isVisible();
    if (!stale_) {
        rebuild();
    }
}

void NormPanel::rebuild()
{
    const NoiDungDM content = noiDungDinhMuc(duAn_, traMa_, hangMucId_, taskRowId_.toStdString());
    // Edits are stored under this row and not under taskRowId_, since a selected measurement line
    // shows the norm of its task.
    shownRowId_ = QString::fromStdString(content.dongId);
    // The cast holds because the constructor puts an ElidedLabel in summary_; another kind of
    // label there would break it.
    static_cast<ElidedLabel*>(summary_)->setFullText(
        QString::fromStdString(tomTatDinhMuc(content)));
    const bool withNorm = content.trangThai == NoiDungDM::TrangThai::CoDinhMuc;
    message_->setVisible(!withNorm);
    normBody_->setVisible(withNorm);
    if (withNorm) {
        table_->fill(content.dong);
        coefficients_->setDocument(duAn_);
    } else {
        message_->setText(QString::fromStdString(content.thongBao));
        // Emptied as well as hidden, so no lines of the previous task stay behind in the table.
        table_->fill({});
    }
}

void NormPanel::storeConsumption(const QString& khoa, const QString& text)
{
    const std::string item = store_.trangThai().hangMucId();
    const std::string row = shownRowId_.toStdString();
    const std::string key = khoa.toStdString();
    const std::string typed = text.toStdString();
    // Tried on the present document first: no result means there is nothing to store, and the
    // store is left alone.
    const std::optional<SuaDinhMuc> change = suaHaoPhi(store_.hienTai(), item, row, key, typed);
    if (!change) {
        return;
    }
    store_.doi(
        [=](const json::Value& current) {
            // The edit is worked out again on the document the store hands in, so it does not
            // write back an older copy. The lambda holds its own copies of the texts and ids, and
            // returns the document unchanged if the edit no longer applies.
            const std::optional<SuaDinhMuc> again = suaHaoPhi(current, item, row, key, typed);
            return again ? again->duAn : current;
        },
        change->khoaGop);
}

void NormPanel::storeAnnounced(const QString& maVatTu, const QString& text)
{
    const std::string key = maVatTu.toStdString();
    const std::string typed = text.toStdString();
    // The second call is made just for its khoaGop, so an empty document is enough there; the
    // stored change comes from the lambda.
    store_.doi([=](const json::Value& current) { return suaGiaThongBao(current, key, typed).duAn; },
               suaGiaThongBao(json::Value(), key, typed).khoaGop);
}

void NormPanel::storeCoefficient(const QString& group, const QString& text)
{
    const std::string key = group.toStdString();
    const std::string typed = text.toStdString();
    store_.doi([=](const json::Value& current) { return suaHeSoDinhMuc(current, key, typed).duAn; },
               suaHeSoDinhMuc(json::Value(), key, typed).khoaGop);
}

int NormPanel::windowHeight() const
{
    return window()->height();
}

int NormPanel::maxHeight() const
{
    const QWidget* area = parentWidget();
    const int available = area != nullptr ? area->height() : windowHeight();
    // A parent 600 px high allows 450. One of 200 would allow 50, so the minimum of 80 takes over,
    // which also keeps the upper bound of std::clamp() from falling below the lower one.
    return std::max(kNormPanelMinHeight, available - kGridReserve);
}

void NormPanel::previewHeight(int height)
{
    // height_ stays as it was, so a preview is forgotten the next time the kept height is applied.
    applyHeight(height);
}

void NormPanel::applyHeight(int height)
{
    // Clamped again on each use because the parent may have shrunk: a kept height of 300 shows as
    // 200 in a parent of 350, and as 300 again once there is room.
    setFixedHeight(std::clamp(height, kNormPanelMinHeight, maxHeight()));
}

void NormPanel::setPanelHeight(int height)
{
    height_ = std::clamp(height, kNormPanelMinHeight, maxHeight());
    // Marks the height as decided, so a height set before the first show is not replaced in
    // showEvent().
    heightSettled_ = true;
    applyHeight(height_);
    writeStored(QString::fromLatin1(kNormPanelHeightKey), QString::number(height_));
}

void NormPanel::resetHeight()
{
    setPanelHeight(defaultNormPanelHeight(windowHeight()));
}

void NormPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!heightSettled_) {
        // The window has its real size only now; the default depends on it.
        height_ = normPanelHeight(windowHeight());
        heightSettled_ = true;
    }
    // Applied at each show, as the room may differ from when the height was last set.
    applyHeight(height_);
    if (stale_) {
        stale_ = false;
        rebuild();
    }
}

bool NormPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // Without a height of the user's own the default follows the window (lower than 800 px:
        // the smaller one), so a window made small keeps room for the grid.
        if (heightSettled_) {
            // Read again from the storage, so a stored height wins and the default is worked out
            // for the new window size. Before the first show this is skipped, as showEvent()
            // settles the height.
            height_ = normPanelHeight(windowHeight());
        }
        applyHeight(height_);
    }
    // The base returns false, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

}  // namespace velor::ui
