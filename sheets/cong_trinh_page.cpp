/*
 * Builds the printed page of one work item: four title rows, two rows of column names, the visible
 * work item rows and a total row, then merges and sum formulas. The builder appends rows from top
 * to bottom, so the order of the calls in dungTrangCongTrinh is the order on paper. While rows are
 * added, their page positions and the heights set by hand are recorded; the merges and
 * lopPhuCongTrinh depend on these records. Columns come from the grid's view state, so hiding or
 * moving one on screen changes the page too.
 */
#include "sheets/cong_trinh_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "core/formula/cell_address.h"
#include "core/worksheet/numbering.h"
#include "sheets/cong_trinh_internal.h"
#include "sheets/reference.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace cong_trinh {
namespace {

const json::Array& rowsOf(const json::Value& hangMuc)
{
    static const json::Array none;
    const json::Array* rows = hangMuc.get("dong").asArray();
    return rows != nullptr ? *rows : none;
}

std::vector<int> widthsOf(const std::vector<CotHien>& columns)
{
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const CotHien& column : columns) {
        widths.push_back(column.rong);
    }
    return widths;
}

}  // namespace

Kieu::Kieu()
{
    coSo = coChu("13");
    dauTrang = ghepKieu({coSo, dam(), giua()});
    tieuDe = dauTrang.merged(coChu("16"));
    thongTu = ghepKieu({coSo, nghieng(), giua()});
    const DinhDang emphasis[4] = {coSo, coSo.merged(dam()), ghepKieu({coSo, dam(), nghieng()}),
                                  coSo.merged(nghieng())};
    const DinhDang alignment[3] = {giua(), phai(), DinhDang{{KhoaKieu::Ngang, "trai"}}};
    for (std::size_t e = 0; e < 4; ++e) {
        for (std::size_t a = 0; a < 3; ++a) {
            // The first index is emphasis and the second alignment, so o[3][2] below is italic and
            // left-aligned.
            o[e][a] = emphasis[e].merged(alignment[a]);
        }
    }
    dienGiaiCongThuc = o[3][2].merged(mauChu(kMauXanhDuong));
}

// Members are initialised in the order of their declaration, which puts rows_ and displayed_
// before the address and formula objects made from them. The project, work item and results are
// kept by reference and must outlive the builder. The lambda holds this, so the object must stay
// where it was built; it finds page columns once the body has filled pageColumn_.
Dung::Dung(const json::Value& duAn, const json::Value& hangMuc, const KetQuaHangMuc& ketQua,
           const TrangThaiCot& view)
    : duAn_(duAn), hangMuc_(hangMuc), ketQua_(ketQua), rows_(rowsOf(hangMuc)),
      printed_(cotTrangIn(view)), displayed_(cotHienThi(view)),
      sheetKey_(khoaSheet(kSheetCongTrinh, hangMuc.get("id").stringOr())),
      address_(rows_, displayed_),
      formulas_(rows_, [this](std::string_view column) { return onPage(column); }),
      byPosition_(ketQua.dong.sameAs(rows_) && ketQua.theoDong.size() == rows_.size()),
      pageRow_(rows_.size()), builder_(SheetBuilder::theoDoRong(widthsOf(printed_)))
{
    for (std::size_t k = 0; k < printed_.size(); ++k) {
        kinds_.push_back(loaiCot(printed_[k].cot->id));
        pageColumn_.emplace(printed_[k].cot->id, k);
        if (printed_[k].cot->id == "ten") {
            description_ = k;
        }
    }
}

std::optional<int> Dung::handHeight(std::string_view reservedId) const
{
    return doDaiCoDinh(duAn_.get("caoDongTrang").get(sheetKey_).get(reservedId));
}

// Must be called before the row is appended: the key is the 1-based number of the next row, so
// with four rows built the height is stored under 5.
void Dung::rememberHeight(std::optional<int> height)
{
    if (height) {
        heights_[static_cast<int>(builder_.soDong()) + 1] = *height;
    }
}

const KetQuaDong& Dung::result(std::size_t row) const
{
    static const KetQuaDong none;
    if (byPosition_) {
        return ketQua_.theoDong[row];
    }
    // A row for which the computation has no result gets an empty one, so its cells can still be
    // built.
    const KetQuaDong* found = ketQua_.kq(rows_[row].get("id").stringOr());
    return found != nullptr ? *found : none;
}

void Dung::dongTieuDe()
{
    const std::string heading = chuTieuDeCongTrinh(0, duAn_, hangMuc_);
    const std::string circular = chuTieuDeCongTrinh(1, duAn_, hangMuc_);
    const std::string project = chuTieuDeCongTrinh(2, duAn_, hangMuc_);
    const std::string item = chuTieuDeCongTrinh(3, duAn_, hangMuc_);
    struct Title {
        std::string_view name;
        std::string_view text;
        const DinhDang* style;
        std::string_view key;
    };
    const Title titles[4] = {{"tieuDe", heading, &kieu_.tieuDe, {}},
                             {"thongTu", circular, &kieu_.thongTu, {}},
                             {"congTrinh", project, &kieu_.dauTrang, "ct.ten"},
                             {"hangMuc", item, &kieu_.dauTrang, "hm.ten"}};
    const json::Value& handTexts = duAn_.get("noiDungTrang").get(sheetKey_);
    const std::size_t last = printed_.empty() ? 0 : printed_.size() - 1;
    for (const Title& title : titles) {
        const std::string rowId = idDongDau(title.name);
        std::vector<std::string_view> typed(printed_.size());
        bool typedBefore = false;
        for (std::size_t k = 0; k < printed_.size(); ++k) {
            typed[k] = handTexts.get(noi({rowId, "!", printed_[k].cot->id})).stringOr();
            // Text typed left of the description column would be covered by a title merged across
            // the whole row. When there is some, the title starts at the description column and
            // the cells before it are written separately. If "ten" is not printed, description_ is
            // 0 and this never applies.
            typedBefore = typedBefore || (k < description_ && !typed[k].empty());
        }
        const std::size_t start = typedBefore ? description_ : 0;
        std::vector<ODat> cells;
        for (std::size_t k = 0; k < start; ++k) {
            O cell;
            cell.gt = std::string(typed[k]);
            cell.dd = kieu_.coSo;
            cells.push_back({static_cast<int>(k), std::move(cell)});
        }
        O cell;
        cell.gt = std::string(title.text);
        cell.dd = *title.style;
        // gop counts the further columns covered, not the width. In the default layout the last of
        // 21 printed columns is 20: a title from column 0 covers 20 more, and one from the
        // description column 3 covers 17 more.
        cell.gop = static_cast<int>(last - std::min(start, last));
        cell.xuong = true;
        cell.khoa = std::string(title.key);
        if (!printed_.empty()) {
            cells.push_back({static_cast<int>(start), std::move(cell)});
        }
        std::optional<int> height = handHeight(rowId);
        // The height is recorded before the default of 30 is filled in, so the records hold
        // heights set by hand and no defaults.
        rememberHeight(height);
        if (!height && title.name == "tieuDe") {
            height = 30;
        }
        builder_.dong(std::move(cells), height);
    }
}

void Dung::dongTenCot()
{
    std::vector<ODat> upper;
    std::vector<ODat> lower;
    const auto named = [this](std::string_view text) {
        O cell;
        cell.gt = std::string(text);
        cell.dd = kieu_.dauTrang;
        cell.xuong = true;
        return cell;
    };
    for (std::size_t k = 0; k < printed_.size(); ++k) {
        const CotCongTrinh& column = *printed_[k].cot;
        const int at = static_cast<int>(k);
        if (column.duoi.empty()) {
            O cell = named(column.tren);
            // A column without a lower name takes both rows: its upper cell reaches one row down,
            // and the lower row gets a cell marked as covered.
            cell.gopDoc = 1;
            upper.push_back({at, std::move(cell)});
            O covered;
            covered.biGop = true;
            lower.push_back({at, std::move(covered)});
            continue;
        }
        const auto sameGroup = [&column](const CotHien& other) {
            return !other.cot->duoi.empty() && other.cot->tren == column.tren;
        };
        // Only the first column of a run writes the shared upper name; the others add just their
        // lower name. The run is measured on the printed columns: "dai", "rong", "cao" side by
        // side give gop 2, with "rong" hidden 1, and a foreign column between them splits the
        // heading in two.
        if (k == 0 || !sameGroup(printed_[k - 1])) {
            std::size_t end = k;
            while (end + 1 < printed_.size() && sameGroup(printed_[end + 1])) {
                ++end;
            }
            O cell = named(column.tren);
            cell.gop = static_cast<int>(end - k);
            upper.push_back({at, std::move(cell)});
        }
        lower.push_back({at, named(column.duoi)});
    }
    for (const auto& [cells, id, fallback] :
         {std::tuple{&upper, "cot1", 28}, std::tuple{&lower, "cot2", 46}}) {
        const std::optional<int> height = handHeight(idDongDau(id));
        rememberHeight(height);
        builder_.dongBang(std::move(*cells), std::nullopt, height.value_or(fallback));
    }
}

void Dung::dongHangMuc()
{
    const std::vector<std::string> stt = sttTexts(rows_);
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (!rows_[k].get("an").boolOr(false)) {
            // The position is taken before the row is added, so it is the row's 0-based place on
            // the page. Hidden rows keep an empty entry, which later drops merges that start or
            // end on them.
            pageRow_[k] = builder_.soDong();
            dongCongViec(k, stt);
        }
    }
}

void Dung::dongTong()
{
    std::vector<ODat> cells;
    for (std::size_t k = 0; k < printed_.size(); ++k) {
        O cell;
        const std::string_view id = printed_[k].cot->id;
        // The cells hold fixed labels or nothing; the sums of the amount columns are supplied as
        // formulas by congThucTen.
        cell.gt = std::string(chuDongTongHangMuc(id));
        cell.dd = kieu_.dauTrang;
        cells.push_back({static_cast<int>(k), std::move(cell)});
    }
    const std::optional<int> height = handHeight(kIdDongTong);
    rememberHeight(height);
    builder_.dongBang(std::move(cells), std::nullopt, height);
}

// Needs pageRow_, so it has to run after dongHangMuc. The stored merges name their corners by row
// and column id, which are translated here to positions on this page.
void Dung::gopO()
{
    const json::Array* merges = hangMuc_.get("gopO").asArray();
    if (merges == nullptr) {
        return;
    }
    std::unordered_map<std::string_view, std::size_t> positions;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        // If two rows share an id, the first one keeps it.
        positions.try_emplace(rows_[k].get("id").stringOr(), k);
    }
    const auto pageRow = [&](const json::Value& id) -> std::optional<std::size_t> {
        const auto found = positions.find(id.stringOr());
        return found != positions.end() ? pageRow_[found->second] : std::nullopt;
    };
    const auto pageColumn = [&](const json::Value& id) -> std::optional<std::size_t> {
        const auto found = pageColumn_.find(id.stringOr());
        return found != pageColumn_.end() ? std::optional(found->second) : std::nullopt;
    };
    for (const json::Value& merge : *merges) {
        const auto top = pageRow(merge.get("tuDong"));
        const auto bottom = pageRow(merge.get("denDong"));
        const auto left = pageColumn(merge.get("tuCot"));
        const auto right = pageColumn(merge.get("denCot"));
        // A merge is skipped when a corner is hidden or not printed, or when moved rows or columns
        // have put its corners in reverse order.
        if (!top || !bottom || !left || !right || *top > *bottom || *left > *right) {
            continue;
        }
        // Page rows are 0-based and addresses count rows from 1: the first visible work item row
        // follows six heading rows, so its position 6 becomes row 7. Columns are passed 0-based.
        merges_.push_back(cellAddress(static_cast<int>(*left), static_cast<int>(*top + 1)) + ":" +
                          cellAddress(static_cast<int>(*right), static_cast<int>(*bottom + 1)));
    }
}

void Dung::congThucTen()
{
    for (std::size_t g = 0; g < 3; ++g) {
        // A sum is written only for an amount column that is on the page. Its key joins "tong."
        // and the group, for example "tong.VL".
        if (!onPage(noi({"tt", kNhomCongTrinh[g]}))) {
            continue;
        }
        std::string formula = formulas_.tong(g);
        if (!formula.empty()) {
            builder_.trang().khoaCongThuc.emplace(noi({"tong.", kNhomCongTrinh[g]}),
                                                  std::move(formula));
        }
    }
}

}  // namespace cong_trinh

TrangCongTrinh dungTrangCongTrinh(const json::Value& duAn, const json::Value& hangMuc,
                                  const KetQuaHangMuc& ketQua, const TrangThaiCot& view)
{
    cong_trinh::Dung build(duAn, hangMuc, ketQua, view);
    build.dongTieuDe();
    build.dongTenCot();
    build.dongHangMuc();
    build.dongTong();
    build.gopO();
    build.congThucTen();
    // The formulas must already be in the page when ket() hands it over, which is why congThucTen
    // comes before this line.
    return TrangCongTrinh{build.builder().ket(), std::move(build.merges()),
                          std::move(build.heights())};
}

LopPhu lopPhuCongTrinh(const json::Value& duAn, std::string_view workItemId,
                       const TrangCongTrinh& page)
{
    LopPhu overlays = lopPhuCua(duAn, khoaSheet(kSheetCongTrinh, workItemId));
    // The page's own merges go in front of those already in the overlay, whose relative order is
    // kept.
    overlays.gopThem.insert(overlays.gopThem.begin(), page.gop.begin(), page.gop.end());
    // Row heights are replaced as a whole by those the page recorded. The page numbers rows from 1
    // and the overlay from 0, so a height under 5 moves to 4.
    overlays.caoDong.clear();
    for (const auto& [number, height] : page.caoTay) {
        overlays.caoDong.emplace(number - 1, height);
    }
    return overlays;
}

}  // namespace velor::sheets
