#include "sheets/ca_may_edit.h"

#include <array>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/prices/gia_ca_may.h"
#include "sheets/text_join.h"
#include "sheets/typed_store.h"

namespace velor::sheets {

namespace {

constexpr std::array<std::string_view, 7> kNumberFields = {
    "soCaNam", "nguyenGia", "heSoThuHoi", "khauHao", "suaChua", "chiPhiKhac", "heSoNLP"};
constexpr std::array<std::string_view, 2> kTextFields = {"nhienLieu", "nhanCong"};

bool oneOf(std::string_view field, std::span<const std::string_view> fields)
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

bool readable(std::string_view typed)
{
    return typed.empty() || numberValue(typed).has_value();
}

}  // namespace

std::string khoaSuaCaMay(std::string_view ma, std::string_view field)
{
    return noi({kSuaCaMay, ma, ":", field});
}

std::string_view giaTriDaSua(const json::Value& duAn, std::string_view ma, std::string_view field)
{
    return json::getIn(duAn, {"caMay", "sua", ma, field}).stringOr();
}

std::optional<json::Value> suaOCaMay(const json::Value& duAn, std::string_view editKey,
                                     std::string_view typed)
{
    const bool machine = editKey.starts_with(kSuaCaMay);
    if (!machine && !editKey.starts_with(kSuaNhienLieu)) {
        return std::nullopt;
    }
    const std::string_view rest = editKey.substr(machine ? kSuaCaMay.size() : kSuaNhienLieu.size());
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    const std::string_view subject = rest.substr(0, colon);
    const std::string_view field = rest.substr(colon + 1);
    if (machine) {
        const bool number = oneOf(field, kNumberFields);
        if ((!number && !oneOf(field, kTextFields)) || (number && !readable(typed))) {
            return std::nullopt;
        }
        const std::array<json::PathStep, 4> path = {"caMay", "sua", subject, field};
        return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 1));
    }
    if (timLoaiNhienLieu(subject) == nullptr || (field != "goc" && field != "ht") ||
        !readable(typed)) {
        return std::nullopt;
    }
    const std::array<json::PathStep, 3> path = {"caMay", field == "goc" ? "giaGocNL" : "giaNL",
                                                subject};
    return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 1));
}

}  // namespace velor::sheets
