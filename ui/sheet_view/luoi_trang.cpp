#include "ui/sheet_view/luoi_trang.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "sheets/layout_sizes.h"
#include "sheets/margins.h"
#include "sheets/overlay_write.h"
#include "sheets/overlays.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/sheet_view/clipboard_text.h"
#include "ui/sheet_view/format_toolbar.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/merge_toggle.h"
#include "ui/sheet_view/pinned_rows.h"
#include "ui/sheet_view/qt_measure.h"
#include "ui/sheet_view/row_edits.h"

namespace velor::ui {
namespace {

constexpr int kRongSoDong = 44;

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const sheets::TextMeasure& screenMeasure()
{
    static const DoBangFont fonts;
    static const sheets::DoCoNho remembered(fonts);
    return remembered;
}

std::size_t toSize(int value)
{
    return static_cast<std::size_t>(std::max(0, value));
}

}  // namespace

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
    model_->datDau(handlers_.coDau);
    table_ = new BangLuoi(this);
    table_->setModel(model_);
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

    table_->onXoa = [this] { xoaChu(); };
    table_->onChep = [this] { chep(); };
    table_->onCat = [this] { cat(); };
    table_->onDan = [this] { dan(); };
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
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        focusChanged();
        const auto focused = oChon();
        if (handlers_.onChonDong && focused && focused->first < model_->soDongTrang()) {
            handlers_.onChonDong(focused->first);
        }
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { focusChanged(); });

    connect(rows, &QHeaderView::sectionResized, this, [this](int row, int, int) {
        if (!applying_) {
            draggedRow_ = row;
        }
    });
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
    rows->viewport()->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    columns->viewport()->installEventFilter(this);

    table_->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_->viewport(), &QWidget::customContextMenuRequested, this,
            &LuoiTrang::showCellMenu);
    connect(rows, &QWidget::customContextMenuRequested, this, &LuoiTrang::showRowMenu);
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
        layout_->insertWidget(layout_->indexOf(table_), dau_);
    }
}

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
    return {toSize(rows), toSize(columns)};
}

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
    applyGeometry();
    applying_ = false;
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
    focusChanged();
}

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
            if ((cell.gop > 0 || cell.gopDoc > 0) && !cell.biGop) {
                table_->setSpan(static_cast<int>(r), static_cast<int>(c), cell.gopDoc + 1,
                                cell.gop + 1);
            }
        }
    }
    QHeaderView* columns = table_->horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const std::size_t index = toSize(c);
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
    pinned_->ghim(
        header.empty() ? 0 : static_cast<int>(*std::max_element(header.begin(), header.end())) + 1);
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
    if (range.duoi == range.tren + toSize(top.gopDoc) &&
        range.phai == range.trai + toSize(top.gop) && !top.biGop) {
        return std::nullopt;
    }
    return range;
}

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
            return sheets::ghiNoiDung(doc, key, address, typed, base);
        },
        changeKey("noiDung") + ":" + std::to_string(row) + ":" + std::to_string(column));
}

std::vector<std::vector<std::string>> LuoiTrang::cellTexts(const Vung& range) const
{
    std::vector<std::vector<std::string>> texts;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        std::vector<std::string> row;
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            const sheets::O& cell = model_->o(r, c);
            row.push_back(model_->biChe(r, c) ? std::string() : cell.gt);
        }
        texts.push_back(std::move(row));
    }
    return texts;
}

void LuoiTrang::chep()
{
    if (!oChon()) {
        return;
    }
    const Vung range = vungHoacO();
    LastCopy copy;
    copy.text = ghepBangChu(cellTexts(range));
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        std::vector<sheets::DinhDang> row;
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            row.push_back(page_->phu.kieu(r, c));
        }
        copy.styles.push_back(std::move(row));
    }
    if (QClipboard* clipboard = QApplication::clipboard()) {
        clipboard->setText(qt(copy.text));
    }
    lastCopy_ = std::move(copy);
}

std::string LuoiTrang::chepCaBang() const
{
    const sheets::Trang& shown = page_->phu.hien;
    if (shown.soDong() == 0 || model_->soCotTrang() == 0) {
        return {};
    }
    return ghepBangChu(cellTexts(Vung{0, shown.soDong() - 1, 0, model_->soCotTrang() - 1}));
}

void LuoiTrang::cat()
{
    chep();
    xoaChu();
}

void LuoiTrang::xoaChu()
{
    if (!oChon()) {
        return;
    }
    const Vung range = vungHoacO();
    std::vector<std::string> inputs;
    std::vector<std::pair<std::string, std::string>> texts;  // address, base text
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            const sheets::O& cell = model_->o(r, c);
            if (!model_->gheDuoc(r, c) || !sheets::coNoiDung(cell)) {
                continue;
            }
            if (!cell.sua().empty()) {
                inputs.emplace_back(cell.sua());
            } else {
                texts.emplace_back(diaChi(r, c), baseText(r, c));
            }
        }
    }
    const auto run = [&] {
        if (!texts.empty()) {
            submit(
                [key = key_, texts](const json::Value& doc) {
                    json::Value result = doc;
                    for (const auto& [address, base] : texts) {
                        result = sheets::ghiNoiDung(result, key, address, "", base);
                    }
                    return result;
                },
                changeKey("noiDung") + ":" + std::to_string(range.tren) + ":" +
                    std::to_string(range.trai));
        }
        for (const std::string& edit : inputs) {
            if (handlers_.onSuaO) {
                handlers_.onSuaO(edit, "");
            }
        }
    };
    if (handlers_.motBuoc && !inputs.empty()) {
        handlers_.motBuoc(run);
    } else {
        run();
    }
}

void LuoiTrang::dan(bool onlyValues)
{
    QString text;
    if (const QClipboard* clipboard = QApplication::clipboard()) {
        text = clipboard->text();
    }
    if (text.isEmpty() && lastCopy_) {
        text = qt(lastCopy_->text);
    }
    danChu(text, onlyValues);
}

void LuoiTrang::danChu(const QString& text, bool onlyValues)
{
    if (!oChon()) {
        return;
    }
    const std::string raw = text.toStdString();
    const std::vector<std::vector<std::string>> values = tachBangChu(raw);
    if (values.empty()) {
        return;
    }
    const bool withStyles =
        !onlyValues && lastCopy_ && chuanHoaDong(raw) == chuanHoaDong(lastCopy_->text);
    const Vung selection = vungHoacO();
    const bool single = values.size() == 1 && values.front().size() == 1;
    std::size_t width = 0;
    for (const auto& row : values) {
        width = std::max(width, row.size());
    }
    const Vung target = single ? selection
                               : Vung{selection.tren, selection.tren + values.size() - 1,
                                      selection.trai, selection.trai + width - 1};
    std::vector<std::pair<std::string, std::string>> inputs;
    struct Write {
        std::string address;
        std::string text;
        std::string base;
    };
    std::vector<Write> writes;
    std::vector<std::pair<sheets::OChon, std::vector<sheets::GiaTriKieu>>> styles;
    const std::size_t rows = toSize(model_->rowCount());
    const std::size_t columns = toSize(model_->columnCount());
    for (std::size_t r = target.tren; r <= target.duoi && r < rows; ++r) {
        for (std::size_t c = target.trai; c <= target.phai && c < columns; ++c) {
            const std::size_t i = single ? 0 : r - target.tren;
            const std::size_t j = single ? 0 : c - target.trai;
            if (j >= values[i].size() || !model_->gheDuoc(r, c)) {
                continue;
            }
            const sheets::O& cell = model_->o(r, c);
            if (!cell.sua().empty()) {
                inputs.emplace_back(cell.sua(), values[i][j]);
            } else {
                writes.push_back({diaChi(r, c), values[i][j], baseText(r, c)});
            }
            if (withStyles && i < lastCopy_->styles.size() && j < lastCopy_->styles[i].size()) {
                const sheets::DinhDang& source = lastCopy_->styles[i][j];
                std::vector<sheets::GiaTriKieu> partial;
                for (std::size_t k = 0; k < sheets::kSoKhoaKieu; ++k) {
                    const auto key = static_cast<sheets::KhoaKieu>(k);
                    partial.push_back({key, std::string(source.get(key))});
                }
                const sheets::Trang& base = page_->phu.goc;
                const sheets::DinhDang built =
                    r < base.soDong() ? base.row(r).at(c).dd : sheets::DinhDang();
                styles.push_back({sheets::OChon{diaChi(r, c), built}, std::move(partial)});
            }
        }
    }
    const auto run = [&] {
        if (!writes.empty() || !styles.empty()) {
            submit(
                [key = key_, writes, styles](const json::Value& doc) {
                    json::Value result = doc;
                    for (const Write& write : writes) {
                        result =
                            sheets::ghiNoiDung(result, key, write.address, write.text, write.base);
                    }
                    for (const auto& [cell, partial] : styles) {
                        result = sheets::ghiDinhDang(result, key, std::span(&cell, 1), partial);
                    }
                    return result;
                },
                changeKey("dan") + ":" + std::to_string(QRandomGenerator::global()->generate()));
        }
        for (const auto& [edit, value] : inputs) {
            if (handlers_.onSuaO) {
                handlers_.onSuaO(edit, value);
            }
        }
    };
    if (handlers_.motBuoc) {
        handlers_.motBuoc(run);
    } else {
        run();
    }
}

void LuoiTrang::veChuGoc()
{
    const Vung range = vungHoacO();
    const sheets::LopPhu overlays = sheets::lopPhuCua(duAn_, key_);
    std::vector<std::string> addresses;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            if (overlays.noiDung.contains(diaChi(r, c))) {
                addresses.push_back(diaChi(r, c));
            }
        }
    }
    if (addresses.empty()) {
        return;
    }
    submit(
        [key = key_, addresses](const json::Value& doc) {
            json::Value result = doc;
            for (const std::string& address : addresses) {
                result = sheets::ghiMucTrang(result, "noiDungTrang", key, address, std::nullopt);
            }
            return result;
        },
        changeKey("noiDung") + ":" + std::to_string(range.tren) + ":" + std::to_string(range.trai));
}

void LuoiTrang::gopHoacBoGop()
{
    if (!oChon()) {
        return;
    }
    const Vung selection = vungHoacO();
    submit([key = key_, page = page_,
            selection](const json::Value& doc) { return doiGop(doc, key, page->phu, selection); },
           changeKey("gop"));
}

void LuoiTrang::apKieu(sheets::KhoaKieu key, const std::string& value)
{
    if (!oChon()) {
        return;
    }
    const Vung range = vungHoacO();
    std::vector<sheets::OChon> cells;
    const sheets::Trang& base = page_->phu.goc;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            cells.push_back(
                {diaChi(r, c), r < base.soDong() ? base.row(r).at(c).dd : sheets::DinhDang()});
        }
    }
    const std::vector<sheets::GiaTriKieu> partial{{key, value}};
    submit([sheet = key_, cells, partial](
               const json::Value& doc) { return sheets::ghiDinhDang(doc, sheet, cells, partial); },
           changeKey("dinhDang"));
}

void LuoiTrang::xoaDinhDang()
{
    const Vung range = vungHoacO();
    std::vector<std::string> addresses;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            addresses.push_back(diaChi(r, c));
        }
    }
    submit([key = key_,
            addresses](const json::Value& doc) { return sheets::xoaDinhDang(doc, key, addresses); },
           changeKey("dinhDang"));
}

bool LuoiTrang::canEditRows(std::size_t row) const
{
    if (!page_->phu.hien.chenDong) {
        return false;
    }
    const std::size_t end = page_->phu.dongKy.value_or(page_->phu.goc.soDong());
    return row < end;
}

std::vector<std::size_t> LuoiTrang::selectedRows() const
{
    std::vector<std::size_t> rows;
    if (!oChon()) {
        return rows;
    }
    const Vung range = vungHoacO();
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        rows.push_back(r);
    }
    return rows;
}

void LuoiTrang::chenDongTren()
{
    const auto focused = oChon();
    if (!focused || !canEditRows(focused->first)) {
        return;
    }
    submit([key = key_, built = built_.soDong(), row = focused->first](
               const json::Value& doc) { return chenDongTrong(doc, key, built, row); },
           changeKey("chenDong") + ":" + std::to_string(QRandomGenerator::global()->generate()));
}

void LuoiTrang::xoaDongChon()
{
    std::vector<std::size_t> rows = selectedRows();
    std::erase_if(rows, [this](std::size_t row) { return !canEditRows(row); });
    if (rows.empty()) {
        return;
    }
    std::sort(rows.rbegin(), rows.rend());
    submit(
        [key = key_, built = built_.soDong(), rows](const json::Value& doc) {
            json::Value result = doc;
            for (const std::size_t row : rows) {
                result = xoaDongTrang(result, key, built, row);
            }
            return result;
        },
        changeKey("xoaDong") + ":" + std::to_string(QRandomGenerator::global()->generate()));
}

void LuoiTrang::datCaoDong(const std::vector<std::size_t>& rows, std::optional<int> height)
{
    if (rows.empty()) {
        return;
    }
    const std::string key =
        rows.size() == 1
            ? changeKey("caoDong") + ":" + std::to_string(rows.front())
            : changeKey("caoDong") + ":" + std::to_string(QRandomGenerator::global()->generate());
    submit(
        [sheet = key_, rows, height](const json::Value& doc) {
            json::Value result = doc;
            for (const std::size_t row : rows) {
                result = sheets::ghiCaoDong(result, sheet, static_cast<int>(row) + 1,
                                            height ? std::optional<double>(*height) : std::nullopt);
            }
            return result;
        },
        key);
}

void LuoiTrang::datRongCot(std::size_t column, int width)
{
    if (column >= model_->soCotTrang()) {
        return;
    }
    submit(
        [sheet = key_, column, width](const json::Value& doc) {
            return sheets::ghiRongCot(doc, sheet, static_cast<int>(column) + 1, width);
        },
        changeKey("rongCot"));
}

void LuoiTrang::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (model_->rowCount() > 0 &&
        extras() != std::pair(toSize(model_->rowCount()) - model_->soDongTrang(),
                              toSize(model_->columnCount()) - model_->soCotTrang())) {
        rebuild();
    }
}

bool LuoiTrang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The small arrow at the right of a chooser cell opens it with one press.
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table_->indexAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && index.isValid() &&
            press->modifiers() == Qt::NoModifier) {
            const QRect rect = table_->visualRect(index);
            if (press->position().x() >= rect.right() - 18 &&
                !model_->o(toSize(index.row()), toSize(index.column())).bam().empty()) {
                chonO(toSize(index.row()), toSize(index.column()));
                activateChooser(toSize(index.row()), toSize(index.column()), false);
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == table_->verticalHeader()->viewport() && draggedRow_) {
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
