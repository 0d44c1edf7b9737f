/*
 * Checks the two edits of a project's cost rates: typing one rate by its key, and dropping the
 * stored rates so that the defaults apply again. Both functions take the whole project document
 * and answer with a new document, or with no value when nothing would change. The cases pin both
 * which typed text is accepted and the form in which it is stored.
 */
#include "core/costs/sua_ty_le.h"

#include <gtest/gtest.h>

#include <string>

#include "core/costs/ty_le_chi_phi.h"
#include "core/document/json.h"
#include "fixture.h"

namespace velor {
namespace {

struct TypedCase {
    const char* name;
    const char* document;
    const char* khoa;
    const char* typed;
    const char* stored;  // the record after, JSON; nullptr: no change
};

TEST(SuaTyLeChiPhi, StoresTheTypedRateOfTheWholeProject)
{
    // A typed comma is the decimal sign while the stored text uses a point: 7,35 is kept as 7.35.
    // Typed 7.3 is refused, since one digit after a point is no group of thousands.
    const TypedCase cases[] = {
        {"decimal comma, record made from the defaults", "{}", "c", "7,35",
         R"({"c":"7.35","tt":"2.5","tl":"5.5","gtgt":"8","lt":"1.1"})"},
        {"percent sign and blanks", R"({"tyLeChiPhi": {"c": "6"}})", "gtgt", " 10 % ",
         R"({"c":"6","gtgt":"10"})"},
        {"a formula", R"({"tyLeChiPhi": {"c": "6"}})", "tl", "=5+0,5", R"({"c":"6","tl":"5.5"})"},
        {"empty puts the default back", R"({"tyLeChiPhi": {"c": "6", "lt": "2"}})", "c", "  ",
         R"({"c":"7.3","lt":"2"})"},
        {"a pasted no-break space is empty too", R"({"tyLeChiPhi": {"c": "6", "lt": "2"}})", "c",
         "\u00a0", R"({"c":"7.3","lt":"2"})"},
        {"a point only separates thousands", R"({"tyLeChiPhi": {"c": "6"}})", "c", "7.3", nullptr},
        {"words change nothing", R"({"tyLeChiPhi": {"c": "6"}})", "c", "bảy", nullptr},
        {"an unknown key changes nothing", "{}", "x", "7", nullptr},
        {"the same rate changes nothing", R"({"tyLeChiPhi": {"c": "6"}})", "c", "6", nullptr},
    };
    for (const TypedCase& c : cases) {
        const std::optional<json::Value> after =
            suaTyLeChiPhi(costs_fixture::parse(c.document), c.khoa, c.typed);
        if (c.stored == nullptr) {
            EXPECT_FALSE(after.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(after.has_value()) << c.name;
        // Compared as written text, so key order and number form count too.
        EXPECT_EQ(json::write(after->get("tyLeChiPhi")), c.stored) << c.name;
    }
}

TEST(VeTyLeMacDinh, DropsTheRatesAndTheirLookupConditions)
{
    const json::Value doc = costs_fixture::parse(
        R"({"ten": "x", "tyLeChiPhi": {"c": "6"}, "dieuKienTT36": {"loai": "dan-dung"}})");
    const std::optional<json::Value> reset = veTyLeMacDinh(doc);
    ASSERT_TRUE(reset.has_value());
    EXPECT_EQ(json::write(*reset), R"({"ten":"x"})");
    EXPECT_EQ(tyLeChiPhi(*reset), TyLeChiPhi());
    // Nothing is left to drop, so a second reset reports no change.
    EXPECT_FALSE(veTyLeMacDinh(*reset).has_value());
}

}  // namespace
}  // namespace velor
