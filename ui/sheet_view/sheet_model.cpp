/*
 * Presents a laid-out sheet page to Qt's table views, padded with blank rows and columns. `dat`
 * takes a shared, read-only page and works out from it the covered cells, the rows with bold text
 * and the model's size; the queries then answer from these and from the page. Edits are not stored
 * here: `setData` passes the text to a callback, and the shown text changes when a new page
 * arrives through `dat`. The badge and opacity callbacks are optional.
 */
#include "ui/sheet_view/sheet_model.h"

#include <algorithm>

#include "core/formula/cell_address.h"
#include "sheets/change_mark_texts.h"

namespace velor::ui {
namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One shared cell that outlives every call, so `o` can return a reference even where the page has
// no row.
const sheets::O& blank()
{
    static const sheets::O cell;
    return cell;
}

std::size_t toSize(int value)
{
    return static_cast<std::size_t>(std::max(0, value));
}

}  // namespace

// Starts with an empty page so that `page_` can be dereferenced before the first `dat`.
MoHinhTrang::MoHinhTrang(QObject* parent)
    : QAbstractTableModel(parent), page_(std::make_shared<TrangHien>())
{
}

void MoHinhTrang::dat(std::shared_ptr<const TrangHien> page, std::size_t extraRows,
                      std::size_t extraColumns)
{
    const sheets::Trang& shown = page->phu.hien;
    std::size_t pageColumns = shown.soCot();
    boldRows_.assign(shown.soDong(), false);
    covered_.clear();
    for (std::size_t r = 0; r < shown.soDong(); ++r) {
        const sheets::Dong& row = shown.row(r);
        pageColumns = std::max(pageColumns, row.o.size());
        for (std::size_t c = 0; c < row.o.size(); ++c) {
            const sheets::O& cell = row.o[c];
            if (cell.biGop) {
                covered_.insert(sheets::khoaO(r, c));
            }
            // `gop` counts the further columns a cell spans: a value of 2 in column 3 covers
            // columns 4 and 5. The cell itself stays uncovered and keeps its text.
            if (cell.gop > 0 && !cell.biGop) {
                for (std::size_t k = 1; k <= static_cast<std::size_t>(cell.gop); ++k) {
                    covered_.insert(sheets::khoaO(r, c + k));
                }
            }
        }
        // Stops at the first bold cell with content; bold formatting on an empty cell does not
        // count.
        for (std::size_t c = 0; c < row.o.size() && !boldRows_[r]; ++c) {
            boldRows_[r] = sheets::coNoiDung(row.o[c]) &&
                           page->phu.kieu(r, c).value(sheets::KhoaKieu::Dam) == "1";
        }
    }
    const std::size_t rows = shown.soDong() + extraRows;
    // Rows may hold more cells than the page has columns, and these must stay reachable. With 5
    // page columns and 3 extra the width is 8, but a row of 10 cells makes it 10.
    const std::size_t columns = std::max(pageColumns, shown.soCot() + extraColumns);
    // A reset makes views drop their selection and current cell, so it is kept for a change of
    // size. With the same size the views are merely told to read everything again.
    const bool resized = rows != rows_ || columns != columns_;
    if (resized) {
        beginResetModel();
    }
    page_ = std::move(page);
    // This is the page's own column count, not the local one widened by long rows. Cells past it
    // count as outside the page, and the page label sits in the first column after it.
    pageColumns_ = page_->phu.hien.soCot();
    rows_ = rows;
    columns_ = columns;
    if (resized) {
        endResetModel();
    } else if (rows_ > 0 && columns_ > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

const sheets::O& MoHinhTrang::o(std::size_t row, std::size_t column) const
{
    const sheets::Trang& shown = page_->phu.hien;
    return row < shown.soDong() ? shown.row(row).at(column) : blank();
}

bool MoHinhTrang::ngoaiTrang(std::size_t row, std::size_t column) const
{
    return row >= page_->phu.hien.soDong() || column >= pageColumns_;
}

bool MoHinhTrang::biChe(std::size_t row, std::size_t column) const
{
    return covered_.contains(sheets::khoaO(row, column));
}

// Refuses covered cells, choosers, and linked cells that have no edit target. A linked cell with a
// target is an input cell and stays open.
bool MoHinhTrang::gheDuoc(std::size_t row, std::size_t column) const
{
    const sheets::O& cell = o(row, column);
    if (biChe(row, column) || !cell.bam().empty() || (cell.lienKet && cell.sua().empty())) {
        return false;
    }
    // The page label shares its cell with nothing typed.
    return !(column == pageColumns_ && trangBatDau(row) > 0);
}

std::optional<SoDoi> MoHinhTrang::dauCua(std::size_t row, std::size_t column) const
{
    const sheets::O& cell = o(row, column);
    if (!badge_ || cell.dau().empty()) {
        return std::nullopt;
    }
    return badge_(cell.dau());
}

double MoHinhTrang::doDamDau(std::size_t row, std::size_t column) const
{
    return opacity_ ? opacity_(o(row, column).dau()) : 1.0;
}

// The map holds just the rows that start a printed page; 0 can mean "none" because callers test
// for a number above 0.
int MoHinhTrang::trangBatDau(std::size_t row) const
{
    const auto& starts = page_->boTri.soTrangTheoDong;
    const auto found = starts.find(row);
    return found != starts.end() ? found->second : 0;
}

bool MoHinhTrang::dongCoChuDam(std::size_t row) const
{
    return row < boldRows_.size() && boldRows_[row];
}

int MoHinhTrang::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_);
}

int MoHinhTrang::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_);
}

QVariant MoHinhTrang::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const std::size_t row = toSize(index.row());
    const std::size_t column = toSize(index.column());
    const sheets::O& cell = o(row, column);
    switch (role) {
    case Qt::DisplayRole:
        // The label takes the place of the cell's text in the first column beyond the page, for
        // example "Trang 2/5". `EditRole` still gives the plain text.
        if (column == pageColumns_ && trangBatDau(row) > 0) {
            return QStringLiteral("Trang %1/%2").arg(trangBatDau(row)).arg(page_->boTri.soTrang);
        }
        return qt(cell.gt);
    case Qt::EditRole:
        return qt(cell.gt);
    case Qt::ToolTipRole:
        return cell.phu && !cell.phu->goiY.empty() ? QVariant(qt(cell.phu->goiY)) : QVariant();
    case Qt::AccessibleDescriptionRole:
        if (const std::optional<SoDoi> badge = dauCua(row, column)) {
            return qt(sheets::chuDau(*badge));
        }
        return {};
    default:
        return {};
    }
}

// Returns true once the text is handed over, whatever the callback makes of it. Without a callback
// the edit is refused.
bool MoHinhTrang::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !confirm_) {
        return false;
    }
    confirm_(toSize(index.row()), toSize(index.column()), value.toString());
    return true;
}

Qt::ItemFlags MoHinhTrang::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && gheDuoc(toSize(index.row()), toSize(index.column()))) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant MoHinhTrang::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        // Columns get letters and rows get numbers from 1, to match the addresses used in
        // formulas.
        return orientation == Qt::Horizontal ? QVariant(qt(columnLetters(section)))
                                             : QVariant(section + 1);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace velor::ui
