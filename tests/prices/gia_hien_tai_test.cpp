/*
 * Derives the current price of a code from the price maps of a document, then sums such prices
 * over the components of a mix. A readable published price replaces the base, and the addend
 * depends on the group: transport for materials, a supplement for machines, none for labour. The
 * free function and the GiaDuAn reader run over the same cases and must agree.
 */
#include "core/prices/gia_hien_tai.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/prices/gia_cap_phoi.h"

namespace velor {
namespace {

json::Value document(std::string_view text)
{
    json::Parsed parsed = json::parse(text);
    // Does not stop the test: a broken literal is reported and the run goes on with a default
    // value.
    EXPECT_TRUE(parsed.value.has_value()) << parsed.error;
    return parsed.value.value_or(json::Value());
}

// No price and a price of 0 must stay apart, so an absent one prints as "none".
std::string priceText(const std::optional<Decimal>& price)
{
    return price ? price->toString() : "none";
}

struct PriceCase {
    const char* name;
    const char* document;
    const char* code;
    const char* group;
    const char* expected;
};

// Price texts use dots for groups and a comma for decimals: 12.500 is 12500 and 40,5 is 40.5, so
// the four surcharges give 1000 + 10 + 20 + 30 + 40.5 = 1100.5. An addend without a base still
// makes a price, even when it is 0. An empty or unreadable published text counts as absent, and a
// JSON number in place of a text has no value.
const PriceCase kPriceCases[] = {
    {"no record", R"({"gia": {"X": "5"}})", "V1", "VL", "none"},
    {"surcharge alone is the price", R"({"cuocOto": {"daAp": {"V1": "12.500"}}})", "V1", "VL",
     "12500"},
    {"published price wins", R"({"gia": {"V1": "1.000"}, "giaThongBao": {"V1": "1.200"}})", "V1",
     "VL", "1200"},
    {"cleared published price gives the base back",
     R"({"gia": {"V1": "1.000"}, "giaThongBao": {"V1": ""}})", "V1", "VL", "1000"},
    {"unreadable published price gives the base back",
     R"({"gia": {"V1": "1.000"}, "giaThongBao": {"V1": "abc"}})", "V1", "VL", "1000"},
    {"machine supplement", R"({"gia": {"M1": "1.000.000"}, "buGiaMay": {"M1": "50.000"}})", "M1",
     "M", "1050000"},
    {"supplement ignored for a material", R"({"gia": {"V1": "100"}, "buGiaMay": {"V1": "7"}})",
     "V1", "VL", "100"},
    {"labour never gets an addend",
     R"({"gia": {"N1": "250.000"}, "buGiaMay": {"N1": "1"}, "cuocOto": {"daAp": {"N1": "2"}}})",
     "N1", "NC", "250000"},
    {"all four transport surcharges",
     R"({"gia": {"V1": "1000"}, "cuocOto": {"daAp": {"V1": "10"}}, "cuocBo": {"daAp": {"V1": "20"}},
        "bocXep": {"daAp": {"V1": "30"}}, "lenCao": {"daAp": {"V1": "40,5"}}})",
     "V1", "VL", "1100.5"},
    {"transport ignored for a machine", R"({"gia": {"M1": "9"}, "cuocOto": {"daAp": {"M1": "1"}}})",
     "M1", "M", "9"},
    {"present zero counts", R"({"bocXep": {"daAp": {"V1": "0"}}})", "V1", "VL", "0"},
    {"zero base is a price", R"({"gia": {"V1": "0"}})", "V1", "VL", "0"},
    {"typed formula", R"({"gia": {"V1": "=2x3,5"}})", "V1", "VL", "7"},
    {"number that is not text has no value", R"({"gia": {"V1": 5}})", "V1", "VL", "none"},
    {"map of the wrong shape is no map", R"({"gia": ["V1"], "cuocOto": {"daAp": "x"}})", "V1", "VL",
     "none"},
};

TEST(GiaHienTai, FollowsTheRule)
{
    for (const PriceCase& c : kPriceCases) {
        const json::Value doc = document(c.document);
        EXPECT_EQ(priceText(giaHienTai(doc, c.code, c.group)), c.expected) << c.name;
        EXPECT_EQ(priceText(GiaDuAn(doc).giaHienTai(c.code, c.group)), c.expected) << c.name;
    }
}

TEST(GiaHienTai, ReadsEachDocumentStateOnceAndFollowsChanges)
{
    const json::Value before = document(R"({"gia": {"V1": "100", "V2": "200"}, "ten": "a"})");
    // A change outside the price records keeps the records read before.
    const json::Value renamed = json::setIn(before, {"ten"}, json::Value("b"));
    EXPECT_EQ(GiaDuAn(before).identity(), GiaDuAn(renamed).identity());

    const json::Value repriced = json::setIn(before, {"gia", "V1"}, json::Value("150"));
    const GiaDuAn prices(repriced);
    // A changed price must change the identity, otherwise the reader could not be told apart from
    // one with the old records.
    EXPECT_NE(prices.identity(), GiaDuAn(before).identity());
    EXPECT_EQ(priceText(prices.giaHienTai("V1", "VL")), "150");
    EXPECT_EQ(priceText(prices.giaHienTai("V2", "VL")), "200");
    EXPECT_EQ(priceText(GiaDuAn(before).giaHienTai("V1", "VL")), "100");
    EXPECT_EQ(priceText(GiaDuAn().giaHienTai("V1", "VL")), "none");
}

// Carries the member names that the mix functions read. The views do not own their text; here they
// point at string literals, which outlive them.
struct Component {
    std::string_view maVatTu;
    std::string_view nhom;
    // Multiplied by the component's price; the dot is a decimal point here, unlike in the price
    // texts.
    std::string_view muc;
};

struct MixLine {
    std::string_view maVatTu;
    std::string_view nhom;
    std::vector<Component> capPhoi;
};

TEST(GiaCapPhoi, SumsRoundedComponentPrices)
{
    const GiaDuAn prices(document(R"({"gia": {"XM": "1.500", "DA": "333", "VUA": "9"}})"));
    const std::vector<Component> cementAndSand{{"XM", "VL", "0.25"}, {"CAT", "VL", "1.1"}};
    // 0.25 x 1500 = 375; CAT has no price and adds nothing, without spoiling the sum.
    EXPECT_EQ(priceText(giaCapPhoi(prices, cementAndSand)), "375");

    // Each product is rounded on its own: 0.5 x 333 = 166.5 -> 167, twice.
    const std::vector<Component> halves{{"DA", "VL", "0.5"}, {"DA", "VL", "0.5"}};
    EXPECT_EQ(priceText(giaCapPhoi(prices, halves)), "334");

    const std::vector<Component> unpriced{{"CAT", "VL", "1.1"}, {"NUOC", "VL", "185"}};
    // With no priced component the result is no price, not 0.
    EXPECT_EQ(priceText(giaCapPhoi(prices, unpriced)), "none");

    // A mix line takes its components' prices, not a price of its own key.
    EXPECT_EQ(priceText(giaDongHaoPhi(prices, MixLine{"VUA", "VL", cementAndSand})), "375");
    // Without components the line falls back to the price of its own code.
    EXPECT_EQ(priceText(giaDongHaoPhi(prices, MixLine{"VUA", "VL", {}})), "9");
}

}  // namespace
}  // namespace velor
