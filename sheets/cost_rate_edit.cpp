/*
 * Applies typed rates and the return to default rates, each yielding a new document or none. An
 * edit key such as "tyLe:gtgt" reaches the core edit as "gtgt". The reset repeats the command's
 * enabled check, so a null "tyLeChiPhi" changes nothing.
 */
#include "sheets/cost_rate_edit.h"

#include "core/costs/sua_ty_le.h"

namespace velor::sheets {

std::optional<json::Value> suaOTyLe(const json::Value& duAn, std::string_view editKey,
                                    std::string_view typed)
{
    if (!editKey.starts_with(kSuaTyLe)) {
        return std::nullopt;
    }
    return suaTyLeChiPhi(duAn, editKey.substr(kSuaTyLe.size()), typed);
}

LenhVeMacDinh lenhVeMacDinh(const json::Value& duAn)
{
    if (duAn.get("tyLeChiPhi").isNull()) {
        return {false, "Đang dùng tỷ lệ mặc định"};
    }
    return {true, "Bỏ các tỷ lệ % đã tra, đã gõ (C, TT, TL, GTGT, LT) của cả dự toán"};
}

std::optional<json::Value> chayVeMacDinh(const json::Value& duAn)
{
    if (!lenhVeMacDinh(duAn).bat) {
        return std::nullopt;
    }
    return veTyLeMacDinh(duAn);
}

}  // namespace velor::sheets
