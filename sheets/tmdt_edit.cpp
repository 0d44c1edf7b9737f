/*
 * Turns typed cells, chooser clicks and the reset command of the investment total into new
 * documents, leaving the document passed in unchanged. An edit key is split at its first colon
 * into a field and a name, checked against the fixed lists below, and written under the record
 * `tmdt`. The reset command takes its count from soDongSuaTay and its action from veMacDinh, so
 * both must follow the same rules on which typed numbers stay.
 */
#include "sheets/tmdt_edit.h"

#include <array>
#include <string>

#include "core/costs/danh_muc_tmdt.h"
#include "core/costs/tong_muc.h"
#include "core/document/json.h"
#include "sheets/typed_store.h"

namespace velor::sheets {
namespace {

constexpr std::array<std::string_view, 4> kNumberFields = {"tyLe", "heSo", "giaTri", "giaTriSau"};
constexpr std::array<std::string_view, 3> kTextFields = {"loaiThietKe", "capCongTrinh",
                                                         "cachThamDinh"};

// "qlda" is accepted by hand besides the catalog codes, because project management can be edited
// too.
bool knownCode(std::string_view code)
{
    return code == "qlda" || timKhoanTmdt(code) != nullptr;
}

// Holds where BanGhiTmdt::so yields a number for the code, whereas coSoGoTay accepts any stored
// text that is not empty.
bool typed(const json::Value& duAn, std::string_view field, std::string_view code)
{
    return BanGhiTmdt::so(duAn.get("tmdt").get(field), code).has_value();
}

// Removal is a write of empty text. When nothing is stored under the code, the document comes back
// as it was.
json::Value without(const json::Value& duAn, std::string_view field, std::string_view code)
{
    if (duAn.get("tmdt").get(field).get(code).isNull()) {
        return duAn;
    }
    const json::PathStep path[] = {"tmdt", field, code};
    return ghiVanBanGo(duAn, path, "", 2);
}

}  // namespace

// A key such as "giaTri:qlda" splits into field "giaTri" and name "qlda". A key without a colon,
// with an unlisted field or with an unknown code gives nullopt before anything is written.
std::optional<json::Value> suaTmdt(const json::Value& duAn, std::string_view editKey,
                                   std::string_view text)
{
    const std::size_t colon = editKey.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view field = editKey.substr(0, colon);
    const std::string_view name = editKey.substr(colon + 1);
    if (field == "tt") {
        if (std::find(kTextFields.begin(), kTextFields.end(), name) == kTextFields.end()) {
            return std::nullopt;
        }
        const json::PathStep path[] = {"tmdt", name};
        return neuKhac(duAn, ghiVanBanGo(duAn, path, text, 1));
    }
    if (std::find(kNumberFields.begin(), kNumberFields.end(), field) == kNumberFields.end() ||
        !knownCode(name)) {
        return std::nullopt;
    }
    json::Value next = duAn;
    // The pre-tax and after-tax values exclude each other, so typing one first drops the other for
    // that code. Empty text skips this: clearing "giaTri" leaves a stored "giaTriSau" alone.
    if (!text.empty() && field == "giaTri") {
        next = without(next, "giaTriSau", name);
    } else if (!text.empty() && field == "giaTriSau") {
        next = without(next, "giaTri", name);
    }
    const json::PathStep path[] = {"tmdt", field, name};
    // The comparison is with the original duAn, not with next, so dropping the opposite value
    // counts as a change too.
    return neuKhac(duAn, ghiVanBanGo(next, path, text, 2));
}

bool coSoGoTay(const json::Value& duAn, std::string_view editKey)
{
    const std::size_t colon = editKey.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view field = editKey.substr(0, colon);
    if (std::find(kNumberFields.begin(), kNumberFields.end(), field) == kNumberFields.end()) {
        return false;
    }
    const std::string* text = duAn.get("tmdt").get(field).get(editKey.substr(colon + 1)).asString();
    return text != nullptr && !text->empty();
}

// Each choice carries a function that is applied to the document it is given later, not to the one
// open when the list was built. An unknown click key gives an empty list.
std::vector<LuaChonO> bamTmdt(const json::Value&, std::string_view clickKey)
{
    std::vector<LuaChonO> out;
    if (clickKey == kBamLoai) {
        for (const LoaiTmdt& kind : loaiTmdt()) {
            out.push_back({std::string(kind.ten), [key = kind.khoa](const json::Value& duAn) {
                               return json::setIn(duAn, {"tmdt", "loai"}, json::Value(key));
                           }});
        }
    } else if (clickKey == kBamCap) {
        for (const LoaiTmdt& level : capTmdt()) {
            out.push_back(
                {std::string(level.ten),
                 [key = level.khoa, name = level.ten](const json::Value& duAn) {
                     // Key and display name are written together, so that `capCongTrinh` matches
                     // the chosen level and replaces a text typed there before.
                     const json::Value next = json::setIn(duAn, {"tmdt", "cap"}, json::Value(key));
                     return json::setIn(next, {"tmdt", "capCongTrinh"}, json::Value(name));
                 }});
        }
    }
    return out;
}

// Walking the catalog rather than the given codes fixes the order and drops duplicates and unknown
// codes. An empty selection is stored as an empty array.
json::Value datChiPhiDaChon(const json::Value& duAn, const std::vector<std::string_view>& codes)
{
    std::vector<json::Value> chosen;
    for (const KhoanTmdt& k : danhMucTmdt()) {
        if (std::find(codes.begin(), codes.end(), k.ma) != codes.end()) {
            chosen.emplace_back(k.ma);
        }
    }
    return json::setIn(duAn, {"tmdt", "bat"}, json::Value(json::Array(std::move(chosen))));
}

std::size_t soDongSuaTay(const json::Value& duAn)
{
    std::size_t n = 0;
    // The two flags name what a reset would leave in place, so those numbers do not count. A typed
    // coefficient counts in any case.
    const auto lineTyped = [&](std::string_view code, bool keepRate, bool keepValues) {
        return (!keepRate && typed(duAn, "tyLe", code)) || typed(duAn, "heSo", code) ||
               (!keepValues && (typed(duAn, "giaTri", code) || typed(duAn, "giaTriSau", code)));
    };
    n += lineTyped("qlda", false, false) ? 1U : 0U;
    for (const KhoanTmdt* k : chiPhiDaChon(duAn.get("tmdt"))) {
        // A line adds at most one, however many of its numbers are typed: a rate and a coefficient
        // on one cost count as 1. The flags mirror the keep rules of veMacDinh.
        n += lineTyped(k->ma, !coBangTra(*k), goTay(*k)) ? 1U : 0U;
    }
    return n;
}

json::Value veMacDinh(const json::Value& duAn)
{
    json::Value next = duAn;
    for (const std::string_view field : kNumberFields) {
        const json::Object* typedNumbers = duAn.get("tmdt").get(field).asObject();
        if (typedNumbers == nullptr) {
            continue;
        }
        // The loop walks the entries of duAn while removals collect in next, so the object being
        // iterated does not change.
        for (const auto& entry : *typedNumbers) {
            const KhoanTmdt* k = timKhoanTmdt(entry.key);
            // Codes missing from the catalog keep nothing, and neither does any coefficient, since
            // no branch below covers "heSo".
            bool keep = false;
            if (k != nullptr && field == "tyLe") {
                keep = !coBangTra(*k);
            } else if (k != nullptr && (field == "giaTri" || field == "giaTriSau")) {
                keep = goTay(*k);
            }
            if (!keep) {
                next = without(next, field, entry.key);
            }
        }
    }
    return next;
}

std::vector<LenhSheet> lenhTmdt(const json::Value& duAn)
{
    const std::size_t typedLines = soDongSuaTay(duAn);
    LenhSheet reset;
    reset.nhan = "Về % mặc định";
    if (typedLines > 0) {
        reset.nhan += " (" + std::to_string(typedLines) + " dòng sửa tay)";
    }
    reset.goiY =
        "Đưa mọi tỷ lệ, hệ số, giá trị sửa tay từ chi phí quản lý dự án trở xuống về số phần mềm "
        "tra (hoàn tác được)";
    // With no typed line counted the command is disabled and its label carries no number.
    reset.bat = typedLines > 0;
    reset.khoaDoi = std::string(kTheVeMacDinhTmdt);
    reset.ap = [](const json::Value& current) { return veMacDinh(current); };
    return {std::move(reset)};
}

std::string_view ghiChuTmdt(const json::Value&)
{
    return "Bấm ô loại công trình, cấp công trình để chọn; gõ tỷ lệ, hệ số, giá trị vào ô để sửa "
           "tay";
}

}  // namespace velor::sheets
