/*
 * Lists what a work item or a whole project consumes in the groups VL, NC and M, with quantities,
 * prices, differences and the tasks behind each entry. Rows are cut into runs, each run's
 * consumption lines are gathered per group, the parts are merged by code, and finish rounds,
 * hides, totals and sorts. The project list merges the item lists the same way. Each stage is
 * cached under a key holding its inputs, so an edit repeats only the affected parts. Tasks are
 * referred to by address and by view, so every list keeps its sources alive.
 */
#include "core/costs/vat_tu.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/costs/bo_nho_gan.h"
#include "core/norms/collation.h"
#include "core/number/number_text.h"
#include "core/prices/bang_gia_gop.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/consumption_list.h"
#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

// Accepts either case after leading spaces and tabs: " tt12" matches, "T1" does not.
bool temporaryCode(std::string_view code)
{
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) {
        code.remove_prefix(1);
    }
    return code.size() >= 2 && (code[0] == 'T' || code[0] == 't') &&
           (code[1] == 'T' || code[1] == 't');
}

// Turns a zero total into none, so an entry whose amount rounds to 0 carries no figure.
std::optional<Decimal> nonZero(const Decimal& value)
{
    return value.isZero() ? std::nullopt : std::optional<Decimal>(value);
}

bool zeroOrNone(const std::optional<Decimal>& value)
{
    return !value || value->isZero();
}

// Needs ma, nhom and phanTram already set on the entry. A percentage entry gets no prices, since
// its amounts are worked out from the other lines of each task.
void attachPrices(MucVatTu& entry, const GiaDuAn& gia)
{
    if (entry.phanTram) {
        return;
    }
    if (const GiaGhiNhan* records = gia.banGhi(entry.ma)) {
        entry.giaGoc = records->gia;
        entry.giaThongBao = records->giaThongBao;
        if (entry.nhom == "M") {
            entry.buGia = records->buGiaMay;
        } else if (entry.nhom == "VL") {
            entry.buGia = records->cuoc[0];
            entry.cuocBo = records->cuoc[1];
            entry.bocXep = records->cuoc[2];
            entry.lenCao = records->cuoc[3];
        }
    }
    entry.giaHienTai = gia.giaHienTai(entry.ma, entry.nhom);
    if (entry.giaHienTai) {
        // A missing base price counts as 0, so a current price of 120 alone gives a difference of
        // 120. The difference therefore exists whenever the current price does, which gather and
        // its percentage lines rely on.
        entry.chenhLech = *entry.giaHienTai - entry.giaGoc.value_or(Decimal());
    }
}

// Adds a task's consumption to an entry's tasks, one record per task.
void recordTask(std::vector<CongTacDung>& tasks, const MucHaoPhi& task,
                const std::optional<Decimal>& quantity)
{
    // Comparing with the last record is enough because a task's lines follow one another. The
    // comparison is by address, so two tasks with equal contents stay separate.
    if (!tasks.empty() && tasks.back().congTac == &task) {
        CongTacDung& last = tasks.back();
        // A line without a quantity still records the task but leaves its sum untouched, so none
        // remains distinct from 0.
        if (quantity) {
            last.kl = last.kl ? *last.kl + *quantity : *quantity;
        }
        return;
    }
    tasks.push_back(CongTacDung{&task, quantity, {}});
}

void sortEntries(std::vector<MucVatTu>& entries)
{
    // Percentage entries go after all the others, and each half is then sorted by name on its own.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const MucVatTu& entry) { return !entry.phanTram; });
    const auto firstPercentage = std::find_if(entries.begin(), entries.end(),
                                              [](const MucVatTu& entry) { return entry.phanTram; });
    std::vector<MucVatTu> plain(std::make_move_iterator(entries.begin()),
                                std::make_move_iterator(firstPercentage));
    std::vector<MucVatTu> percentage(std::make_move_iterator(firstPercentage),
                                     std::make_move_iterator(entries.end()));
    const auto byName = [](const MucVatTu& entry) { return std::string_view(entry.ten); };
    const auto keep = [](const MucVatTu&, const MucVatTu&) { return false; };
    sortByCollation(plain, byName, keep);
    sortByCollation(percentage, byName, keep);
    entries = std::move(plain);
    entries.insert(entries.end(), std::make_move_iterator(percentage.begin()),
                   std::make_move_iterator(percentage.end()));
}

// A part's entries in order of first appearance with their sums, not yet rounded, hidden or sorted.
DanhSachVatTu gather(std::shared_ptr<const std::vector<MucHaoPhi>> lines, const GiaDuAn& gia,
                     std::string_view nhom, bool anTamTinh)
{
    std::vector<MucVatTu> entries;
    std::vector<std::vector<CongTacDung>> tasks;  // per entry
    // The keys are views of the codes inside *lines, which stays alive throughout the loop.
    std::unordered_map<std::string_view, std::size_t> byCode;
    const auto entryOf = [&](const MucHaoPhi& line, bool percentage) -> std::size_t {
        // The first line with a code fixes the entry's name, unit and percentage flag; later lines
        // only add to it. entries and tasks grow together, so one index serves both.
        const auto [found, added] = byCode.try_emplace(line.ma, entries.size());
        if (added) {
            tasks.emplace_back();
            MucVatTu entry;
            entry.ma = line.ma;
            entry.ten = line.ten;
            entry.donVi = line.donVi;
            entry.nhom = std::string(nhom);
            entry.phanTram = percentage;
            attachPrices(entry, gia);
            entries.push_back(std::move(entry));
        }
        return found->second;
    };

    const MucHaoPhi* task = nullptr;
    bool skipping = false;
    // The task's counted lines so far (quantity, entry): a percentage line prices them, and only
    // then, since most tasks have none.
    std::vector<std::pair<const Decimal*, std::size_t>> taskLines;
    for (const MucHaoPhi& line : *lines) {
        if (line.loai == LoaiMucHaoPhi::CongTac) {
            task = &line;
            skipping = anTamTinh && temporaryCode(line.ma);
            taskLines.clear();
            continue;
        }
        // A heading closes the current task, so consumption lines after it are ignored until the
        // next task starts.
        if (line.loai == LoaiMucHaoPhi::Nhom) {
            task = nullptr;
            continue;
        }
        // A VatTu line marked coCapPhoi is passed over, while CapPhoi lines count by themselves.
        // Lines of another group are dropped here too, so a percentage line sees only its own
        // group.
        const bool counted = (line.loai == LoaiMucHaoPhi::CapPhoi ||
                              (line.loai == LoaiMucHaoPhi::VatTu && !line.coCapPhoi)) &&
                             line.nhom == nhom;
        if (task == nullptr || skipping || !counted) {
            continue;
        }
        const bool percentage = line.loai == LoaiMucHaoPhi::VatTu && line.phanTram;
        const std::size_t at = entryOf(line, percentage);
        // Taken only after entryOf returns, since adding an entry may move the vector's elements.
        // For the same reason taskLines stores indices instead of references to entries.
        MucVatTu& entry = entries[at];
        if (percentage) {
            Decimal amount;      // Σ quantity × current price of the task's counted lines
            Decimal difference;  // Σ quantity × difference
            // Quantities 2 and 3 at current prices 100 and 50 make 350, and a rate of 5 adds 17.5.
            // Only lines before this one in the task take part, so line order matters. Nothing is
            // rounded yet, because further parts may still be added.
            for (const auto& [quantity, k] : taskLines) {
                const MucVatTu& priced = entries[k];
                if (priced.giaHienTai) {
                    amount += *quantity * *priced.giaHienTai;
                    difference += *quantity * *priced.chenhLech;
                }
            }
            const Decimal rate = canonicalOr(line.muc, Decimal()) / Decimal(100);
            entry.tienPhanTram += amount * rate;
            entry.chenhPhanTram += difference * rate;
            recordTask(tasks[at], *task, std::nullopt);
            continue;
        }
        if (line.klHaoPhi) {
            entry.kl = entry.kl ? *entry.kl + *line.klHaoPhi : *line.klHaoPhi;
            // Holds the address of the quantity inside *lines, which does not change during the
            // loop.
            taskLines.emplace_back(&*line.klHaoPhi, at);
        }
        recordTask(tasks[at], *task, line.klHaoPhi);
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // Each entry's tasks become one shared immutable piece, so later merges pass the pointer
        // on without copying the tasks.
        entries[k].congTac.themDoan(
            {std::make_shared<const std::vector<CongTacDung>>(std::move(tasks[k])), {}});
    }
    DanhSachVatTu list;
    // The task records point into this vector, so the list must own it. Moving the shared pointer
    // leaves the elements where they are.
    list.dong = std::move(lines);
    list.muc = std::move(entries);
    return list;
}

// The totals of the entries gathered: differences (and, for the project, amounts) rounded to whole
// đồng, the entries the options hide dropped, the rest ordered.
void finish(DanhSachVatTu& list, TuyChonVatTu options, bool amounts)
{
    // Expects a freshly merged list whose totals are still zero, since the loop adds to them.
    std::vector<MucVatTu> kept;
    kept.reserve(list.muc.size());
    for (MucVatTu& entry : list.muc) {
        entry.tongChenh.reset();
        entry.thanhTien.reset();
        if (entry.phanTram) {
            // Rounding comes after merging: two parts of 0.4 give 0.8 and round to 1, while
            // rounding each part first would give 0.
            entry.tongChenh = nonZero(roundPlaces(entry.chenhPhanTram, 0));
            if (amounts) {
                entry.thanhTien = nonZero(roundPlaces(entry.tienPhanTram, 0));
            }
        } else if (entry.kl) {
            // An entry without a quantity gets no totals, even when its prices are known.
            if (entry.chenhLech) {
                entry.tongChenh = nonZero(roundPlaces(*entry.kl * *entry.chenhLech, 0));
            }
            if (amounts && entry.giaHienTai) {
                entry.thanhTien = nonZero(roundPlaces(*entry.kl * *entry.giaHienTai, 0));
            }
        }
        // Percentage entries never have a price difference, so for them the rounded total alone
        // decides.
        if (options.anKhongChenh && zeroOrNone(entry.chenhLech) && zeroOrNone(entry.tongChenh)) {
            continue;
        }
        // A percentage line has no quantity of its own: it stays while it carries an amount.
        if (options.anKhoiLuong0 &&
            (entry.phanTram ? entry.tienPhanTram.isZero() && entry.chenhPhanTram.isZero()
                            : zeroOrNone(entry.kl))) {
            continue;
        }
        // Hidden entries were skipped above, so the list totals equal the sum of the entries that
        // remain.
        list.tongChenh += entry.tongChenh.value_or(Decimal());
        list.thanhTien += entry.thanhTien.value_or(Decimal());
        kept.push_back(std::move(entry));
    }
    list.muc = std::move(kept);
    sortEntries(list.muc);
}

// An entry's identity, quantities and prices; its tasks are added as the parts are merged.
MucVatTu withoutTasks(const MucVatTu& m)
{
    // tongChenh and thanhTien are left out because finish computes them again from the merged
    // figures. Any other field added to MucVatTu has to be copied here, or it is lost in merging.
    MucVatTu out;
    out.ma = m.ma;
    out.ten = m.ten;
    out.donVi = m.donVi;
    out.nhom = m.nhom;
    out.phanTram = m.phanTram;
    out.kl = m.kl;
    out.giaGoc = m.giaGoc;
    out.giaThongBao = m.giaThongBao;
    out.buGia = m.buGia;
    out.cuocBo = m.cuocBo;
    out.bocXep = m.bocXep;
    out.lenCao = m.lenCao;
    out.giaHienTai = m.giaHienTai;
    out.chenhLech = m.chenhLech;
    out.tienPhanTram = m.tienPhanTram;
    out.chenhPhanTram = m.chenhPhanTram;
    return out;
}

// The parts' entries merged by code in order (quantities and percentage sums added, tasks one
// after the other, each with its part's work item id when given), kept alive through `nguon`.
DanhSachVatTu mergeParts(std::vector<std::shared_ptr<const DanhSachVatTu>> parts,
                         std::vector<std::string> itemIds)
{
    DanhSachVatTu list;
    std::vector<MucVatTu> entries;
    // The views point at codes inside parts, which live on in the list after the move below.
    std::unordered_map<std::string_view, std::size_t> byCode;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        // itemIds is either empty or holds one id per part, in the same order.
        const std::string_view itemId =
            itemIds.empty() ? std::string_view() : std::string_view(itemIds[part]);
        for (const MucVatTu& source : parts[part]->muc) {
            const auto [found, added] = byCode.try_emplace(source.ma, entries.size());
            // Prices are taken from the first part that has the code and not compared with later
            // ones, so all parts must have been priced from the same project prices.
            if (added) {
                entries.push_back(withoutTasks(source));
            } else {
                MucVatTu& entry = entries[found->second];
                if (source.kl) {
                    entry.kl = entry.kl ? *entry.kl + *source.kl : *source.kl;
                }
                entry.tienPhanTram += source.tienPhanTram;
                entry.chenhPhanTram += source.chenhPhanTram;
            }
            MucVatTu& entry = entries[found->second];
            for (const CacCongTac::Doan& piece : source.congTac.doan()) {
                // The new piece shares the task vector and differs only in its item id. Without
                // ids given, a piece keeps the one it already had.
                entry.congTac.themDoan({piece.dong, itemId.empty() ? piece.hangMucId : itemId});
            }
        }
    }
    list.muc = std::move(entries);
    // The entries' tasks point at lines owned by the parts, so dropping the parts would leave
    // those addresses dangling.
    list.nguon = std::move(parts);
    // Moved whole, the ids keep the addresses the tasks' views point at.
    list.hangMucIds = std::move(itemIds);
    return list;
}

// A work item's rows are listed in runs, each kept apart, so that an edit recomputes only the run
// that holds the edited row. A run ends before a task or heading whose id falls on the spread (the
// same places whatever is inserted elsewhere), and at the latest after kRunRows rows.
constexpr std::size_t kRunRows = 160;
// Roughly one task or heading in 24 opens a new run.
constexpr std::size_t kRunSpread = 24;

// The consumption lines of a run depend on its rows, the computed quantities of its tasks and the
// lookup data. The quantities are part of the key because they can change while the run's own rows
// do not.
struct RunKey {
    std::vector<json::Value> rows;
    std::vector<std::optional<Decimal>> kl;  // the tasks' computed quantities
    TraMa traMa;

    std::size_t hash() const
    {
        // Looks at the first row and the row count only, to stay cheap; sameAs settles the rest.
        // The run must not be empty, as front() is read.
        return std::hash<const void*>{}(rows.front().identity()) ^ (rows.size() << 1);
    }
    bool sameAs(const RunKey& other) const
    {
        if (rows.size() != other.rows.size() || kl != other.kl || !traMa.sameAs(other.traMa)) {
            return false;
        }
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (!rows[k].sameAs(other.rows[k])) {
                return false;
            }
        }
        return true;
    }
};

// The lines are compared by address. That works because the run cache returns the same vector for
// an unchanged run, so its gathered entries are found again as well.
struct PartKey {
    std::shared_ptr<const std::vector<MucHaoPhi>> lines;
    GiaDuAn gia;
    std::string nhom;
    bool anTamTinh = false;

    std::size_t hash() const
    {
        return std::hash<const void*>{}(lines.get()) ^ std::hash<std::string>{}(nhom) ^
               static_cast<std::size_t>(anTamTinh);
    }
    bool sameAs(const PartKey& other) const
    {
        return lines == other.lines && gia.identity() == other.gia.identity() &&
               nhom == other.nhom && anTamTinh == other.anTamTinh;
    }
};

// Enough runs for some ten states of a 50 000-row work item, per group and hiding of
// provisional tasks.
constexpr std::size_t kRunsKept = 8192;

bool startsRun(const json::Object& row)
{
    const LoaiDong kind = loaiDong(row);
    if (kind != LoaiDong::CongTac && kind != LoaiDong::Nhom && kind != LoaiDong::NhomNhanh) {
        return false;
    }
    const std::string_view id = textOr(row, "id");
    // Rows without an id would all share one hash and so open a run either every time or not at
    // all; they are excluded.
    return !id.empty() && std::hash<std::string_view>{}(id) % kRunSpread == 0;
}

using RunLines = std::vector<std::shared_ptr<const std::vector<MucHaoPhi>>>;

// The consumption lines of the work item's runs.
RunLines runLines(const json::Array& rows, const KetQuaHangMuc& results, const TraMa& traMa)
{
    RunLines out;
    RunKey key{{}, {}, traMa};
    const auto close = [&] {
        // The swap hands the finished run over and leaves key empty, with the same lookup data,
        // for the next one.
        RunKey next{{}, {}, traMa};
        std::swap(next, key);
        out.push_back(boNhoChungNhieu<RunKey, std::vector<MucHaoPhi>, kRunsKept>().get(
            std::move(next), [&results, &traMa](const RunKey& run) {
                return consumptionList(json::Array(run.rows), results, traMa);
            }));
    };
    // With every id once, a row's result is the one at its place: no look-up by id.
    const bool inPlace = results.chiMuc != nullptr && !results.chiMuc->coIdLap() &&
                         results.dong.sameAs(rows) && results.theoDong.size() == rows.size();
    // Counts every row, not just the tasks, because theoDong has one result per row.
    std::size_t position = 0;
    for (const json::Value& value : rows) {
        const json::Object& row = objectOf(value);
        if (!key.rows.empty() && (key.rows.size() >= kRunRows || startsRun(row))) {
            close();
        }
        key.rows.push_back(value);
        // Only tasks add a quantity, in row order, and one without a result adds none. Equal rows
        // therefore always give lists that line up for comparison.
        if (loaiDong(row) == LoaiDong::CongTac) {
            const KetQuaDong* result =
                inPlace ? &results.theoDong[position] : results.kq(textOr(row, "id"));
            key.kl.push_back(result != nullptr ? result->kl : std::nullopt);
        }
        ++position;
    }
    // Closes the last run. Without rows there is no run, so an empty key never reaches the hash.
    if (!key.rows.empty()) {
        close();
    }
    return out;
}

// The runs of a work item, shared by its three groups.
struct RunsKey {
    // The result is compared by pointer, so a recomputed one misses here even if its figures are
    // equal. The run cache below compares the quantities themselves and still finds the runs that
    // did not change.
    json::Array rows;
    std::shared_ptr<const KetQuaHangMuc> ketQua;
    TraMa traMa;

    bool sameAs(const RunsKey& other) const
    {
        return rows.sameAs(other.rows) && ketQua == other.ketQua && traMa.sameAs(other.traMa);
    }
};

std::shared_ptr<const RunLines> runsOf(const json::Array& rows,
                                       const std::shared_ptr<const KetQuaHangMuc>& ketQua,
                                       const TraMa& traMa)
{
    return boNhoChung<RunsKey, RunLines>().get(RunsKey{rows, ketQua, traMa}, [&] {
        // Without a result, an empty one stands in, so that runLines always receives a valid
        // reference.
        static const KetQuaHangMuc nothing;
        return runLines(rows, ketQua != nullptr ? *ketQua : nothing, traMa);
    });
}

// Holds everything a finished item list depends on, including all options, since they change which
// entries remain.
struct ItemKey {
    json::Array rows;
    std::shared_ptr<const KetQuaHangMuc> ketQua;
    GiaDuAn gia;
    TraMa traMa;
    std::string nhom;
    TuyChonVatTu options;

    bool sameAs(const ItemKey& other) const
    {
        return rows.sameAs(other.rows) && ketQua == other.ketQua &&
               gia.identity() == other.gia.identity() && traMa.sameAs(other.traMa) &&
               nhom == other.nhom && options == other.options;
    }
};

struct ProjectKey {
    // Three lists for each item, one item after the other, so group g of an item is at item * 3 +
    // g.
    std::vector<std::shared_ptr<const DanhSachVatTu>> lists;  // per work item, VL NC M
    std::vector<std::string> itemIds;
    GiaDuAn gia;

    bool sameAs(const ProjectKey& other) const
    {
        return lists == other.lists && itemIds == other.itemIds &&
               gia.identity() == other.gia.identity();
    }
};

// This order fixes both the layout of ProjectKey::lists and the index into VatTuDuAn::nhom, so
// changing it changes what each index means to callers.
constexpr std::array<std::string_view, 3> kGroups = {"VL", "NC", "M"};

const json::Array& rowsOf(const json::Value& hangMuc)
{
    // Static because a reference is returned; it serves items whose `dong` is no array.
    static const json::Array noRows;
    const json::Array* rows = hangMuc.get("dong").asArray();
    return rows != nullptr ? *rows : noRows;
}

}  // namespace

CongTacDung CacCongTac::Iterator::operator*() const
{
    const Doan& piece = (*doan_)[piece_];
    // A copy is returned because the stored tasks are shared between lists; the item id is set on
    // the copy, never on the shared task.
    CongTacDung task = (*piece.dong)[at_];
    if (!piece.hangMucId.empty()) {
        task.hangMucId = piece.hangMucId;
    }
    return task;
}

CongTacDung CacCongTac::operator[](std::size_t k) const
{
    // Walks the pieces, taking each size off k: with pieces of 3 and 4 tasks, index 5 is the third
    // task of the second piece. An index past the end gives an empty task. The cost grows with the
    // number of pieces, so iterating suits a full pass better.
    for (const Doan& piece : doan_) {
        if (k < piece.dong->size()) {
            CongTacDung task = (*piece.dong)[k];
            if (!piece.hangMucId.empty()) {
                task.hangMucId = piece.hangMucId;
            }
            return task;
        }
        k -= piece.dong->size();
    }
    return {};
}

void CacCongTac::themDoan(Doan piece)
{
    // Null and empty pieces are refused here, so the other methods can dereference dong without
    // checking.
    if (piece.dong == nullptr || piece.dong->empty()) {
        return;
    }
    // The size is read before the piece is moved away, and size_ stays the sum over all pieces.
    size_ += piece.dong->size();
    doan_.push_back(std::move(piece));
}

// Compares the tasks in sequence, so lists split into different pieces can still be equal. The
// size check also keeps y from running past its end.
bool operator==(const CacCongTac& a, const CacCongTac& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (!(*x == *y)) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<const DanhSachVatTu>
danhSachVatTu(const json::Array& rows, const std::shared_ptr<const KetQuaHangMuc>& ketQua,
              const GiaDuAn& gia, const TraMa& traMa, std::string_view nhom, TuyChonVatTu tuyChon)
{
    ItemKey key{rows, ketQua, gia, traMa, std::string(nhom), tuyChon};
    return boNhoChung<ItemKey, DanhSachVatTu>().get(std::move(key), [&] {
        std::vector<std::shared_ptr<const DanhSachVatTu>> parts;
        for (const auto& lines : *runsOf(rows, ketQua, traMa)) {
            // Of the options only anTamTinh enters the part key, because it alone changes what
            // gather counts. The others act in finish, so switching them reuses the gathered
            // parts.
            PartKey part{lines, gia, std::string(nhom), tuyChon.anTamTinh};
            parts.push_back(boNhoChungNhieu<PartKey, DanhSachVatTu, kRunsKept * 3>().get(
                std::move(part), [](const PartKey& run) {
                    return gather(run.lines, run.gia, run.nhom, run.anTamTinh);
                }));
        }
        // No ids are given at this level; the project list adds them when it merges the items.
        DanhSachVatTu list = mergeParts(std::move(parts), {});
        finish(list, tuyChon, false);
        return list;
    });
}

std::shared_ptr<const DanhSachVatTu> danhSachVatTuHangMuc(const json::Value& duAn,
                                                          const json::Value& hangMuc,
                                                          const TraMa& traMa, std::string_view nhom,
                                                          TuyChonVatTu tuyChon)
{
    // The item is computed from the same rows that are listed, so results and rows match by
    // position.
    const json::Array& rows = rowsOf(hangMuc);
    return danhSachVatTu(rows, computeWorkItem(rows, duAn, traMa), GiaDuAn(duAn), traMa, nhom,
                         tuyChon);
}

std::shared_ptr<const VatTuDuAn> vatTuDuAn(const json::Value& duAn, const TraMa& traMa)
{
    ProjectKey key{{}, {}, GiaDuAn(duAn)};
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            key.itemIds.emplace_back(item.get("id").stringOr());
            const json::Array& rows = rowsOf(item);
            // Computed once per item and passed to all three groups, which then share the item's
            // runs too.
            const auto ketQua = computeWorkItem(rows, duAn, traMa);
            for (const std::string_view group : kGroups) {
                key.lists.push_back(danhSachVatTu(rows, ketQua, key.gia, traMa, group));
            }
        }
    }
    // The key is passed without being moved, because the function that builds the lists still
    // reads it.
    return boNhoChung<ProjectKey, VatTuDuAn>().get(key, [&] {
        VatTuDuAn lists;
        for (std::size_t g = 0; g < kGroups.size(); ++g) {
            std::vector<std::shared_ptr<const DanhSachVatTu>> items;
            for (std::size_t item = 0; item < key.itemIds.size(); ++item) {
                items.push_back(key.lists[item * kGroups.size() + g]);
            }
            // Each group gets its own copy of the ids, since its tasks hold views into the strings
            // that its list owns.
            lists.nhom[g] = mergeParts(std::move(items), key.itemIds);
            // Rounds the project-wide sums, so a total may differ slightly from the sum of the
            // items' rounded figures. Amounts are computed only at this level.
            finish(lists.nhom[g], {}, true);
        }
        return lists;
    });
}

std::vector<VatLieuCanGia> vatLieuCanGia(const json::Value& duAn, const TraMa& traMa)
{
    std::vector<VatLieuCanGia> out;
    std::unordered_map<std::string, bool> seen;
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            for (const MucVatTu& m : danhSachVatTuHangMuc(duAn, item, traMa, "VL")->muc) {
                // A code is returned once, with the name and unit from the first item that has it.
                // Percentage entries are tested first, so they neither appear nor mark their code
                // as seen.
                if (!m.phanTram && seen.try_emplace(m.ma, true).second) {
                    out.push_back(VatLieuCanGia{m.ma, m.ten, m.donVi});
                }
            }
        }
    }
    return out;
}

}  // namespace velor
