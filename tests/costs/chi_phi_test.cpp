/*
 * Checks the cost build-up and the reading of its rates against tables of cases. The build-up
 * cases compare all steps as one line of text; the rate cases parse a small JSON document and
 * compare the five rates in effect. The last test joins both, feeding rates read from a document
 * into the calculation.
 */
#include "core/costs/chi_phi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/costs/ty_le_chi_phi.h"
#include "fixture.h"

namespace velor {
namespace {

// The order of this list has to match the order of the numbers in BuildUpCase::expected.
std::string buildUp(const ChiPhi& k)
{
    std::string out;
    for (const Decimal* v :
         {&k.T, &k.C, &k.TT, &k.GT, &k.TL, &k.G, &k.GTGT, &k.Gxd, &k.LT, &k.TongCong}) {
        if (!out.empty()) {
            out += ' ';
        }
        out += v->toString();
    }
    return out;
}

struct BuildUpCase {
    const char* name;
    const char* vl;
    const char* nc;
    const char* m;
    TyLeChiPhi tyLe;
    const char* expected;  // T C TT GT TL G GTGT Gxd LT total
};

// With the default rates T is 1700000, so C is 124100 and TT 42500, and TL is 5.5% of 1866600 =
// 102663. G is then 1969263; 8% of it, 157541.04, is rounded to 157541 before it is added. LT is
// 1969263 * 1.1% * 1.08 = 23394.84, rounded to 23395.
const BuildUpCase kBuildUps[] = {
    {"default rates",
     "1000000",
     "500000",
     "200000",
     {},
     "1700000 124100 42500 166600 102663 1969263 157541 2126804 23395 2150199"},
    {"nothing", "0", "0", "0", {}, "0 0 0 0 0 0 0 0 0 0"},
    // 0.5 đồng of direct cost rounds up before anything is taken of it.
    {"direct cost rounded half up", "10.25", "0.25", "0", {}, "11 1 0 1 1 13 1 14 0 14"},
    {"other rates",
     "2000000",
     "0",
     "0",
     {"6.5", "2", "6", "10", "2.2"},
     "2000000 130000 40000 170000 130200 2300200 230020 2530220 55665 2585885"},
};

TEST(TinhChiPhi, RoundsEveryStepToWholeDong)
{
    for (const BuildUpCase& c : kBuildUps) {
        // The parsed amounts are dereferenced unchecked, so the table has to hold canonical
        // decimal texts.
        const ChiPhi k = tinhChiPhi(*Decimal::fromCanonical(c.vl), *Decimal::fromCanonical(c.nc),
                                    *Decimal::fromCanonical(c.m), c.tyLe);
        EXPECT_EQ(buildUp(k), c.expected) << c.name;
        // The material sum itself stays unrounded: 10.25 is kept although T rounds 10.5 to 11.
        EXPECT_EQ(k.VL.toString(), c.vl) << c.name;
    }
}

struct RatesCase {
    const char* name;
    const char* record;    // the document field, JSON
    const char* expected;  // c tt tl gtgt lt in effect
};

// Each key falls back by itself, so one unreadable rate leaves the others as typed. Accepted texts
// are kept as written apart from the trimming: ".5" and "1e1" are not rewritten.
const RatesCase kRates[] = {
    {"absent", "null", "7.3 2.5 5.5 8 1.1"},
    {"not an object", R"("7.3")", "7.3 2.5 5.5 8 1.1"},
    {"empty record", "{}", "7.3 2.5 5.5 8 1.1"},
    {"all typed", R"({"c": "6.5", "tt": "2", "tl": "6", "gtgt": "10", "lt": "2.2"})",
     "6.5 2 6 10 2.2"},
    {"trimmed", R"({"c": " 6.5 "})", "6.5 2.5 5.5 8 1.1"},
    {"comma decimals are no canonical text", R"({"c": "6,5", "tl": "6"})", "7.3 2.5 6 8 1.1"},
    {"words, blanks, percent signs and numbers keep the defaults",
     R"({"c": "abc", "tt": "", "tl": "5%", "gtgt": 10, "lt": "  "})", "7.3 2.5 5.5 8 1.1"},
    {"sign, bare fraction and exponent are canonical", R"({"c": "-1", "tt": ".5", "lt": "1e1"})",
     "-1 .5 5.5 8 1e1"},
};

TEST(TyLeChiPhi, KeysThatAreNoNumbersTakeTheirDefaults)
{
    for (const RatesCase& c : kRates) {
        const json::Value doc =
            costs_fixture::parse(std::string(R"({"tyLeChiPhi": )") + c.record + "}");
        const TyLeChiPhi tyLe = tyLeChiPhi(doc);
        EXPECT_EQ(tyLe.c + " " + tyLe.tt + " " + tyLe.tl + " " + tyLe.gtgt + " " + tyLe.lt,
                  c.expected)
            << c.name;
    }
}

TEST(TyLeChiPhi, RatesWithFallbacksComputeAsTheDefaults)
{
    // "bảy" and "2,5" are no canonical numbers and fall back to 7.3 and 2.5, "8" equals its
    // default, and the absent keys take theirs, so the result has to equal that of a default
    // TyLeChiPhi.
    const json::Value doc =
        costs_fixture::parse(R"({"tyLeChiPhi": {"c": "bảy", "tt": "2,5", "gtgt": "8"}})");
    const ChiPhi k = tinhChiPhi(1000000, 500000, 200000, tyLeChiPhi(doc));
    EXPECT_EQ(k, tinhChiPhi(1000000, 500000, 200000, TyLeChiPhi()));
    // A rate is a percentage and becomes a fraction for the calculation; a key that names no rate
    // gives an empty text, as the last check shows.
    EXPECT_EQ(phanSo("7.3").toString(), "0.073");
    EXPECT_EQ(tyLeTheoKhoa(tyLeChiPhi(doc), "gtgt"), "8");
    EXPECT_EQ(tyLeTheoKhoa(tyLeChiPhi(doc), "x"), "");
}

}  // namespace
}  // namespace velor
