/*
 * Edits the truck freight data of a project and returns the changed document, leaving the one
 * passed in as it was. Under cuocOto, "dong" holds settings by material code, "tuyen" routes by
 * route key and "toaDo" coordinate texts by key. khoaTuyenCua gives the key of a material, so
 * several materials can share one route, and a new source can move a material to another key. New
 * routes are stored through ghiCungDuongCua, which also clears the older distance and class
 * fields.
 */
#include "core/transport/sua_cuoc_oto.h"

#include <string>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"

namespace velor {

namespace {

json::Value withSetting(const json::Value& duAn, std::string_view ma, std::string_view truong,
                        std::string_view text)
{
    const std::string_view value = trimBlanks(text);
    if (!value.empty()) {
        return json::setIn(duAn, {"cuocOto", "dong", ma, truong}, json::Value(value));
    }
    json::Value result = json::eraseIn(duAn, {"cuocOto", "dong", ma, truong});
    // Removing the last field would otherwise leave an empty record that the loops over "dong"
    // still visit.
    const json::Object* left = json::getIn(result, {"cuocOto", "dong", ma}).asObject();
    if (left != nullptr && left->empty()) {
        result = json::eraseIn(result, {"cuocOto", "dong", ma});
    }
    return result;
}

// Asks only whether the key is present, not whether its route can be read.
bool routeStored(const json::Value& duAn, std::string_view khoa)
{
    const json::Object* routes = duAn.get("cuocOto").get("tuyen").asObject();
    return routes != nullptr && routes->contains(khoa);
}

// Whether a material other than `ma` takes its route from the key.
bool sharedWithOthers(const json::Value& duAn, std::string_view ma, std::string_view khoa)
{
    const json::Object* settings = duAn.get("cuocOto").get("dong").asObject();
    if (settings == nullptr) {
        return false;
    }
    for (const auto& [code, setting] : *settings) {
        if (code != ma && khoaTuyenCua(duAn, code) == khoa) {
            return true;
        }
    }
    return false;
}

json::Value withoutOlderRoute(const json::Value& duAn, std::string_view khoa)
{
    json::Value result = duAn;
    if (const json::Object* settings = duAn.get("cuocOto").get("dong").asObject()) {
        // Both the loop and the key lookup use the unchanged duAn, so erasing fields from result
        // disturbs neither.
        for (const auto& [code, setting] : *settings) {
            if (khoaTuyenCua(duAn, code) != khoa) {
                continue;
            }
            for (const std::string_view field : {"cuLy", "loaiDuong"}) {
                result = withSetting(result, code, field, "");
            }
        }
    }
    return result;
}

}  // namespace

json::Value datCaiDatCuoc(const json::Value& duAn, std::string_view ma, std::string_view truong,
                          std::string_view text)
{
    return withSetting(duAn, ma, truong, text);
}

json::Value doiNguonCuoc(const json::Value& duAn, std::string_view ma, std::string_view nguon)
{
    // Read before the source changes, because afterwards the material may point to another key.
    const CungDuong before = cungDuongCua(duAn, ma);
    json::Value result = withSetting(duAn, ma, "nguon", nguon);
    const std::string khoa = khoaTuyenCua(result, ma);
    // A route already stored under the new key wins, and the material takes it over. Otherwise the
    // earlier route is written there; the entry under the old key is not erased here.
    if (!before.empty() && !routeStored(result, khoa)) {
        result = ghiCungDuongCua(result, ma, before);
    }
    return result;
}

json::Value ghiCungDuongCua(const json::Value& duAn, std::string_view ma,
                            const CungDuong& cungDuong)
{
    const std::string khoa = khoaTuyenCua(duAn, ma);
    // Every material with this key loses its older fields, so none keeps a distance of its own
    // beside the shared route.
    json::Value result = withoutOlderRoute(duAn, khoa);
    // The material's own older fields even when its settings record has no source.
    for (const std::string_view field : {"cuLy", "loaiDuong"}) {
        result = withSetting(result, ma, field, "");
    }
    if (cungDuong.empty()) {
        result = json::eraseIn(result, {"cuocOto", "tuyen", khoa});
        const json::Object* left = result.get("cuocOto").get("tuyen").asObject();
        if (left != nullptr && left->empty()) {
            result = json::eraseIn(result, {"cuocOto", "tuyen"});
        }
        return result;
    }
    return json::setIn(result, {"cuocOto", "tuyen", khoa}, ghiCungDuong(cungDuong));
}

std::optional<json::Value> datCuLyTong(const json::Value& duAn, std::string_view ma,
                                       std::string_view text)
{
    CungDuong route = cungDuongCua(duAn, ma);
    // One total cannot be divided among several segments, so such a route is refused even when the
    // text is empty.
    if (route.size() > 1) {
        return std::nullopt;
    }
    const std::string_view typed = trimBlanks(text);
    if (typed.empty()) {
        return ghiCungDuongCua(duAn, ma, {});
    }
    // A scratch segment tests the typed text before the route is touched.
    DoanDuong length;
    length.dai = std::string(typed);
    if (!doDaiDoan(length)) {
        return std::nullopt;
    }
    if (route.empty()) {
        route.push_back(DoanDuong{"", "", std::to_string(kLoaiDuongMacDinh), false, ""});
    }
    // Only the length changes: an existing segment keeps its name, class, estimate mark and shape.
    route[0].dai = length.dai;
    return ghiCungDuongCua(duAn, ma, route);
}

std::optional<json::Value> datLoaiDuongDon(const json::Value& duAn, std::string_view ma,
                                           std::string_view text)
{
    CungDuong route = cungDuongCua(duAn, ma);
    const std::optional<int> loai = docLoaiDuong(text);
    if (route.size() != 1 || !loai) {
        return std::nullopt;
    }
    // Stored as the bare number, so "L4" becomes "4".
    route[0].loai = std::to_string(*loai);
    // The user has now chosen the class, so it is no longer an estimate.
    route[0].uocTinh = false;
    return ghiCungDuongCua(duAn, ma, route);
}

json::Value dungCungDuongCuaNguon(const json::Value& duAn, std::string_view ma,
                                  std::string_view nguon)
{
    // The key must be taken before the new source is written; afterwards it could be the new
    // source's key, and the erase below would remove the very route the material is to use.
    const std::string own = khoaTuyenCua(duAn, ma);
    json::Value result = duAn;
    // The older fields are the material's own; a stored route of a source may be another's too.
    for (const std::string_view field : {"cuLy", "loaiDuong"}) {
        result = withSetting(result, ma, field, "");
    }
    if (!sharedWithOthers(duAn, ma, own)) {
        result = json::eraseIn(result, {"cuocOto", "tuyen", own});
    }
    // Unlike doiNguonCuoc, this carries no route over to the new key.
    return withSetting(result, ma, "nguon", nguon);
}

// The text is stored as typed apart from trimming; it is not checked to be a coordinate here.
json::Value ghiToaDo(const json::Value& duAn, std::string_view khoa, std::string_view text)
{
    const std::string_view value = trimBlanks(text);
    if (!value.empty()) {
        return json::setIn(duAn, {"cuocOto", "toaDo", khoa}, json::Value(value));
    }
    return json::eraseIn(duAn, {"cuocOto", "toaDo", khoa});
}

}  // namespace velor
