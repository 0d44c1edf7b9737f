/*
 * Holds the results and ticks of the code lookup as a table model. batDau() takes the library for
 * one opening and clears the ticks, tra() rebuilds the result list, and data() reads through
 * pointers into the library's entries, which must therefore stay in place while they are shown.
 * Ticks are kept as codes rather than row numbers, so they survive each new search.
 */
#include "ui/worksheet/tra_ma_popup_model.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>

#include "core/norms/thu_vien.h"

namespace velor::ui {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

// Looks for two whitespace characters side by side, anywhere in the text: "a  b" and a lone double
// blank count, " a b " does not. Starting at 1 makes empty and one-character queries false.
bool coHaiKhoangTrang(const QString& query)
{
    for (qsizetype i = 1; i < query.size(); ++i) {
        if (query[i].isSpace() && query[i - 1].isSpace()) {
            return true;
        }
    }
    return false;
}

bool giongMa(const QString& query)
{
    const QString q = query.trimmed();
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    // Two ASCII letters, a dot and a digit, with anything after them: "AF.1" passes, "AF1" and
    // "A.12" do not. The size test comes first so that the indexes after it are in range.
    return q.size() >= 4 && letter(q[0]) && letter(q[1]) && q[2] == QLatin1Char('.') &&
           q[3] >= QLatin1Char('0') && q[3] <= QLatin1Char('9');
}

TraMaModel::TraMaModel(QObject* parent) : QAbstractTableModel(parent) {}

TraMaModel::~TraMaModel() = default;

void TraMaModel::batDau(const ThuVien* thuVien,
                        std::shared_ptr<const std::set<std::string>> maDaDung)
{
    beginResetModel();
    // A library that is not loaded yet is treated as none, so searches come back empty and
    // chuDem() shows the loading text.
    thuVien_ = thuVien != nullptr && thuVien->daTai() ? thuVien : nullptr;
    ketQua_.clear();
    daChon_.clear();
    uuTien_.clear();
    // Marked once per opening so that a keystroke only reads the marks.
    if (thuVien_ != nullptr && maDaDung && !maDaDung->empty()) {
        const std::span<const DinhMuc> ds = thuVien_->ds();
        // One mark for each library entry, at the same position. An empty vector means no
        // preference, which is why users of the marks test empty() first.
        uuTien_.assign(ds.size(), 0);
        for (const std::string& ma : *maDaDung) {
            if (const DinhMuc* entry = thuVien_->layMa(ma)) {
                // The distance from the start of ds() is the entry's position, so the entry must
                // lie inside that span. Used codes that the library does not know are skipped.
                uuTien_[static_cast<std::size_t>(entry - ds.data())] = 1;
            }
        }
    }
    endResetModel();
    // Sent after the reset, when listeners already see the empty tick list.
    emit daChonDoi();
}

// Needs a library, which tra() checks before calling. The numbers returned are positions in ds().
std::vector<std::uint32_t> TraMaModel::timTrongChiMuc(const QString& query, bool chinhXac,
                                                      std::size_t gioiHan) const
{
    TuyChonTim options;
    options.gioiHan = gioiHan;
    options.chinhXac = chinhXac;
    if (!uuTien_.empty()) {
        options.uuTien = [this](std::uint32_t item) { return uuTien_[item] != 0; };
    }
    return thuVien_->chiMuc().tim(query.toStdString(), options);
}

void TraMaModel::tra(const QString& query, bool chinhXac, bool chiXemDaChon)
{
    beginResetModel();
    ketQua_.clear();
    // Two blanks in a row mean a sub-heading and not a search, so the list stays empty.
    if (thuVien_ != nullptr && !coHaiKhoangTrang(query)) {
        const std::span<const DinhMuc> ds = thuVien_->ds();
        // With nothing typed there is nothing to search for; the ticked codes are listed in the
        // order they were ticked.
        if (chiXemDaChon && query.trimmed().isEmpty()) {
            for (const QString& ma : std::as_const(daChon_)) {
                if (const DinhMuc* entry = thuVien_->layMa(ma.toStdString())) {
                    ketQua_.push_back(entry);
                }
            }
        } else if (chiXemDaChon) {
            // Every match is looked at, so that a ticked code beyond the first results still shows.
            for (const std::uint32_t item : timTrongChiMuc(query, chinhXac, ds.size())) {
                if (daChonMa(text(ds[item].ma))) {
                    ketQua_.push_back(&ds[item]);
                }
            }
        } else {
            // Outside the ticked-only view the search itself is limited, and its order is kept.
            const std::vector<std::uint32_t> items = timTrongChiMuc(query, chinhXac, kGioiHan);
            ketQua_.reserve(items.size());
            for (const std::uint32_t item : items) {
                ketQua_.push_back(&ds[item]);
            }
        }
    }
    endResetModel();
}

const DinhMuc* TraMaModel::ketQua(int row) const
{
    // Rows outside the list, such as -1 from an invalid index, give null; maCua(), doiChon() and
    // data() rely on this.
    return row >= 0 && row < soKetQua() ? ketQua_[static_cast<std::size_t>(row)] : nullptr;
}

QString TraMaModel::maCua(int row) const
{
    const DinhMuc* entry = ketQua(row);
    return entry != nullptr ? text(entry->ma) : QString();
}

void TraMaModel::doiChon(int row)
{
    const QString ma = maCua(row);
    if (ma.isEmpty()) {
        return;
    }
    // removeOne() reports whether the code was there, so one call serves both directions. New
    // ticks go to the end: ticking A, B, then A twice more leaves B, A, which is also the order of
    // insertion.
    if (!daChon_.removeOne(ma)) {
        daChon_.append(ma);
    }
    // The row is reported before daChonDoi, because the panel may answer that signal with a new
    // search that changes the rows.
    emit dataChanged(index(row, 0), index(row, SoCot - 1));
    emit daChonDoi();
}

QString TraMaModel::chuDem() const
{
    if (thuVien_ == nullptr) {
        return QStringLiteral("Đang tải định mức…");
    }
    const std::size_t n = ketQua_.size();
    // The plus tells that the list reached the limit, so there may be more matches than the number
    // says.
    return QString::number(n) + (n >= kGioiHan ? QStringLiteral("+") : QString()) +
           QStringLiteral(" kết quả · ") + text(thuVien_->bo());
}

int TraMaModel::rowCount(const QModelIndex& parent) const
{
    // The entries have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : soKetQua();
}

int TraMaModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SoCot;
}

QVariant TraMaModel::data(const QModelIndex& index, int role) const
{
    const DinhMuc* entry = ketQua(index.row());
    if (entry == nullptr) {
        return {};
    }
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Ma:
            return text(entry->ma);
        case Ten:
            return text(entry->ten);
        case DonVi:
            return text(entry->donVi);
        case PhuLuc:
            return text(entry->phuLuc);
        default:
            return {};
        }
    case Qt::CheckStateRole:
        if (column == Chon) {
            // Looked up by code each time, so a row found again by another query shows its tick.
            return daChonMa(text(entry->ma)) ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    case Qt::ToolTipRole:
        // The name is repeated as a tooltip for when the column is too narrow to show it whole.
        if (column == Ten) {
            return text(entry->ten);
        }
        // The empty test guards the index: without used codes there are no marks to read.
        if (column == Ma && !uuTien_.empty() &&
            uuTien_[static_cast<std::size_t>(entry - thuVien_->ds().data())] != 0) {
            return QStringLiteral("Mã đã dùng trong công trình");
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == Ma || column == Ten ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::FontRole:
        if (column == Ma) {
            // Starts from the application's font, so the bold code keeps its family and size.
            QFont font = QGuiApplication::font();
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant TraMaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no header text of their own.
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case Chon:
            return QStringLiteral("Chọn");
        case Ma:
            return QStringLiteral("Mã");
        case Ten:
            return QStringLiteral("Tên công tác");
        case DonVi:
            return QStringLiteral("Đơn vị");
        case PhuLuc:
            return QStringLiteral("Phụ lục");
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        // Uses the same rule as the cells, so each title lines up with its column.
        return section == Ma || section == Ten ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                               : QVariant(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    return {};
}

// Leaving out ItemIsUserCheckable does not hide the boxes: Qt's standard delegate draws them from
// CheckStateRole and merely does not toggle them.
Qt::ItemFlags TraMaModel::flags(const QModelIndex& index) const
{
    // Ticks change through the panel (click on the box column, Space), never by the view alone.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace velor::ui
