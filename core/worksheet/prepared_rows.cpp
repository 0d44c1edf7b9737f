/*
 * Turns a work item's rows into a table of facts that the passes can share. dongMoi reads one row
 * into an entry; chuanBiDong takes the entries in row order and adds what depends on neighbouring
 * rows: a line's task and default formula, a task's span of lines, a subtotal's section. One walk
 * down the rows carries the open task, its formula and the nearest heading. Which subtotals may
 * change is settled afterwards from running counts of changing tasks, because a task's flag is
 * final only once its last line has been seen.
 */
#include "core/worksheet/prepared_rows.h"

#include <cstdint>

#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

bool clearsDefaultFormula(LoaiDong loai)
{
    return loai != LoaiDong::CongTac && loai != LoaiDong::DienGiai;
}

// The heading a subtotal row closes: the row its dauMuc names, else the nearest heading above.
std::optional<std::uint32_t> sectionStart(const ChiMucDong& index,
                                          const std::optional<std::string_view>& dauMuc,
                                          std::uint32_t position,
                                          std::optional<std::uint32_t> headingAbove)
{
    std::optional<std::uint32_t> heading = headingAbove;
    if (dauMuc) {
        const std::optional<std::size_t> named = index.find(*dauMuc);
        // A `dauMuc` that matches no row leaves the subtotal without a section; it does not fall
        // back to headingAbove.
        heading =
            named ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*named)) : std::nullopt;
    }
    // A named heading can lie at or below the subtotal, which would make the section run
    // backwards. A heading directly above passes and gives a start equal to `position`, an empty
    // section.
    if (!heading || *heading >= position) {
        return std::nullopt;
    }
    return *heading + 1;
}

// Texts deeper than a member of a member count as written in that member.
void collectReferences(const json::Value& value, std::string_view field, std::string_view sub,
                       bool top, std::vector<ThamChieuViet>& out)
{
    if (value.isString()) {
        thamChieuTrong(value.stringOr(), field, sub, out);
    } else if (const json::Object* object = value.asObject()) {
        for (const auto& member : *object) {
            // Only the first level of nesting sets `sub`: a text at a.b.c is recorded under field
            // a, sub b. Inside an array that is itself the row's member, `sub` stays empty.
            collectReferences(member.value, field, top ? member.key : sub, false, out);
        }
    } else if (const json::Array* array = value.asArray()) {
        for (const json::Value& item : *array) {
            collectReferences(item, field, sub, false, out);
        }
    }
}

}  // namespace

DongDaTinhPtr dongMoi(const json::Value& row)
{
    auto entry = std::make_shared<DongDaTinh>();
    entry->row = objectOf(row);
    entry->loai = loaiDong(entry->row);
    entry->thamChieu = mayReferToCells(entry->row);
    entry->id = textOr(entry->row, "id");
    if (entry->thamChieu) {
        for (const auto& member : entry->row) {
            collectReferences(member.value, member.key, {}, true, entry->thamChieuViet);
        }
    }
    if (entry->loai == LoaiDong::CongTac) {
        entry->congThucKT = textField(entry->row, "congThucKT");
    } else if (entry->loai == LoaiDong::TongNhom) {
        entry->dauMuc = textField(entry->row, "dauMuc");
    } else if (entry->loai == LoaiDong::DienGiai && entry->thamChieu) {
        entry->dienGiaiThamChieu =
            std::make_shared<const MeasurementLine>(measurementLineOf(entry->row));
    }
    return entry;
}

BangDong chuanBiDong(const json::Array& rows, std::span<const DongDaTinhPtr> entries)
{
    BangDong table;
    table.mang = rows;
    const auto n = static_cast<std::uint32_t>(entries.size());
    std::vector<std::string_view> ids;
    ids.reserve(n);
    table.dong.reserve(n);
    std::uint32_t k = 0;
    for (const json::Value& value : table.mang) {
        DongChuanBi row;
        // The pointer is taken from the table's own copy of the array, not from `rows`, so it
        // holds after the caller's array is gone.
        row.row = &objectOf(value);
        row.loai = entries[k]->loai;
        row.thamChieu = entries[k]->thamChieu;
        ids.push_back(entries[k]->id);
        table.dong.push_back(row);
        ++k;
    }
    table.chiMuc = std::make_shared<const ChiMucDong>(std::move(ids));

    // Tasks that may change, counted up to each row, tell which subtotals may change.
    std::vector<std::uint32_t> changingTasksBefore(n + 1, 0);
    std::optional<std::string_view> defaultFormula;
    bool defaultRefers = false;
    constexpr std::uint32_t kNoTask = kKhongCoCongTac;
    std::uint32_t task = kNoTask;  // the task whose lines follow
    std::optional<std::uint32_t> headingAbove;
    const auto closeTask = [&](std::uint32_t end) {
        if (task != kNoTask) {
            table.dong[task].cuoiDienGiai = end;
            // The count goes into slot task + 1, so that once summed, slot i holds the changing
            // tasks among rows 0 to i - 1.
            changingTasksBefore[task + 1] += table.dong[task].doiTheoLuot ? 1U : 0U;
            task = kNoTask;
        }
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        DongChuanBi& row = table.dong[i];
        // Must come before the switch, where a task row makes itself the open task and would
        // overwrite the one still to be closed.
        if (row.loai != LoaiDong::DienGiai) {
            closeTask(i);
        }
        switch (row.loai) {
        case LoaiDong::CongTac:
            defaultFormula = entries[i]->congThucKT;
            defaultRefers = row.thamChieu;
            row.doiTheoLuot = row.thamChieu;
            row.cuoiDienGiai = i + 1;
            task = i;
            break;
        case LoaiDong::DienGiai:
            row.congThucMacDinh = defaultFormula;
            row.congTac = task;
            // defaultRefers covers every text of the task, not just its formula, so a line may be
            // marked although the formula itself holds no reference.
            row.thamChieu = row.thamChieu || (defaultFormula && defaultRefers);
            if (task != kNoTask) {
                table.dong[task].doiTheoLuot = table.dong[task].doiTheoLuot || row.thamChieu;
            }
            break;
        case LoaiDong::TongNhom:
            row.dauPhan = sectionStart(*table.chiMuc, entries[i]->dauMuc, i, headingAbove);
            break;
        case LoaiDong::Nhom:
            headingAbove = i;
            break;
        default:
            break;
        }
        if (clearsDefaultFormula(row.loai)) {
            defaultFormula.reset();
            defaultRefers = false;
        }
        table.coThamChieu = table.coThamChieu || row.thamChieu;
    }
    closeTask(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        changingTasksBefore[i + 1] += changingTasksBefore[i];
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        DongChuanBi& row = table.dong[i];
        // The difference of the two counts is the number of changing tasks in the section. With
        // dauPhan 1, i 5 and one changing task at row 3, the counts are 0 and 1, so the subtotal
        // may change.
        if (row.loai == LoaiDong::TongNhom && row.dauPhan) {
            row.doiTheoLuot = changingTasksBefore[i] > changingTasksBefore[*row.dauPhan];
        }
        if (row.loai == LoaiDong::DienGiai && row.thamChieu) {
            table.dienGiaiDoi.push_back(i);
        }
        if (row.doiTheoLuot) {
            table.tongDoi.push_back(i);
        }
    }
    return table;
}

}  // namespace velor
