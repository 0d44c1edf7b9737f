/*
 * Builds the lists of printable sheets by combining fixed tables with the document's work items,
 * then narrows them to the user's choices. Both catalogs come from one template, so keys are
 * formed alike in either mode. sheetDaTich picks the mode through cheDoTuyY: free mode follows the
 * order of the chosen keys, while tree mode keeps the catalog's order and drops the excluded keys.
 */
#include "output/render_catalog.h"

#include <set>
#include <string_view>

#include "core/document/json.h"

namespace velor::output {
namespace {

struct Loai {
    std::string_view id;
    std::string_view ten;
};

// The ids become the keys matched against `bo` and `thuTu`, so changing one disconnects choices
// saved under it. Row order is catalog order.
constexpr Loai kChungCay[] = {{"bia-ngoai", "Bìa ngoài"},
                              {"bia-trong", "Bìa trong"},
                              {"thuyet-minh", "Thuyết minh"},
                              {"tmdt", "Tổng mức đầu tư"}};

constexpr Loai kHangMucCay[] = {{"thdt-hang-muc", "Tổng hợp dự toán hạng mục"},
                                {"cong-trinh", "Công trình"},
                                {"vat-lieu", "Vật liệu"},
                                {"nhan-cong", "Nhân công"},
                                {"may-thi-cong", "Máy thi công"}};

constexpr Loai kChungTuyY[] = {
    {"bia-ngoai", "Bìa ngoài"},
    {"bia-trong", "Bìa trong"},
    {"thuyet-minh", "Thuyết minh"},
    {"tmdt", "Tổng mức đầu tư"},
    {"th-vl-nc-m", "Tổng hợp vật liệu, nhân công, máy"},
    {"hang-muc-chung", "Tổng hợp chi phí hạng mục chung"},
    {"chi-phi-tb", "Tổng hợp chi phí thiết bị"},
    {"dp-truot-gia", "Dự phòng trượt giá"},
    {"goi-thau-xd", "Gói thầu thi công xây dựng"},
    {"goi-thau-tb", "Gói thầu mua sắm vật tư, thiết bị"},
    {"th-gia-du-thau", "Tổng hợp giá dự thầu"},
    {"luong-nc", "Lương nhân công"},
    {"tinh-gia-ca-may", "Tính giá ca máy"},
    {"nhien-lieu", "Tổng hợp nhiên liệu"},
    {"cuoc-oto", "Cước ô tô"},
    {"cuoc-bo", "Cước bộ"},
    {"boc-xep", "Bốc xếp"},
    {"vl-len-cao", "Vật liệu vận chuyển lên cao"},
};

constexpr Loai kHangMucTuyY[] = {{"cong-trinh", "Công trình"},
                                 {"hao-phi-vt", "Hao phí vật tư"},
                                 {"don-gia-chi-tiet", "Đơn giá chi tiết"},
                                 {"phu-luc-vua", "Tổng hợp phụ lục vữa"},
                                 {"vat-lieu", "Vật liệu"},
                                 {"nhan-cong", "Nhân công"},
                                 {"may-thi-cong", "Máy thi công"},
                                 {"thdt-hang-muc", "Tổng hợp dự toán hạng mục"},
                                 {"du-thau", "Bảng giá dự thầu"}};

std::string textOf(const json::Value& value)
{
    // A value that is not a string reads as empty text, so callers need no check of their own.
    const std::string* text = value.asString();
    return text != nullptr ? *text : std::string();
}

// A and B are deduced from the tables, so tables of different lengths share this code. Two work
// items give a tree catalog of 4 + 2 * 5 = 14 entries.
template <std::size_t A, std::size_t B>
std::vector<MucCatalog> catalog(const json::Value& duAn, const Loai (&chung)[A],
                                const Loai (&hangMuc)[B])
{
    std::vector<MucCatalog> entries;
    for (const Loai& loai : chung) {
        entries.push_back({std::string(loai.id), std::string(loai.ten), std::string(loai.id), {}});
    }
    // Without an array of work items the catalog holds just the project-wide sheets.
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            const std::string id = textOf(item.get("id"));
            for (const Loai& loai : hangMuc) {
                // Work item "h1" gives the key "cong-trinh:h1"; work items with equal ids would
                // give equal keys.
                entries.push_back({std::string(loai.id) + ":" + id, std::string(loai.ten),
                                   std::string(loai.id), id});
            }
        }
    }
    return entries;
}

}  // namespace

std::vector<MucCatalog> catalogCay(const json::Value& duAn)
{
    return catalog(duAn, kChungCay, kHangMucCay);
}

std::vector<MucCatalog> catalogTuyY(const json::Value& duAn)
{
    return catalog(duAn, kChungTuyY, kHangMucTuyY);
}

bool cheDoTuyY(const json::Value& duAn)
{
    return textOf(duAn.get("inAn").get("cheDo")) == "tuy-y";
}

std::vector<MucCatalog> sheetDaTich(const json::Value& duAn)
{
    const json::Value& inAn = duAn.get("inAn");
    std::vector<MucCatalog> ticked;
    if (cheDoTuyY(duAn)) {
        const std::vector<MucCatalog> all = catalogTuyY(duAn);
        std::set<std::string> seen;
        for (const std::string& key : json::stringItems(inAn.get("thuTu"))) {
            for (const MucCatalog& entry : all) {
                // A key enters `seen` only when it matches an entry, and only its first match is
                // taken. The order "tmdt", "x", "tmdt" therefore yields one entry: "x" matches
                // nothing and the second "tmdt" is already seen.
                if (entry.khoa == key && seen.insert(key).second) {
                    ticked.push_back(entry);
                }
            }
        }
        return ticked;
    }
    const std::vector<std::string> unticked = json::stringItems(inAn.get("bo"));
    const std::set<std::string> left(unticked.begin(), unticked.end());
    for (MucCatalog& entry : catalogCay(duAn)) {
        // Tree mode stores what is left out, so an empty `bo` ticks the whole catalog.
        if (!left.contains(entry.khoa)) {
            ticked.push_back(std::move(entry));
        }
    }
    return ticked;
}

std::string viTriSoCua(const json::Value& duAn)
{
    const std::string position = textOf(duAn.get("inAn").get("soTrang"));
    return position == "duoi-giua" || position == "duoi-phai" || position == "tren-giua"
               ? position
               : std::string();
}

}  // namespace velor::output
