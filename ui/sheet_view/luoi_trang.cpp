/*
 * Shows one sheet as an editable grid and turns user actions into document updates. hien stores
 * the sheet, its key and the project; rebuild then derives page_ from them, loads the model, sizes
 * the table and restores the selection. Edits do not change duAn_ here: submit hands the owner a
 * function from old document to new, and the grid shows the result once hien is called again.
 * Column and row drags, chooser presses and badge hovering are picked up in eventFilter, while
 * focusChanged keeps the toolbar, address and content boxes in step with the selection.
 */
#include "ui/sheet_view/luoi_trang.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/formula/cell_address.h"
#include "sheets/layout_sizes.h"
#include "sheets/margins.h"
#include "sheets/overlay_write.h"
#include "sheets/overlays.h"
#include "sheets/page_frame.h"
#include "sheets/signature_layout.h"
#include "sheets/signature_templates.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/sheet_view/change_badges.h"
#include "ui/sheet_view/clipboard_text.h"
#include "ui/sheet_view/format_toolbar.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/merge_toggle.h"
#include "ui/sheet_view/pinned_rows.h"
#include "ui/sheet_view/qt_measure.h"
#include "ui/sheet_view/signature_layer.h"
#include "ui/sheet_view/tooltip_delay.h"

namespace velor::ui {
namespace {

// Used both as the row header's fixed width and in extras, where it is taken off the width left
// for columns; the two must agree.
constexpr int kRongSoDong = 44;

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Function statics, so every grid shares one measure and text sizes already worked out. fonts
// comes first because remembered is built on it.
const sheets::TextMeasure& screenMeasure()
{
    static const DoBangFont fonts;
    static const sheets::DoCoNho remembered(fonts);
    return remembered;
}

// Negative values become 0, so Qt's -1 for "no row" would turn into the first row. Test an index
// for validity before converting it where that difference matters.
std::size_t toSize(int value)
{
    return static_cast<std::size_t>(std::max(0, value));
}

}  // namespace

// page_ starts as an empty page rather than null because focusChanged, called at the end of the
// constructor, already reads it.
LuoiTrang::LuoiTrang(XuLyLuoi handlers, QWidget* parent)
    : QWidget(parent), handlers_(std::move(handlers)), page_(std::make_shared<TrangHien>())
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);

    toolbar_ = new ThanhDinhDang(this);
    toolbar_->onKieu = [this](sheets::KhoaKieu key, const std::string& value) {
        apKieu(key, value);
    };
    toolbar_->onGop = [this] { gopHoacBoGop(); };
    toolbar_->onChenDong = [this] { chenDongTren(); };
    toolbar_->onXoaDong = [this] { xoaDongChon(); };
    toolbar_->onChenChuKy = [this](QWidget* button) {
        moMenuChuKy(button->mapToGlobal(QPoint(0, button->height())));
    };
    layout_->addWidget(toolbar_);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 0, 4, 0);
    address_ = new QLineEdit(bar);
    address_->setReadOnly(true);
    address_->setFixedWidth(110);
    address_->setToolTip(QStringLiteral("Địa chỉ ô (cột chữ, dòng số như Excel)"));
    content_ = new QLineEdit(bar);
    content_->setReadOnly(true);
    content_->setPlaceholderText(QStringLiteral("Nội dung ô đang chọn"));
    content_->setToolTip(QStringLiteral("Nội dung ô đang chọn"));
    barRow->addWidget(address_);
    barRow->addWidget(content_, 1);
    layout_->addWidget(bar);

    model_ = new MoHinhTrang(this);
    model_->datXacNhan([this](std::size_t row, std::size_t column, const QString& text) {
        xacNhanO(row, column, text);
    });
    table_ = new BangLuoi(this);
    setFocusProxy(table_);
    table_->setModel(model_);
    // Created before the datDau call below, whose callback goes through badges_, and after the
    // model and table it is given.
    badges_ = new DauDoi(table_, *model_, handlers_.dongHo, handlers_.daXemDau, this);
    model_->datDau(handlers_.timDau, [this](std::string_view dau) { return badges_->doDam(dau); });
    painter_ = new VeO(*model_, table_);
    table_->setItemDelegate(painter_);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setMouseTracking(true);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* rows = table_->verticalHeader();
    rows->setFixedWidth(kRongSoDong);
    rows->setMinimumSectionSize(sheets::kCoNhoNhat);
    rows->setDefaultSectionSize(sheets::kCaoDongCoSo);
    rows->setSectionResizeMode(QHeaderView::Interactive);
    rows->setToolTip(QStringLiteral("Kéo để đổi chiều cao dòng, nháy đúp để về tự động"));
    rows->setHighlightSections(true);
    QHeaderView* columns = table_->horizontalHeader();
    columns->setMinimumSectionSize(sheets::kCoNhoNhat);
    columns->setDefaultSectionSize(sheets::kRongCotNgoai);
    columns->setHighlightSections(true);
    layout_->addWidget(table_, 1);
    pinned_ = new DongGhim(table_);
    new GoiYCham(table_);
    new GoiYCham(pinned_);
    // Runs on each paint of the table, by which time the constructor has set signatures_. The
    // overlay is worked out once and shared, so the frame lines and the signature blocks are drawn
    // from the same geometry.
    table_->onVePhu = [this](QPainter& painter) {
        const PhuLuoi drawn = phuHien();
        vePhuLuoi(painter, drawn, table_->viewport()->devicePixelRatioF());
        signatures_->ve(painter, drawn);
    };

    table_->onXoa = [this] { xoaChu(); };
    table_->onChep = [this] { chep(); };
    table_->onCat = [this] { cat(); };
    table_->onDan = [this] { dan(); };
    // Returning false lets the table move the focus one row down, as Enter does on a cell that is
    // not a chooser.
    table_->onEnter = [this] {
        const auto focused = oChon();
        return focused && activateChooser(focused->first, focused->second, false);
    };
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        activateChooser(toSize(index.row()), toSize(index.column()), true);
    });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        activateChooser(toSize(index.row()), toSize(index.column()), false);
    });
    // Connected after setModel, since setting a model gives the view a new selection model and
    // would leave these connections on the old one. onChonDong hears about rows of the page, not
    // about the filler rows below it.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        focusChanged();
        const auto focused = oChon();
        if (handlers_.onChonDong && focused && focused->first < model_->soDongTrang()) {
            handlers_.onChonDong(focused->first);
        }
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { focusChanged(); });

    // Notes which row is being resized; the height is stored on mouse release, so a drag makes one
    // document change instead of one per mouse move. Sizes set by rebuild come through here too,
    // and applying_ keeps them from passing for a drag.
    connect(rows, &QHeaderView::sectionResized, this, [this](int row, int, int) {
        if (!applying_) {
            draggedRow_ = row;
        }
    });
    // The reset drops any resize noted during the double click, so the release that follows does
    // not store a fixed height over the automatic one. Filler rows below the page have no height
    // to store.
    connect(rows, &QHeaderView::sectionHandleDoubleClicked, this, [this](int row) {
        draggedRow_.reset();
        if (toSize(row) < model_->soDongTrang()) {
            datCaoDong({toSize(row)}, std::nullopt);
        }
    });
    connect(columns, &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (!applying_) {
            draggedColumn_ = column;
        }
    });
    QHeaderView* pinnedRows = pinned_->verticalHeader();
    pinnedRows->setToolTip(rows->toolTip());
    connect(pinnedRows, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int row) { datCaoDong({toSize(row)}, std::nullopt); });
    rows->viewport()->installEventFilter(this);
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    columns->viewport()->installEventFilter(this);
    pinnedRows->viewport()->installEventFilter(this);
    pinned_->viewport()->installEventFilter(this);
    // Installed last, so that a press on a signature block reaches it before the cells do.
    NoiKhoiKy links;
    links.hinh = [this] { return phuHien(); };
    links.boCuc = [this] { return overlaySource_.chuKy; };
    // sheet and layout are captured by value, so the update still writes to the sheet it was made
    // for if another one is shown before it runs.
    links.ghi = [this](const json::Value& layout, const std::string& what) {
        submit([sheet = key_,
                layout](const json::Value& doc) { return sheets::ghiBoCucKy(doc, sheet, layout); },
               changeKey("chuKy") + ":" + what);
    };
    // Saving a template reads the existing list and writes a new one, so it needs both handlers;
    // with either missing, luuMau stays unset.
    if (handlers_.mauChuKy && handlers_.ghiMauChuKy) {
        links.luuMau = [this](const QString& name) {
            handlers_.ghiMauChuKy(
                sheets::luuMau(handlers_.mauChuKy(), name.toStdString(), overlaySource_.chuKy));
        };
    }
    signatures_ = new LopKhoiKy(table_, std::move(links));

    // On the table, not its viewport: a scroll area takes its viewport's menu requests itself
    // (in viewport coordinates), so a policy on the viewport never hears a right click.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &LuoiTrang::showCellMenu);
    pinned_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pinned_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        showCellMenuAt(pinned_->indexAt(at), pinned_->viewport()->mapToGlobal(at));
    });
    connect(rows, &QWidget::customContextMenuRequested, this, &LuoiTrang::showRowMenu);
    pinnedRows->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pinnedRows, &QWidget::customContextMenuRequested, this,
            [this, pinnedRows](const QPoint& at) {
                // logicalIndexAt gives -1 below the last row. toSize would make that row 0, hence
                // the test before converting.
                if (const int row = pinnedRows->logicalIndexAt(at); row >= 0) {
                    showRowMenuAt(toSize(row), pinnedRows->mapToGlobal(at));
                }
            });
    connect(columns, &QWidget::customContextMenuRequested, this, &LuoiTrang::showColumnMenu);
    focusChanged();
}

LuoiTrang::~LuoiTrang() = default;

void LuoiTrang::hien(sheets::Trang trang, std::string khoa, json::Value duAn)
{
    built_ = std::move(trang);
    key_ = std::move(khoa);
    duAn_ = std::move(duAn);
    rebuild();
}

// The frame affects what is painted over the cells, not their sizes or texts, so a repaint is
// enough and rebuild is not needed.
void LuoiTrang::datKhungVien(json::Value frame)
{
    khungVien_ = std::move(frame);
    updateOverlaySource();
    table_->viewport()->update();
}

// Depends on the model's column count and on page_, so it has to run after both have been
// replaced; rebuild calls it right after model_->dat. The result is kept so that painting does not
// have to work out the signature layout again.
void LuoiTrang::updateOverlaySource()
{
    overlaySource_.soCot = model_->soCotTrang();
    overlaySource_.soDong = page_->phu.hien.soDong();
    overlaySource_.dongKy = page_->phu.dongKy;
    overlaySource_.khung = sheets::maKhungCua(khungVien_);
    overlaySource_.chuKy = sheets::khoiCuaBoCuc(
        sheets::boCucKy(sheets::lopPhuCua(duAn_, key_).chuKy, built_), page_->boTri.cot);
}

// Works on a copy, so whatever signatures_ applies to the blocks for display leaves the stored
// layout in overlaySource_ untouched.
PhuLuoi LuoiTrang::phuHien() const
{
    NguonPhu source = overlaySource_;
    if (signatures_ != nullptr) {
        source.chuKy = signatures_->apDangKeo(source.chuKy);
    }
    return tinhPhuLuoi(*table_, source);
}

// Takes ownership and deletes the previous widget first, so each call needs a fresh widget; null
// just removes the old one. Index 1 puts it between the toolbar and the address bar.
void LuoiTrang::datTuyChon(QWidget* options)
{
    delete options_;
    options_ = options;
    if (options_ != nullptr) {
        layout_->insertWidget(1, options_);
    }
}

void LuoiTrang::datDau(QWidget* content)
{
    delete dau_;
    dau_ = content;
    if (dau_ != nullptr) {
        // The table's index is looked up because it shifts by one when an options widget is
        // present.
        layout_->insertWidget(layout_->indexOf(table_), dau_);
    }
}

// Returns how many filler rows and columns to add after the page so the grid fills the view. The
// minimum of 800 by 400 covers a table that has not been laid out yet. For a table 1000 wide with
// page columns totalling 700, 1000 - 44 - 700 leaves 256 to fill, rounded up to whole columns plus
// one; a page much wider than the view gets none.
std::pair<std::size_t, std::size_t> LuoiTrang::extras() const
{
    const sheets::BoTriTrang& layout = page_->boTri;
    int tableWidth = 0;
    for (const int width : layout.cot) {
        tableWidth += width;
    }
    const int visibleWidth = std::max(table_->width(), 800);
    const int visibleHeight = std::max(table_->height(), 400);
    const double spare = static_cast<double>(visibleWidth - kRongSoDong - tableWidth);
    const int columns = std::max(0, static_cast<int>(std::ceil(spare / sheets::kRongCotNgoai)) + 1);
    const int rows = static_cast<int>(std::ceil(visibleHeight / double(sheets::kCaoDongCoSo)));
    // Hand texts typed beyond the page's columns stay in sight.
    const std::size_t pageColumns = page_->phu.hien.soCot();
    // reach counts columns from the left edge. With 6 page columns and a text at column index 8 it
    // becomes 9, asking for at least 3 extra columns if the cap of kCotVuotToiDa allows. Addresses
    // that do not parse are passed over.
    std::size_t reach = pageColumns;
    for (const auto& [address, text] : sheets::lopPhuCua(duAn_, key_).noiDung) {
        if (const std::optional<CellAddress> at = parseCellAddress(address)) {
            reach = std::max(reach, static_cast<std::size_t>(at->column) + 1);
        }
    }
    reach = std::min(reach, pageColumns + sheets::kCotVuotToiDa);
    return {toSize(rows), std::max(toSize(columns), reach - pageColumns)};
}

// The order matters: focus and range are read before the model changes, page_ is replaced before
// extras and updateOverlaySource read it, and the geometry is applied once the model has its new
// row and column counts.
void LuoiTrang::rebuild()
{
    const auto focused = oChon();
    const auto range = vung();
    auto shown = std::make_shared<TrangHien>();
    const sheets::LopPhu overlays = sheets::lopPhuCua(duAn_, key_);
    shown->phu = sheets::phuTrang(built_, overlays);
    sheets::TuyChonBoTri options;
    options.in = false;
    shown->boTri = sheets::boTriTrang(shown->phu, sheets::leCua(duAn_), screenMeasure(), options);
    page_ = shown;
    const auto [extraRows, extraColumns] = extras();
    applying_ = true;
    model_->dat(page_, extraRows, extraColumns);
    updateOverlaySource();
    applyGeometry();
    applying_ = false;
    // The range comes back only if it still fits the new grid. chonVung puts the focus on its
    // first cell, so the old focus is then set with NoUpdate, which moves it without collapsing
    // the range. If the range no longer fits, or there was none, the focused cell alone is tried.
    // Restoring can emit currentChanged and so call onChonDong.
    if (range && static_cast<int>(range->duoi) < model_->rowCount() &&
        static_cast<int>(range->phai) < model_->columnCount()) {
        chonVung(*range);
        if (focused) {
            table_->selectionModel()->setCurrentIndex(
                model_->index(static_cast<int>(focused->first), static_cast<int>(focused->second)),
                QItemSelectionModel::NoUpdate);
        }
    } else if (focused && static_cast<int>(focused->first) < model_->rowCount() &&
               static_cast<int>(focused->second) < model_->columnCount()) {
        chonO(focused->first, focused->second);
    }
    // Called directly because the selection may come back unchanged and send no signal, although
    // the cell's text or style is new.
    focusChanged();
    badges_->capNhat();
    // A block removed by an undo takes its toolbar with it; a moved one takes it along.
    if (signatures_ != nullptr) {
        signatures_->datChoThanh();
    }
}

// Brings spans, sizes and pinned rows in line with page_. It expects the model to be loaded
// already and applying_ to be set, or its resizes would be noted as drags. Painting is held back
// until the end so that half-applied sizes do not show.
void LuoiTrang::applyGeometry()
{
    const sheets::Trang& shown = page_->phu.hien;
    const sheets::BoTriTrang& layout = page_->boTri;
    table_->setUpdatesEnabled(false);
    table_->clearSpans();
    for (std::size_t r = 0; r < shown.soDong(); ++r) {
        const sheets::Dong& row = shown.row(r);
        for (std::size_t c = 0; c < row.o.size(); ++c) {
            const sheets::O& cell = row.o[c];
            // gop and gopDoc count the further columns and rows a cell takes in, hence the + 1:
            // gop 2 with gopDoc 0 spans one row and three columns. Cells marked biGop start no
            // span. Old spans were cleared above, so a merge that has gone leaves nothing behind.
            if ((cell.gop > 0 || cell.gopDoc > 0) && !cell.biGop) {
                table_->setSpan(static_cast<int>(r), static_cast<int>(c), cell.gopDoc + 1,
                                cell.gop + 1);
            }
        }
    }
    QHeaderView* columns = table_->horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const std::size_t index = toSize(c);
        // Filler columns lie past the end of layout.cot and get the standard width; rows below do
        // the same with layout.cao. Sections already at the right size are skipped, which saves
        // needless resize signals.
        const int width = index < layout.cot.size() ? layout.cot[index] : sheets::kRongCotNgoai;
        if (columns->sectionSize(c) != width) {
            columns->resizeSection(c, width);
        }
    }
    QHeaderView* rows = table_->verticalHeader();
    for (int r = 0; r < model_->rowCount(); ++r) {
        const std::size_t index = toSize(r);
        const int height = index < layout.cao.size() ? layout.cao[index] : sheets::kCaoDongCoSo;
        if (rows->sectionSize(r) != height) {
            rows->resizeSection(r, height);
        }
    }
    // The rows through the table header stay in sight; a page without table cells pins none.
    const std::vector<std::size_t>& header = layout.dauBang;
    // Pins everything from the top down to the last header row: header rows 3 and 4 pin five rows,
    // 0 to 4. The table is then told the count pinned_ reports, so ranges stop where the pinned
    // part really ends.
    pinned_->ghim(
        header.empty() ? 0 : static_cast<int>(*std::max_element(header.begin(), header.end())) + 1);
    table_->datSoDongGhim(pinned_->soDong());
    table_->setUpdatesEnabled(true);
}

std::optional<std::pair<std::size_t, std::size_t>> LuoiTrang::oChon() const
{
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) {
        return std::nullopt;
    }
    return std::pair(toSize(current.row()), toSize(current.column()));
}

// Returns the smallest rectangle around the selection, or nothing when it amounts to a single
// cell. Callers can therefore take a value to mean several cells, and use vungHoacO when one cell
// will do as well.
std::optional<Vung> LuoiTrang::vung() const
{
    const QItemSelection selection = table_->selectionModel()->selection();
    if (selection.isEmpty()) {
        return std::nullopt;
    }
    Vung range{toSize(selection.front().top()), toSize(selection.front().bottom()),
               toSize(selection.front().left()), toSize(selection.front().right())};
    for (const QItemSelectionRange& part : selection) {
        range.tren = std::min(range.tren, toSize(part.top()));
        range.duoi = std::max(range.duoi, toSize(part.bottom()));
        range.trai = std::min(range.trai, toSize(part.left()));
        range.phai = std::max(range.phai, toSize(part.right()));
    }
    if (range.motO()) {
        return std::nullopt;
    }
    // A merged cell selected on its own is still a single cell.
    const sheets::O& top = model_->o(range.tren, range.trai);
    // For instance, a cell at row 4, column 1 with gopDoc 1 and gop 2 covers rows 4 to 5 and
    // columns 1 to 3; a selection of exactly that area counts as one cell.
    if (range.duoi == range.tren + toSize(top.gopDoc) &&
        range.phai == range.trai + toSize(top.gop) && !top.biGop) {
        return std::nullopt;
    }
    return range;
}

// With nothing focused this falls back to the first cell, so a caller that must not act without a
// focus has to ask oChon first.
Vung LuoiTrang::vungHoacO() const
{
    if (const auto range = vung()) {
        return *range;
    }
    const auto focused = oChon().value_or(std::pair<std::size_t, std::size_t>{0, 0});
    return Vung{focused.first, focused.first, focused.second, focused.second};
}

void LuoiTrang::chonO(std::size_t row, std::size_t column)
{
    table_->setCurrentIndex(model_->index(static_cast<int>(row), static_cast<int>(column)));
}

void LuoiTrang::chonVung(const Vung& range)
{
    const QModelIndex first =
        model_->index(static_cast<int>(range.tren), static_cast<int>(range.trai));
    const QModelIndex last =
        model_->index(static_cast<int>(range.duoi), static_cast<int>(range.phai));
    // NoUpdate moves the focus without touching the selection; the rectangle is then selected in
    // one step, replacing what was selected before.
    table_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    table_->selectionModel()->select(QItemSelection(first, last),
                                     QItemSelectionModel::ClearAndSelect);
}

QString LuoiTrang::diaChiHien() const
{
    return address_->text();
}

QString LuoiTrang::noiDungHien() const
{
    return content_->text();
}

void LuoiTrang::focusChanged()
{
    const auto focused = oChon();
    // Without keyboard focus in the table the badges are told that no cell is chosen. This is why
    // eventFilter also calls focusChanged on FocusIn and FocusOut.
    badges_->chon(table_->hasFocus() ? focused : std::nullopt);
    TrangThaiThanh state;
    state.chenDong = page_->phu.hien.chenDong;
    if (!focused) {
        address_->clear();
        content_->clear();
        toolbar_->capNhat(state);
        return;
    }
    const auto range = vung();
    address_->setText(qt(range ? vungSangChu(*range) : diaChi(focused->first, focused->second)));
    content_->setText(qt(model_->o(focused->first, focused->second).gt));
    state.coO = true;
    state.coVung = range.has_value();
    const sheets::LopPhu overlays = sheets::lopPhuCua(duAn_, key_);
    state.trongGop =
        gopChua(cacGop(page_->phu, overlays), focused->first, focused->second) != nullptr;
    state.suaDong = canEditRows(focused->first);
    state.kieu = page_->phu.kieu(focused->first, focused->second);
    toolbar_->capNhat(state);
}

// Returns true when the cell was handed to onBamO. single marks a plain click, which opens just
// the cells whose bamMot holds; a double click, Enter or a press on the arrow passes false and
// opens any cell with a non-empty bam. The rectangle is given in screen coordinates so that a
// popup can be placed against the cell.
bool LuoiTrang::activateChooser(std::size_t row, std::size_t column, bool single)
{
    const sheets::O& cell = model_->o(row, column);
    if (cell.bam().empty() || (single && !cell.bamMot()) || !handlers_.onBamO) {
        return false;
    }
    const QRect local =
        table_->visualRect(model_->index(static_cast<int>(row), static_cast<int>(column)));
    const QRect screen(table_->viewport()->mapToGlobal(local.topLeft()), local.size());
    handlers_.onBamO(std::string(cell.bam()), screen);
    return true;
}

// The update receives the document as its argument and should work from that and its own captured
// values, not from members that may have changed by the time it runs. Without a handler the change
// is dropped.
void LuoiTrang::submit(std::function<json::Value(const json::Value&)> update, std::string key)
{
    if (handlers_.onDoiDuAn) {
        handlers_.onDoiDuAn(std::move(update), std::move(key));
    }
}

std::string LuoiTrang::changeKey(std::string_view kind) const
{
    return std::string(kind) + ":" + key_;
}

// Reads goc, not the hien page the grid is sized from, so ghiNoiDung gets the underlying text to
// set beside the typed one. Rows past the end of goc count as empty.
std::string LuoiTrang::baseText(std::size_t row, std::size_t column) const
{
    const sheets::Trang& base = page_->phu.goc;
    return row < base.soDong() ? base.row(row).at(column).gt : std::string();
}

void LuoiTrang::xacNhanO(std::size_t row, std::size_t column, const QString& text)
{
    if (!model_->gheDuoc(row, column)) {
        return;
    }
    const std::string typed = text.trimmed().toStdString();
    const sheets::O& cell = model_->o(row, column);
    // A cell with a sua target sends its text there and stops, even with no handler set, so the
    // text is not also written as an overlay on the sheet. Other cells go through ghiNoiDung.
    if (!cell.sua().empty()) {
        if (handlers_.onSuaO) {
            handlers_.onSuaO(std::string(cell.sua()), typed);
        }
        return;
    }
    const std::string address = diaChi(row, column);
    const std::string base = baseText(row, column);
    submit(
        [key = key_, address, typed, base](const json::Value& doc) {
            // For key_ "abc", row 3 and column 2 the change key is "noiDung:abc:3:2", so each
            // cell's edits have a key of their own.
            return sheets::ghiNoiDung(doc, key, address, typed, base);
        },
        changeKey("noiDung") + ":" + std::to_string(row) + ":" + std::to_string(column));
}

void LuoiTrang::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rebuilds only when the new size calls for a different number of filler rows or columns; most
    // steps of a window resize change neither and skip the work.
    if (model_->rowCount() > 0 &&
        extras() != std::pair(toSize(model_->rowCount()) - model_->soDongTrang(),
                              toSize(model_->columnCount()) - model_->soCotTrang())) {
        rebuild();
    }
}

// Watches the table, both viewports and the headers. Returning true swallows an event; apart from
// the two presses handled below, events go on to the widget as usual.
bool LuoiTrang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        focusChanged();
    }
    if (watched == table_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            badges_->diQua(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::Leave) {
            badges_->roiBang();
        }
    }
    if (event->type() == QEvent::MouseMove &&
        (watched == table_->viewport() || watched == pinned_->viewport())) {
        // Chooser cells answer a click: they show the pointing hand.
        auto* area = static_cast<QWidget*>(watched);
        const QTableView* view = watched == table_->viewport()
                                     ? static_cast<const QTableView*>(table_)
                                     : static_cast<const QTableView*>(pinned_);
        const QModelIndex index =
            view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const bool chooser = index.isValid() &&
                             !model_->o(toSize(index.row()), toSize(index.column())).bam().empty();
        // The cursor is touched only when it has to change, not on every mouse move.
        if (chooser != (area->cursor().shape() == Qt::PointingHandCursor)) {
            if (chooser) {
                area->setCursor(Qt::PointingHandCursor);
            } else {
                area->unsetCursor();
            }
        }
    }
    if (event->type() == QEvent::MouseButtonPress &&
        watched == pinned_->verticalHeader()->viewport()) {
        // A pinned row is never a range: its number focuses its first cell.
        const auto* press = static_cast<QMouseEvent*>(event);
        const QHeaderView* numbers = pinned_->verticalHeader();
        const int row = numbers->logicalIndexAt(press->position().toPoint());
        // A split cursor means the press is on a row boundary; it passes through so the header can
        // start a resize. Other left presses are swallowed, which keeps the header from selecting
        // the whole row.
        if (press->button() == Qt::LeftButton && row >= 0 &&
            numbers->cursor().shape() != Qt::SplitVCursor) {
            chonO(toSize(row), 0);
            return true;
        }
    }
    if (watched == table_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The small arrow at the right of a chooser cell opens it with one press.
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table_->indexAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && index.isValid() &&
            press->modifiers() == Qt::NoModifier) {
            const QRect rect = table_->visualRect(index);
            // For a cell starting at x 100 and 60 wide, right() is 159, so presses from 141 on
            // count as the arrow. Requiring no modifiers leaves Shift+click free to extend a
            // range.
            if (press->position().x() >= rect.right() - 18 &&
                !model_->o(toSize(index.row()), toSize(index.column())).bam().empty()) {
                chonO(toSize(index.row()), toSize(index.column()));
                activateChooser(toSize(index.row()), toSize(index.column()), false);
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if ((watched == table_->verticalHeader()->viewport() ||
             watched == pinned_->verticalHeader()->viewport()) &&
            draggedRow_) {
            // The noted row is cleared before datCaoDong, so a rebuild it sets off finds no drag
            // pending. Both row headers share draggedRow_, and the height is read from the table's
            // own header in either case.
            const int row = *std::exchange(draggedRow_, std::nullopt);
            if (toSize(row) < model_->soDongTrang()) {
                datCaoDong({toSize(row)}, table_->verticalHeader()->sectionSize(row));
            }
        } else if (watched == table_->horizontalHeader()->viewport() && draggedColumn_) {
            const int column = *std::exchange(draggedColumn_, std::nullopt);
            datRongCot(toSize(column), table_->horizontalHeader()->sectionSize(column));
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velor::ui
