/*
 * Builds signature blocks and templates and puts them into layouts. khoiKy makes the basic block,
 * spread places copies of it side by side for the built-in templates, and mauDaLuu brings stored
 * ones to the same MauKy shape. chenMauKy then appends a template's blocks to a layout, and
 * ghiBoCucKy writes a layout into the project. JSON values are not edited in place: set and
 * push_back return the changed value, so their results must be assigned or returned.
 */
#include "sheets/signature_templates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sheets/signature_blocks.h"
#include "sheets/signature_layout.h"

namespace velor::sheets {
namespace {

struct Signer {
    std::string_view title;
    bool dated;
};

// Evenly spread (a single block sits on the right half); undated blocks one line lower so that
// every title line is level.
MauKy spread(std::string_view name, std::initializer_list<Signer> signers)
{
    const bool anyDated =
        std::any_of(signers.begin(), signers.end(), [](const Signer& s) { return s.dated; });
    const double n = static_cast<double>(signers.size());
    MauKy made{std::string(name), {}};
    double i = 0;
    for (const Signer& signer : signers) {
        const json::Value base = khoiKy(signer.title, signer.dated);
        json::Object block = *base.asObject();
        // For two signers x is 0 and 0.5 and each width 0.5. If only the second is dated, the
        // first gets y 52 and the second y 26; the date line pushes the second title down to 52 as
        // well.
        block = block.set("x", n == 1 ? 0.5 : i / n)
                    .set("rong", n == 1 ? 0.5 : 1 / n)
                    .set("y", kDongKy + (anyDated && !signer.dated ? kDongKy : 0));
        made.khoi = made.khoi.push_back(std::move(block));
        i += 1;
    }
    return made;
}

}  // namespace

json::Value khoiKy(std::string_view chucDanh, bool ngay, std::string_view ten,
                   std::string_view chuNgay)
{
    json::Object block{
        {"x", 0},    {"rong", 1}, {"y", 0}, {"cao", 3 * kDongKy}, {"chucDanh", chucDanh},
        {"ten", ten}};
    // The key is left out when there is no date; the height calculation reads a missing "ngay" as
    // false.
    if (ngay) {
        block = block.set("ngay", true);
    }
    if (!chuNgay.empty()) {
        block = block.set("chuNgay", chuNgay);
    }
    return block;
}

const std::vector<MauKy>& mauCoSan()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<MauKy> templates{
        spread("Hai người ký", {{"NGƯỜI LẬP", false}, {"NGƯỜI CHỦ TRÌ", true}}),
        spread("Chủ đầu tư, đơn vị lập", {{"CHỦ ĐẦU TƯ", false}, {"ĐƠN VỊ LẬP", true}}),
        spread("Ba người ký",
               {{"NGƯỜI LẬP", false}, {"NGƯỜI KIỂM TRA", false}, {"NGƯỜI CHỦ TRÌ", true}}),
        spread("Một người ký", {{"GIÁM ĐỐC", true}}),
    };
    return templates;
}

std::vector<MauKy> mauDaLuu(const json::Value& stored, const std::vector<int>& columnWidths)
{
    std::vector<MauKy> saved;
    const json::Array* entries = stored.asArray();
    if (entries == nullptr) {
        return saved;
    }
    for (const json::Value& entry : *entries) {
        const std::string* name = entry.get("ten").asString();
        const json::Value blocks = khoiCuaBoCuc(entry, columnWidths).get("khoi");
        // An entry needs a non-empty text name and a block array after conversion; one bad entry
        // is skipped without losing the others. An empty block array is accepted.
        if (name != nullptr && !name->empty() && blocks.asArray() != nullptr) {
            saved.push_back({*name, *blocks.asArray()});
        }
    }
    return saved;
}

json::Value chenMauKy(const json::Value& layout, const json::Array& blocks,
                      const std::function<std::string()>& newId)
{
    const json::Array* existing = layout.get("khoi").asArray();
    // Only "khoi" is read here and "hang" is erased at the end, so a layout still in row form must
    // be converted beforehand or its rows are lost.
    json::Array result = existing != nullptr ? *existing : json::Array();
    double shift = 0;
    if (!result.empty() && !blocks.empty()) {
        double top = std::numeric_limits<double>::max();
        for (const json::Value& block : blocks) {
            const double y = block.get("y").numberOr(0);
            top = std::min(top, std::isfinite(y) ? y : 0);
        }
        // One shift for all the blocks keeps their relative positions. With a layout 156 high and
        // a template top of 26, the shift is 156, so the topmost block lands at 182, one line
        // below the bottom.
        shift = chieuCaoBoCuc(layout) + kDongKy - top;
    }
    for (const json::Value& block : blocks) {
        const json::Object* fields = block.asObject();
        if (fields == nullptr) {
            continue;
        }
        const double y = block.get("y").numberOr(0);
        // The y is read by the same rule as when the top was sought, non-finite as 0; otherwise
        // the shift would not fit the block. Any id the block already carries is replaced.
        result = result.push_back(
            fields->set("id", newId()).set("y", (std::isfinite(y) ? y : 0) + shift));
    }
    const json::Object* fields = layout.asObject();
    json::Object out = fields != nullptr ? fields->erase("hang") : json::Object();
    return out.set("khoi", std::move(result));
}

std::string maKhoiMoi(const std::function<unsigned()>& random)
{
    static constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string id;
    for (int i = 0; i < 8; ++i) {
        // The remainder is between 0 and 35, so it always indexes a digit: 35 gives z, 36 gives 0
        // again.
        id += kDigits[random() % kDigits.size()];
    }
    return id;
}

json::Value ghiBoCucKy(const json::Value& duAn, std::string_view sheetKey,
                       const json::Value& layout)
{
    const json::Object* root = duAn.asObject();
    if (root == nullptr) {
        return duAn;
    }
    const json::Object* all = duAn.get("chuKy").asObject();
    // A missing or non-object "chuKy" starts as an empty object; otherwise the layouts of the
    // other sheets are carried over.
    const json::Object layouts = all != nullptr ? *all : json::Object();
    return root->set("chuKy", layouts.set(sheetKey, layout));
}

}  // namespace velor::sheets
