/*
 * Edits the signature blocks of a layout and returns the result as a new value, leaving the one
 * passed in as it was. Edits that look up a block give the layout back unchanged when its id is
 * unknown. batKhiDoi and batMep only propose a snapped place; datViTri stores one, after rangBuoc
 * has clamped it. Across the table, places are fractions of its width; down the page they are
 * absolute, hence the separate snapping distances. thangHang, thangCot and chiaDeu arrange other
 * blocks by the named one.
 */
#include "sheets/signature_edit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "sheets/signature_blocks.h"
#include "sheets/signature_layout.h"

namespace velor::sheets {
namespace {

constexpr double kBatNgang = 8;    // pixels, title lines
constexpr double kBatDoc = 0.012;  // of the width, edges and centres
constexpr double kRongNhoNhat = 0.08;

// A layout still in the `hang` form counts as having no blocks here, so it must go through
// khoiCuaBoCuc before it is edited.
json::Array blocksOf(const json::Value& layout)
{
    const json::Array* blocks = layout.get("khoi").asArray();
    return blocks != nullptr ? *blocks : json::Array();
}

// The first match wins, so ids have to be unique within a layout.
std::optional<std::size_t> indexOf(const json::Array& blocks, std::string_view id)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].get("id").stringOr() == id) {
            return i;
        }
    }
    return std::nullopt;
}

// Keeps the other fields of the layout; one that is not an object is replaced by a new object.
json::Value withBlocks(const json::Value& layout, json::Array blocks)
{
    const json::Object* fields = layout.asObject();
    return (fields != nullptr ? *fields : json::Object()).set("khoi", std::move(blocks));
}

// The layout with block `id` replaced by change(block).
json::Value change(const json::Value& layout, std::string_view id,
                   const std::function<json::Object(const json::Object&)>& edit)
{
    // `edit` returns the whole new block, so fields it should keep must come from the object it is
    // given. A block that is not an object is left alone.
    const json::Array blocks = blocksOf(layout);
    const std::optional<std::size_t> at = indexOf(blocks, id);
    if (!at || blocks[*at].asObject() == nullptr) {
        return layout;
    }
    return withBlocks(layout, blocks.set(*at, edit(*blocks[*at].asObject())));
}

// The stored values, with a missing width read as the full table, as hinhKhoiKy does. x and rong
// may still lie outside 0 to 1 here.
ViTriKhoi geometry(const json::Value& block)
{
    return {soCuaKhoi(block.get("x")), soCuaKhoi(block.get("rong"), 1), soCuaKhoi(block.get("y")),
            std::max(0.0, soCuaKhoi(block.get("cao")))};
}

// A date line pushes the title down by one line, so blocks are aligned by this height and not by
// their y.
double titleTop(const json::Value& block)
{
    return soCuaKhoi(block.get("y")) + (block.get("ngay").boolOr(false) ? kDongKy : 0);
}

// Ranges that only touch do not overlap: 0 to 0.5 and 0.5 to 1 count as side by side.
bool overlap(double a0, double a1, double b0, double b1)
{
    return a0 < b1 && b0 < a1;
}

bool overlapsVertically(const json::Value& a, const json::Value& b)
{
    const double ay = soCuaKhoi(a.get("y"));
    const double by = soCuaKhoi(b.get("y"));
    return overlap(ay, ay + chieuCaoKhoi(a), by, by + chieuCaoKhoi(b));
}

// The x targets of the other blocks: their left and right edges (and centres when asked).
std::vector<double> targetsBesides(const json::Array& blocks, std::string_view id, bool centres)
{
    // The table's own edges and middle are targets too, so a block can snap even when it is the
    // only one.
    std::vector<double> targets{0, 0.5, 1};
    for (const json::Value& other : blocks) {
        if (other.get("id").stringOr() == id) {
            continue;
        }
        const ViTriKhoi g = geometry(other);
        targets.push_back(g.x);
        targets.push_back(g.x + g.rong);
        if (centres) {
            targets.push_back(g.x + g.rong / 2);
        }
    }
    return targets;
}

}  // namespace

std::optional<ViTriKhoi> viTriKhoi(const json::Value& layout, std::string_view id)
{
    const json::Array blocks = blocksOf(layout);
    const std::optional<std::size_t> at = indexOf(blocks, id);
    if (!at) {
        return std::nullopt;
    }
    return geometry(blocks[*at]);
}

// The width is settled first because x may go only up to 1 - rong: a rong of 0.3 with x 0.9 ends
// at x 0.7. y has no upper limit.
ViTriKhoi rangBuoc(ViTriKhoi at)
{
    at.rong = std::clamp(at.rong, kRongNhoNhat, 1.0);
    at.x = std::clamp(at.x, 0.0, 1.0 - at.rong);
    at.y = std::max(0.0, at.y);
    at.cao = std::max(0.0, at.cao);
    return at;
}

// The two axes snap independently, and ngangY or docX is set only when its axis did. The result is
// not clamped.
KetQuaBat batKhiDoi(const json::Value& layout, std::string_view id, ViTriKhoi wanted)
{
    KetQuaBat result{wanted, std::nullopt, std::nullopt};
    const json::Array blocks = blocksOf(layout);
    const std::optional<std::size_t> at = indexOf(blocks, id);
    if (!at) {
        return result;
    }
    // Titles are matched, not tops: a dated block moved beside an undated one at y 100 lands at
    // 100 - kDongKy.
    const double dateLine = blocks[*at].get("ngay").boolOr(false) ? kDongKy : 0;
    // Starting above the tolerance lets a distance of exactly kBatNgang still snap. Of equally
    // near titles the first one is kept.
    double bestY = kBatNgang + 1;
    for (const json::Value& other : blocks) {
        if (other.get("id").stringOr() == id) {
            continue;
        }
        const double theirs = titleTop(other);
        const double distance = std::abs(wanted.y + dateLine - theirs);
        if (distance <= kBatNgang && distance < bestY) {
            bestY = distance;
            result.viTri.y = theirs - dateLine;
            result.ngangY = theirs;
        }
    }
    double bestX = kBatDoc + 1;
    // Left edge, right edge and centre are each tried against each target, and the whole block
    // shifts by the gap. With x 0.395 and rong 0.2 the centre is 0.495, so the target 0.5 moves x
    // to 0.4.
    const double edges[] = {wanted.x, wanted.x + wanted.rong, wanted.x + wanted.rong / 2};
    for (const double target : targetsBesides(blocks, id, true)) {
        for (const double edge : edges) {
            const double distance = std::abs(edge - target);
            if (distance <= kBatDoc && distance < bestX) {
                bestX = distance;
                result.viTri.x = wanted.x + (target - edge);
                result.docX = target;
            }
        }
    }
    return result;
}

double batMep(const json::Value& layout, std::string_view id, double edge)
{
    double best = kBatDoc + 1;
    double snapped = edge;
    for (const double target : targetsBesides(blocksOf(layout), id, false)) {
        if (const double distance = std::abs(edge - target);
            distance <= kBatDoc && distance < best) {
            best = distance;
            snapped = target;
        }
    }
    return snapped;
}

json::Value datViTri(const json::Value& layout, std::string_view id, ViTriKhoi at)
{
    const ViTriKhoi kept = rangBuoc(at);
    return change(layout, id, [&](const json::Object& block) {
        return block.set("x", kept.x).set("rong", kept.rong).set("y", kept.y).set("cao", kept.cao);
    });
}

// Removing the last block leaves an empty `khoi`, not a missing one, so the layout stays in block
// form and khoiCuaBoCuc does not convert old rows again.
json::Value xoaKhoi(const json::Value& layout, std::string_view id)
{
    const json::Array blocks = blocksOf(layout);
    const std::optional<std::size_t> at = indexOf(blocks, id);
    return at ? withBlocks(layout, blocks.erase(*at)) : layout;
}

// The first signer is the block's own `ten`; `nguoiThem` holds only those after it. The empty name
// still gets its own line in hinhKhoiKy.
json::Value themNguoiKy(const json::Value& layout, std::string_view id)
{
    return change(layout, id, [](const json::Object& block) {
        const json::Array* more = block.get("nguoiThem").asArray();
        json::Array signers = more != nullptr ? *more : json::Array();
        return block.set("nguoiThem", signers.push_back(json::Object{{"ten", ""}}));
    });
}

// Takes away the last added signer; the block's own `ten` stays. An emptied list is erased, so the
// block has the same fields as one that never had extra signers.
json::Value botNguoiKy(const json::Value& layout, std::string_view id)
{
    return change(layout, id, [](const json::Object& block) {
        const json::Array* more = block.get("nguoiThem").asArray();
        if (more == nullptr || more->empty()) {
            return block;
        }
        const json::Array fewer = more->erase(more->size() - 1);
        return fewer.empty() ? block.erase("nguoiThem") : block.set("nguoiThem", fewer);
    });
}

// Only the flag changes. `chuNgay` stays, so switching the date on again brings its text back; y
// stays as well, so the title moves by a line.
json::Value datNgay(const json::Value& layout, std::string_view id, bool withDate)
{
    return change(layout, id, [withDate](const json::Object& block) {
        return withDate ? block.set("ngay", true) : block.erase("ngay");
    });
}

// `signer` counts like DongKy::nguoi: 0 is the block's own `ten`, and 2 is nguoiThem[1]. It is
// ignored for fields other than "ten", and a number past the list changes nothing.
json::Value datChu(const json::Value& layout, std::string_view id, std::string_view field,
                   std::size_t signer, std::string_view text)
{
    return change(layout, id, [&](const json::Object& block) {
        if (field != "ten" || signer == 0) {
            return block.set(field, text);
        }
        const json::Array* more = block.get("nguoiThem").asArray();
        if (more == nullptr || signer > more->size()) {
            return block;
        }
        const json::Object* person = (*more)[signer - 1].asObject();
        const json::Object named = (person != nullptr ? *person : json::Object()).set("ten", text);
        return block.set("nguoiThem", more->set(signer - 1, named));
    });
}

json::Value thangHang(const json::Value& layout, std::string_view id)
{
    json::Array blocks = blocksOf(layout);
    const std::optional<std::size_t> at = indexOf(blocks, id);
    if (!at) {
        return layout;
    }
    // Taken before the loop, which replaces `blocks`, so each block is compared with the reference
    // as it first stood.
    const json::Value reference = blocks[*at];
    const double title = titleTop(reference);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const json::Object* block = blocks[i].asObject();
        if (block != nullptr && overlapsVertically(reference, blocks[i])) {
            // A dated block is set one line higher so that its title, not its date, meets the
            // reference title. The floor at 0 wins over the alignment.
            const double own = blocks[i].get("ngay").boolOr(false) ? kDongKy : 0;
            blocks = blocks.set(i, block->set("y", std::max(0.0, title - own)));
        }
    }
    return withBlocks(layout, std::move(blocks));
}

json::Value thangCot(const json::Value& layout, std::string_view id)
{
    json::Array blocks = blocksOf(layout);
    const std::optional<std::size_t> at = indexOf(blocks, id);
    if (!at) {
        return layout;
    }
    // Blocks sharing part of the reference's x range take its x and width, at whatever height they
    // stand. Only overlap with the reference counts; a block overlapping just another moved block
    // stays where it is.
    const ViTriKhoi reference = geometry(blocks[*at]);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const json::Object* block = blocks[i].asObject();
        const ViTriKhoi own = geometry(blocks[i]);
        if (block != nullptr &&
            overlap(own.x, own.x + own.rong, reference.x, reference.x + reference.rong)) {
            blocks = blocks.set(i, block->set("x", reference.x).set("rong", reference.rong));
        }
    }
    return withBlocks(layout, std::move(blocks));
}

// Divides the table's width evenly among the blocks at the height of the named one, then levels
// their titles through thangHang. Three blocks get x 0, 1/3 and 2/3 with a width of 1/3 each; a
// lone block gets the right half.
json::Value chiaDeu(const json::Value& layout, std::string_view id)
{
    json::Array blocks = blocksOf(layout);
    const std::optional<std::size_t> at = indexOf(blocks, id);
    if (!at) {
        return layout;
    }
    const json::Value reference = blocks[*at];
    std::vector<std::size_t> row;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].asObject() != nullptr && overlapsVertically(reference, blocks[i])) {
            row.push_back(i);
        }
    }
    // Only the indices are sorted, so the blocks keep their order in `khoi`. Blocks with the same
    // x keep their order among themselves.
    std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
        return soCuaKhoi(blocks[a].get("x")) < soCuaKhoi(blocks[b].get("x"));
    });
    const double n = static_cast<double>(row.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        const double x = n == 1 ? 0.5 : static_cast<double>(k) / n;
        const double rong = n == 1 ? 0.5 : 1 / n;
        // asObject() is not null here, since `row` took in only blocks that are objects.
        blocks = blocks.set(row[k], blocks[row[k]].asObject()->set("x", x).set("rong", rong));
    }
    return thangHang(withBlocks(layout, std::move(blocks)), id);
}

// Adds a copy of `block` under the new id, keeping its other fields. `id` must not be in use in
// the layout, because lookups stop at the first match.
json::Value danKhoi(const json::Value& layout, const json::Value& block, const std::string& id)
{
    const json::Object* fields = block.asObject();
    if (fields == nullptr) {
        return layout;
    }
    const json::Array blocks = blocksOf(layout);
    double x = soCuaKhoi(block.get("x"));
    double y = soCuaKhoi(block.get("y"));
    // Reads x and y by reference, so each call tests the shifted place. A copy pasted over its
    // source at x 0.1, y 40 moves to 0.12, 60, and the next one to 0.14, 80. The limit of 500
    // tries bounds the search.
    const auto crowded = [&] {
        return std::any_of(blocks.begin(), blocks.end(), [&](const json::Value& other) {
            return std::abs(soCuaKhoi(other.get("x")) - x) <= 0.005 &&
                   std::abs(soCuaKhoi(other.get("y")) - y) <= 4;
        });
    };
    for (int tries = 0; tries < 500 && crowded(); ++tries) {
        x += 0.02;
        y += 20;
    }
    const double rong = std::clamp(soCuaKhoi(block.get("rong"), 1), kRongNhoNhat, 1.0);
    return withBlocks(
        layout, blocks.push_back(
                    fields->set("id", id).set("x", std::clamp(x, 0.0, 1.0 - rong)).set("y", y)));
}

// Blocks are saved without their ids, and entries that are not objects are dropped. A saved layout
// of the same name is replaced where it stands, so the list keeps its order; a new name goes to
// the end. A `stored` that is not an array counts as an empty list.
json::Value luuMau(const json::Value& stored, std::string_view name, const json::Value& layout)
{
    json::Array blocks;
    for (const json::Value& block : blocksOf(layout)) {
        if (const json::Object* fields = block.asObject()) {
            blocks = blocks.push_back(fields->erase("id"));
        }
    }
    json::Array list;
    bool replaced = false;
    const json::Object saved{{"ten", name}, {"khoi", blocks}};
    if (const json::Array* entries = stored.asArray()) {
        for (const json::Value& entry : *entries) {
            if (entry.get("ten").stringOr() == name) {
                list = list.push_back(saved);
                replaced = true;
            } else {
                list = list.push_back(entry);
            }
        }
    }
    return replaced ? json::Value(list) : json::Value(list.push_back(saved));
}

}  // namespace velor::sheets
