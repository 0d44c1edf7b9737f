#pragma once

#include <memory>

#include "core/document/json_value.h"
#include "core/norms/dinh_muc.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// The norm entry of a task: a library entry (valid while the lookup's library lives) or the
// provisional entry made from the task's own resources (kept alive by this handle).
class DinhMucCongTac {
public:
    DinhMucCongTac() = default;
    DinhMucCongTac(const DinhMuc* entry, std::shared_ptr<const void> owner, bool tamTinh)
        : entry_(entry), owner_(std::move(owner)), tamTinh_(tamTinh)
    {
    }

    const DinhMuc* get() const { return entry_; }
    const DinhMuc* operator->() const { return entry_; }
    explicit operator bool() const { return entry_ != nullptr; }
    // A provisional entry (code starting "TT" with resources of its own).
    bool tamTinh() const { return tamTinh_; }

private:
    const DinhMuc* entry_ = nullptr;
    std::shared_ptr<const void> owner_;
    bool tamTinh_ = false;
};

// The task's provisional entry when its trimmed code starts with "TT" (either case) and `vatTuTT`
// names a resource, built once per row object; else the library entry of its code; else none.
DinhMucCongTac taskNorm(const json::Object& row, const TraMa& lookup);

// Whether the task has a code at all (a non-blank `ma`).
bool coMa(const json::Object& row);

// The norm's consumption lines the way every listing shows them: group by group (VL, NC, M),
// `batDauNhom(g)` before the first line of each group that has lines, then `dong(line)` for each
// of its lines in file order.
template <class BatDauNhom, class Dong>
void theoNhom(const DinhMuc& norm, BatDauNhom&& batDauNhom, Dong&& dong)
{
    for (std::size_t g = 0; g < 3; ++g) {
        bool started = false;
        for (const HaoPhi& line : norm.haoPhi) {
            if (groupIndex(line.nhom) != g) {
                continue;
            }
            if (!started) {
                batDauNhom(g);
                started = true;
            }
            dong(line);
        }
    }
}

}  // namespace velor
