/*
 * Turns the province list into checked folder records and uses them to find and read a province's
 * communes. The list is read from the carried files on each call, then validated, sorted and
 * searched by normalised code. Errors of the list keep their message up to docDanhMucTinh and
 * thuMucCuaTinh, while docXaCuaTinh reduces any failure to an empty optional.
 */
#include "core/prices/thu_muc_tinh.h"

#include <algorithm>
#include <set>

#include "core/document/json.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

bool isCode(std::string_view code)
{
    // Only these characters may enter a folder name, so a code can hold no slash, dot or capital
    // letter.
    return !code.empty() && code.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") ==
                                std::string_view::npos;
}

bool isNumber(std::string_view so)
{
    return so.size() == 2 && so[0] >= '0' && so[0] <= '9' && so[1] >= '0' && so[1] <= '9';
}

}  // namespace

Result<std::vector<ThuMucTinh>> kiemTraDanhMucTinh(const json::Value& danhMuc)
{
    const json::Array* list = danhMuc.get("tinh").asArray();
    if (danhMuc.get("dinhDang").stringOr() != "tinh/1" || list == nullptr) {
        return EvalError{"File danh mục tỉnh không đúng định dạng tinh/1"};
    }
    std::vector<ThuMucTinh> out;
    std::set<std::string> numbers;
    for (const json::Value& entry : *list) {
        ThuMucTinh folder{std::string(entry.get("so").stringOr()),
                          std::string(entry.get("maTinh").stringOr()),
                          std::string(entry.get("tenTinh").stringOr()),
                          std::string(entry.get("thuMuc").stringOr())};
        // The folder is stored in the list but must equal what its parts give: "01" and
        // "thanh-hoa" allow only "01-thanh-hoa". One bad entry refuses the whole list.
        if (!isNumber(folder.so) || !isCode(folder.maTinh) || !entry.get("tenTinh").isString() ||
            folder.thuMuc != folder.so + "-" + folder.maTinh) {
            return EvalError{"Module tỉnh hỏng: " + json::write(entry)};
        }
        if (!numbers.insert(folder.so).second) {
            return EvalError{"Trùng số module tỉnh " + folder.so};
        }
        out.push_back(std::move(folder));
    }
    // The numbers are two digits each and unique by now, so comparing them as text gives their
    // numeric order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ThuMucTinh& a, const ThuMucTinh& b) { return a.so < b.so; });
    return out;
}

Result<std::vector<ThuMucTinh>> docDanhMucTinh(const NguonGia& nguon)
{
    Result<std::string> bytes = nguon.docNhung(kTepDanhMucTinh);
    if (!bytes) {
        return bytes.error();
    }
    const json::Parsed parsed = json::parse(*bytes);
    // Text that does not parse is passed on as a default value, which lacks the "tinh/1" mark and
    // so fails with the format message.
    return kiemTraDanhMucTinh(parsed.value ? *parsed.value : json::Value());
}

Result<std::string> thuMucCuaTinh(const std::vector<ThuMucTinh>& danhMuc, std::string_view maTinh)
{
    const std::string code = chuanHoaMaTinh(maTinh);
    // Answered before the search, so the nation-wide folder needs no entry in the list.
    if (code == kToanQuoc) {
        return std::string(kToanQuoc);
    }
    for (const ThuMucTinh& folder : danhMuc) {
        // Both sides are normalised, so "01-thanh-hoa" and "tinh-thanh-hoa" find the entry
        // "thanh-hoa".
        if (chuanHoaMaTinh(folder.maTinh) == code) {
            return folder.thuMuc;
        }
    }
    return EvalError{"Chưa có module dữ liệu của tỉnh " + std::string(maTinh) +
                     " trong danh-muc-tinh.json"};
}

std::optional<std::vector<Xa>> docXaCuaTinh(const NguonGia& nguon, std::string_view maTinh)
{
    const Result<std::vector<ThuMucTinh>> folders = docDanhMucTinh(nguon);
    if (!folders) {
        return std::nullopt;
    }
    const Result<std::string> folder = thuMucCuaTinh(*folders, maTinh);
    if (!folder) {
        return std::nullopt;
    }
    const Result<std::string> bytes = nguon.docNhung(*folder + "/dia-gioi.json");
    if (!bytes) {
        return std::nullopt;
    }
    const json::Parsed parsed = json::parse(*bytes);
    const json::Array* list = parsed.value ? parsed.value->get("xa").asArray() : nullptr;
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<Xa> out;
    for (const json::Value& entry : *list) {
        const std::string_view ten = entry.get("ten").stringOr();
        const std::string_view loai = entry.get("loai").stringOr();
        // Entries without a name or of another kind are skipped, not treated as errors, so the
        // result can be an empty list, which is distinct from no list.
        if (!ten.empty() && (loai == "xã" || loai == "phường")) {
            out.push_back({std::string(ten), std::string(loai)});
        }
    }
    return out;
}

}  // namespace velor
