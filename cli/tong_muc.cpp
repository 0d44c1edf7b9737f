// The investment total of an estimate file as JSON: its cost lines in order and its totals.
// Every amount is the canonical text of its exact value; a line without such a value has null.

#include <optional>
#include <ostream>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/tong_muc.h"
#include "core/document/json.h"
#include "core/worksheet/tra_ma.h"

namespace velor::cli {
namespace {

// Writes exact text for a present value and JSON null for a missing one, so null is never mistaken
// for zero.
json::Value number(const std::optional<Decimal>& value)
{
    return value ? json::Value(value->toString()) : json::Value();
}

// Turns one cost line into JSON. The amounts go through number and may be null; "hmId" appears
// only on lines that have one.
json::Value lineOut(const DongTongMuc& l)
{
    std::vector<json::Value> hooks;
    // Collects the names of the fields whose flag is set in l.sua, in this fixed order. With tyLe
    // and giaTriSau set, "sua" becomes ["tyLe","giaTriSau"]; with no flag set it is an empty
    // array.
    for (const auto& [name, on] :
         {std::pair{"tyLe", l.sua.tyLe}, std::pair{"heSo", l.sua.heSo},
          std::pair{"giaTri", l.sua.giaTri}, std::pair{"giaTriSau", l.sua.giaTriSau}}) {
        if (on) {
            hooks.emplace_back(name);
        }
    }
    json::Object out{{"stt", l.stt},
                     {"ten", l.ten},
                     {"cachTinh", l.cachTinh},
                     {"kyHieu", l.kyHieu},
                     {"cap", l.cap},
                     {"truoc", number(l.truoc)},
                     {"thue", number(l.thue)},
                     {"sau", number(l.sau)},
                     {"tyLe", number(l.tyLe)},
                     {"heSo", number(l.heSo)},
                     {"ma", l.ma},
                     {"coSo", number(l.coSo)},
                     {"tyLeTra", number(l.tyLeTra)},
                     {"suaTay", l.suaTay},
                     {"sua", json::Array(std::move(hooks))}};
    // An empty id leaves the key out altogether, so a reader must test for its presence rather
    // than for an empty text.
    if (!l.hmId.empty()) {
        out = out.set("hmId", l.hmId);
    }
    return out;
}

}  // namespace

int tongMuc(Invocation& call)
{
    const std::optional<Estimate> opened =
        openEstimate(call, "Cách dùng: velor tmdt [FILE] [--du-lieu THƯ_MỤC]");
    if (!opened) {
        return 1;
    }
    const json::Value& document = opened->document;
    // The lines and the totals below come from this one computation. Nothing is added up again
    // here, so the printed totals are the ones tongMucDuAn found.
    const auto total = tongMucDuAn(document, TraMa(opened->library));
    std::vector<json::Value> lines;
    for (const DongTongMuc& l : total->dong) {
        // Keeps the order of total->dong, which is the order of the printed lines.
        lines.push_back(lineOut(l));
    }
    const json::Object out{{"dong", json::Array(std::move(lines))},
                           {"truoc", number(total->truoc)},
                           {"thue", number(total->thue)},
                           {"sau", number(total->sau)},
                           {"coSoDuPhong", number(total->coSoDuPhong)},
                           {"lamTron", number(total->lamTron)},
                           {"bangChu", total->bangChu},
                           {"soLan", total->soLan}};
    call.out << json::write(out) << '\n';
    return 0;
}

}  // namespace velor::cli
