/*
 * Lists the resources of an estimate by group and prints them as JSON. The library is loaded and
 * the document opened, then either one work item is looked up and its groups are computed one by
 * one, or the whole project is computed in a single call. Both paths end in the same writers,
 * where a project flag adds the fields that only the project lists have.
 */
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/vat_tu.h"
#include "core/document/json.h"
#include "core/document/work_item.h"
#include "core/worksheet/tra_ma.h"

namespace velor::cli {
namespace {

constexpr std::string_view kUsage =
    "Cách dùng: velor vat-tu [FILE] [--hang-muc ID] [--du-lieu THƯ_MỤC]";
// Serves both as the JSON keys and as the order of the project lists, which are read by index;
// reordering it would put lists under the wrong key.
constexpr std::array<std::string_view, 3> kGroups = {"VL", "NC", "M"};

json::Value number(const std::optional<Decimal>& value)
{
    return value ? json::Value(value->toString()) : json::Value();
}

// Turns one resource into JSON with the tasks that use it. Some keys depend on the resource or the
// list and are left out rather than set to null.
json::Value entryOut(const MucVatTu& m, bool project)
{
    std::vector<json::Value> tasks;
    for (const CongTacDung& task : m.congTac) {
        json::Object out{{"id", task.congTac->id},
                         {"ma", task.congTac->ma},
                         {"ten", task.congTac->ten},
                         {"kl", number(task.kl)}};
        // A project list mixes tasks of several work items, so each task names the one it belongs
        // to.
        if (project) {
            out = out.set("hangMuc", json::Value(std::string(task.hangMucId)));
        }
        tasks.emplace_back(std::move(out));
    }
    json::Object out{{"ma", m.ma},
                     {"ten", m.ten},
                     {"donVi", m.donVi},
                     {"phanTram", m.phanTram},
                     {"kl", number(m.kl)},
                     {"giaGoc", number(m.giaGoc)},
                     {"giaThongBao", number(m.giaThongBao)},
                     {"buGia", number(m.buGia)},
                     {"giaHienTai", number(m.giaHienTai)},
                     {"chenhLech", number(m.chenhLech)},
                     {"tongChenh", number(m.tongChenh)},
                     {"congTac", json::Array(std::move(tasks))}};
    // The three transport costs are written for materials only. For a material, null means the
    // cost has no value; for the other groups the keys don't exist.
    if (m.nhom == "VL") {
        out = out.set("cuocBo", number(m.cuocBo))
                  .set("bocXep", number(m.bocXep))
                  .set("lenCao", number(m.lenCao));
    }
    if (project) {
        out = out.set("thanhTien", number(m.thanhTien));
    }
    return out;
}

json::Value listOut(const DanhSachVatTu& list, bool project)
{
    std::vector<json::Value> entries;
    for (const MucVatTu& m : list.muc) {
        entries.push_back(entryOut(m, project));
    }
    // The total difference is written for every list and is never null, unlike the amounts of
    // single entries.
    json::Object out{{"muc", json::Array(std::move(entries))},
                     {"tongChenh", list.tongChenh.toString()}};
    if (project) {
        out = out.set("thanhTien", json::Value(list.thanhTien.toString()));
    }
    return out;
}

}  // namespace

// Prints the resource lists as JSON: of one work item (--hang-muc) or of the whole project, per
// group VL, NC, M, with prices, differences and the tasks that consume each resource.
int vatTu(Invocation& call)
{
    std::string itemId;
    const bool oneItem = takeOption(call.args, "--hang-muc", itemId);
    // Comes before the argument check, which accepts a single FILE at most, so --du-lieu must
    // already be gone from the arguments by then.
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (call.args.size() > 1 || (!call.args.empty() && call.args[0].starts_with("--")) ||
        (oneItem && itemId.empty())) {
        return fail(call, kUsage);
    }
    const std::optional<json::Value> opened = openDocument(call);
    if (!opened) {
        return 1;
    }
    const json::Value& document = *opened;
    const TraMa traMa(*library);
    json::Object out;
    if (oneItem) {
        const json::Value& item = timHangMuc(document, itemId);
        // An unknown id gives a null value; stopping here keeps a mistyped id from being printed
        // as an item with empty lists.
        if (item.isNull()) {
            return fail(call, "Không có hạng mục " + itemId);
        }
        out = out.set("hangMuc", json::Value(itemId));
        for (const std::string_view group : kGroups) {
            out =
                out.set(group, listOut(*danhSachVatTuHangMuc(document, item, traMa, group), false));
        }
    } else {
        const auto lists = vatTuDuAn(document, traMa);
        // The index ties kGroups to lists->nhom: g = 1 writes the second list under "NC".
        for (std::size_t g = 0; g < kGroups.size(); ++g) {
            out = out.set(kGroups[g], listOut(lists->nhom[g], true));
        }
    }
    call.out << json::write(json::Value(std::move(out))) << '\n';
    return 0;
}

}  // namespace velor::cli
