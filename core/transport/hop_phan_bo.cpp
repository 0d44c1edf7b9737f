/*
 * Turns the floor shares typed as texts into what the floor dialog displays, and builds the
 * document value it stores. The texts go through phanBoTang, which the lifting rows also use, so
 * dialog and sheet agree on what a text counts for. Saving and resetting return a changed document
 * and leave duAn as it was.
 */
#include "core/transport/hop_phan_bo.h"

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "core/transport/len_cao.h"
#include "core/transport/quy_doi.h"

namespace velor {

namespace {

std::vector<Decimal> so(std::span<const std::string> tyLe)
{
    std::vector<json::Value> texts(tyLe.begin(), tyLe.end());
    return phanBoTang(json::Array(std::move(texts)), static_cast<int>(tyLe.size()));
}

}  // namespace

HopPhanBo moHopPhanBo(const json::Value& duAn, std::string_view ma, std::string_view ten)
{
    const json::Value& record = duAn.get("lenCao");
    const int floors = soTang(record);
    HopPhanBo out{std::string(ma), "Phân bổ theo tầng: " + std::string(ten), {}};
    const std::vector<std::string> stored =
        json::stringItems(record.get("dong").get(ma).get("phanBo"));
    for (int i = 0; i < floors; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A stored list shorter than the building is filled with "0": two shares in a four-floor
        // building leave floors 3 and 4 unused. Extra texts are dropped.
        out.tyLe.push_back(stored.empty()       ? std::string("1")
                           : at < stored.size() ? stored[at]
                                                : std::string("0"));
    }
    return out;
}

std::vector<DongPhanBo> dongPhanBo(std::span<const std::string> tyLe)
{
    const std::vector<Decimal> shares = so(tyLe);
    Decimal sum;
    for (const Decimal& share : shares) {
        sum += share;
    }
    std::vector<DongPhanBo> out;
    Decimal factor(1);
    for (const Decimal& share : shares) {
        // Shares 1 and 3 give 25% and 75%, with coefficients 1 and 1.1; a zero sum skips the
        // division.
        out.push_back(
            {sum.isZero() ? std::string() : formatFixed(share * Decimal(100) / sum, 1) + "%",
             formatFixed(factor, 3)});
        factor *= canonicalOr("1.1", 0);
    }
    return out;
}

std::string binhQuanPhanBo(std::span<const std::string> tyLe)
{
    const std::optional<Decimal> average = heSoTang(so(tyLe));
    return average ? formatFixed(average, 3) : std::string();
}

json::Value luuPhanBo(const json::Value& duAn, std::string_view ma,
                      std::span<const std::string> tyLe)
{
    std::vector<json::Value> texts(tyLe.begin(), tyLe.end());
    return json::setIn(duAn, {"lenCao", "dong", ma, "phanBo"}, json::Array(std::move(texts)));
}

json::Value chiaDeuPhanBo(const json::Value& duAn, std::string_view ma)
{
    // Erased rather than set to ones: phanBoTang reads a missing list as 1 on every floor, so the
    // even split follows a later change of the floor count.
    return json::eraseIn(duAn, {"lenCao", "dong", ma, "phanBo"});
}

}  // namespace velor
