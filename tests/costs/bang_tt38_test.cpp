/*
 * Checks the carried rate tables against rows typed in by hand, then the lookups that read them.
 * The typed rows stay in printed form, with decimal commas and semicolons, and pass through split
 * and printed into exact decimals, so comparisons need no tolerance. Scale points in the tables
 * are in billions, while the lookups take full amounts, so 30 bn is passed as 30'000'000'000. The
 * worked numbers in the lookup tests rest on the same rows that the first test compares.
 */
#include "core/costs/bang_tt38.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velor {
namespace {

// The published rows as the regulations print them, typed here from the printed tables: the
// carried data file must hold each of them exactly.
struct GivenRow {
    // Key into the map that the calling loop picks: tyLe, phi or quyetToan.
    const char* key;
    const char* row;  // "dan-dung" or "*" (one row for all kinds)
    // Points and values are parallel lists: the n-th value belongs to the n-th point.
    const char* points;
    const char* values;
};

// Looked up in tyLe. The number of points differs from table to table, so a row must be edited
// together with its own points.
constexpr GivenRow kRateRows[] = {
    {"qlda", "dan-dung", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "3,446; 2,923; 2,61; 2,017; 1,886; 1,514; 1,239; 0,958; 0,711; 0,51; 0,381; 0,305"},
    {"de-xuat-cttd", "dan-dung", "15; 50; 100; 500; 800; 1000; 1500; 2300; 3000; 4000; 4600",
     "0,301; 0,169; 0,108; 0,045; 0,041; 0,039; 0,036; 0,032; 0,029; 0,024; 0,021"},
    {"bc-tien-kha-thi", "dan-dung",
     "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "0,668; 0,503; 0,376; 0,24; 0,161; 0,1; 0,086; 0,073; 0,05; 0,04; 0,026; 0,022"},
    {"bc-kha-thi", "dan-dung", "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "1,114; 0,914; 0,751; 0,534; 0,402; 0,287; 0,246; 0,209; 0,167; 0,134; 0,102; 0,086"},
    {"bcktkt-2.4", "dan-dung", "1; 3; 7; 15; 20; 40", "6,5; 4,7; 4,2; 3,6; 2,9; 2,4"},
    {"bcktkt-2.5", "dan-dung", "1; 3; 5; 10; 20; 50; 100; 150; 200; 240",
     "5,31; 3,96; 3,87; 3,41; 2,7; 1,98; 1,8; 1,73; 1,65; 1,62"},
    {"bcktkt-2.6", "*", "1; 3; 5; 10; 20; 50; 100; 150; 200; 240",
     "2,82; 1,92; 1,9; 1,72; 1,66; 1,09; 0,99; 0,95; 0,87; 0,86"},
    {"tham-tra-tkt", "dan-dung", "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "0,071; 0,059; 0,048; 0,034; 0,025; 0,016; 0,014; 0,012; 0,009; 0,007; 0,005; 0,004"},
    {"tham-tra-kt", "dan-dung", "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "0,204; 0,168; 0,138; 0,097; 0,07; 0,046; 0,041; 0,034; 0,026; 0,019; 0,015; 0,012"},
    {"tham-tra-tk", "dan-dung", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "0,258; 0,223; 0,172; 0,143; 0,108; 0,083; 0,068; 0,044; 0,033; 0,028; 0,026"},
    {"tham-tra-dt", "dan-dung", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "0,25; 0,219; 0,166; 0,14; 0,105; 0,077; 0,064; 0,043; 0,032; 0,027; 0,025"},
    {"hsmt-tv", "*", "1; 3; 5; 10; 20; 50; 100", "0,816; 0,583; 0,505; 0,389; 0,311; 0,176; 0,114"},
    {"hsmt-xd", "dan-dung", "10; 20; 50; 100; 200; 500; 1000; 2000",
     "0,432; 0,346; 0,195; 0,127; 0,078; 0,057; 0,04; 0,032"},
    {"hsmt-tb", "dan-dung", "10; 20; 50; 100; 200; 500; 1000; 2000",
     "0,367; 0,346; 0,181; 0,113; 0,102; 0,081; 0,055; 0,043"},
    {"giam-sat-tc", "dan-dung", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "3,285; 2,853; 2,435; 1,845; 1,546; 1,188; 0,797; 0,694; 0,62; 0,53; 0,478"},
    {"giam-sat-tb", "dan-dung", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "0,844; 0,715; 0,596; 0,394; 0,305; 0,261; 0,176; 0,153; 0,132; 0,112; 0,11"},
    {"giam-sat-ks", "*", "1; 5; 10; 20; 50", "4,072; 3,541; 3,079; 2,707; 2,381"},
};

// Looked up in phi. The key "pccc" comes three times because that table has three rows over the
// same points, and each entry checks one of them.
constexpr GivenRow kFeeRows[] = {
    {"tt28", "*", "15; 25; 50; 100; 200; 500; 1000; 2000; 5000; 10000",
     "0,019; 0,017; 0,015; 0,0125; 0,01; 0,0075; 0,0047; 0,0025; 0,002; 0,001"},
    {"tt27-tk", "dan-dung", "15; 50; 100; 200; 500; 1000; 2000; 5000; 8000",
     "0,165; 0,11; 0,085; 0,065; 0,05; 0,041; 0,029; 0,022; 0,019"},
    {"tt27-dt", "dan-dung", "15; 50; 100; 200; 500; 1000; 2000; 5000; 8000",
     "0,16; 0,106; 0,083; 0,062; 0,046; 0,038; 0,028; 0,021; 0,018"},
    {"pccc", "dan-dung", "15; 100; 500; 1000; 5000; 10000",
     "0,00484; 0,00262; 0,00146; 0,00097; 0,00054; 0,00036"},
    {"pccc", "ha-tang", "15; 100; 500; 1000; 5000; 10000",
     "0,00336; 0,00182; 0,00101; 0,00068; 0,00038; 0,00025"},
    {"pccc", "khac", "15; 100; 500; 1000; 5000; 10000",
     "0,00444; 0,0024; 0,00134; 0,00089; 0,0005; 0,00033"},
};

// Looked up in quyetToan, where both tables have the single row "*"; accordingly traQuyetToan
// takes no kind.
constexpr GivenRow kSettlementRows[] = {
    {"kiem-toan", "*", "5; 10; 50; 100; 500; 1000; 10000",
     "0,96; 0,645; 0,45; 0,345; 0,195; 0,129; 0,069"},
    {"tham-tra-qt", "*", "5; 10; 50; 100; 500; 1000; 10000",
     "0,57; 0,39; 0,285; 0,225; 0,135; 0,09; 0,048"},
};

// "Bảng 2.7", per scale point the levels đặc biệt, I, II, III, IV ("" for an empty cell).
constexpr const char* kTable27[] = {
    "10| 3,22; 2,93; 2,67; 2,36; 2,07",  "20| 2,81; 2,55; 2,33; 2,07; 1,81",
    "50| 2,36; 2,14; 1,96; 1,74; 1,48",  "100| 2,15; 1,94; 1,77; 1,57; 1,3",
    "200| 1,96; 1,78; 1,62; 1,43; 1,06", "500| 1,65; 1,5; 1,37; 1,21; 0,89",
    "1000| 1,36; 1,22; 1,11; 0,98; ",    "2000| 1,16; 1,05; 0,94; 0,83; ",
    "5000| 0,89; 0,8; 0,73; 0,64; ",     "8000| 0,68; 0,61; 0,55; 0,48; ",
    "10000| 0,61; 0,55; 0,5; 0,44; ",
};

// Cuts the text at the separator and trims blanks from each part, keeping empty parts in place so
// that positions still match the columns.
std::vector<std::string> split(std::string_view text, char by)
{
    std::vector<std::string> out;
    std::stringstream in{std::string(text)};
    std::string part;
    while (std::getline(in, part, by)) {
        const auto first = part.find_first_not_of(' ');
        const auto last = part.find_last_not_of(' ');
        // A part of blanks only has no first character to cut from and becomes an empty string.
        out.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
    }
    // getline reports no empty part after a final separator, so it is added here. The 1000 bn line
    // of kTable27, once cut at the bar and trimmed, ends in "0,98;" and needs this to yield five
    // cells; otherwise reading the cell of level IV would run past the end.
    if (!text.empty() && text.back() == by) {
        out.emplace_back();
    }
    return out;
}

// "2,61" as the exact decimal 2.61.
std::optional<Decimal> printed(std::string text)
{
    for (char& c : text) {
        c = c == ',' ? '.' : c;
    }
    // An empty text stands for an empty cell and gives no value, which is also how the table rows
    // hold such a cell.
    return text.empty() ? std::nullopt : Decimal::fromCanonical(text);
}

// A failed ASSERT leaves only this helper, so the caller's loop goes on to the next row, and the
// trace names the key and row that failed.
void expectRow(const BangMoc* table, const GivenRow& given)
{
    SCOPED_TRACE(std::string(given.key) + " " + given.row);
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> points = split(given.points, ';');
    const std::vector<std::string> values = split(given.values, ';');
    // The sizes are checked first because the loop indexes both lists by the same position.
    ASSERT_EQ(table->moc.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(table->moc[i], *printed(points[i])) << "point " << i;
    }
    // Looks for the literal row name rather than going through dongCua, so a row that is missing
    // cannot be hidden by the mapping of kinds to rows.
    const auto found = table->dong.find(given.row);
    ASSERT_NE(found, table->dong.end());
    ASSERT_EQ(found->second.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Both sides are optional values, so a cell that is empty on one side only is a mismatch.
        EXPECT_EQ(found->second[i], printed(values[i])) << "value " << i;
    }
}

// A missing key gives null, which expectRow reports as a failure of that row instead of the whole
// test stopping on an exception.
const BangMoc* in(const std::map<std::string, BangMoc, std::less<>>& tables, const char* key)
{
    const auto it = tables.find(key);
    return it != tables.end() ? &it->second : nullptr;
}

TEST(BangTt38, CarriesEveryPublishedRowExactly)
{
    const BangTt38& t = bangTt38();
    for (const GivenRow& row : kRateRows) {
        expectRow(in(t.tyLe, row.key), row);
    }
    for (const GivenRow& row : kFeeRows) {
        expectRow(in(t.phi, row.key), row);
    }
    for (const GivenRow& row : kSettlementRows) {
        expectRow(in(t.quyetToan, row.key), row);
    }
    const BangMoc& kt = t.thietKe.at("dan-dung").kt;
    EXPECT_EQ(kt.ten, "Bảng 2.7");
    // Same order as the cells in each kTable27 line, since the loop below pairs them by position.
    const char* levels[] = {"dac-biet", "I", "II", "III", "IV"};
    ASSERT_EQ(kt.moc.size(), std::size(kTable27));
    for (std::size_t p = 0; p < std::size(kTable27); ++p) {
        const std::vector<std::string> line = split(kTable27[p], '|');
        EXPECT_EQ(kt.moc[p], *printed(line[0]));
        const std::vector<std::string> cells = split(line[1], ';');
        // From 1000 bn on, the cell of level IV is empty, so there the table must hold no value
        // rather than zero.
        for (std::size_t level = 0; level < 5; ++level) {
            EXPECT_EQ(kt.dong.at(levels[level])[p], printed(cells[level]))
                << "Bảng 2.7 point " << line[0] << " level " << levels[level];
        }
    }
}

// Covers what the row comparison leaves out: the drawings' share, the lower and upper limits of
// the fees, and which row answers for which kind.
TEST(BangTt38, LimitsSharesAndKindsAreCarried)
{
    const BangTt38& t = bangTt38();
    // Only this kind has a share of 0.6; the four in the loop below have 0.55.
    EXPECT_EQ(t.thietKe.at("cong-nghiep").phanBvtc, *Decimal::fromCanonical("0.6"));
    for (const char* kind : {"dan-dung", "giao-thong", "nong-nghiep", "ha-tang-ky-thuat"}) {
        EXPECT_EQ(t.thietKe.at(kind).phanBvtc, *Decimal::fromCanonical("0.55")) << kind;
    }
    for (const char* fee : {"tt28", "tt27-tk", "tt27-dt", "pccc"}) {
        EXPECT_EQ(t.phi.at(fee).toiThieu, Decimal(500'000)) << fee;
        EXPECT_EQ(t.phi.at(fee).toiDa, Decimal(150'000'000)) << fee;
    }
    // The two settlement tables have different lower limits, so they are checked one by one.
    EXPECT_EQ(t.quyetToan.at("kiem-toan").toiThieu, Decimal(1'000'000));
    EXPECT_EQ(t.quyetToan.at("tham-tra-qt").toiThieu, Decimal(500'000));
    // Every kind finds a row in every per-kind table, and the PCCC kinds map to their rows.
    const BangMoc& pccc = t.phi.at("pccc");
    // Addresses are compared, not contents: this proves which row answered, and it requires
    // dongCua to return the row inside the table rather than a copy.
    EXPECT_EQ(pccc.dongCua("cong-nghiep"), &pccc.dong.at("dan-dung"));
    EXPECT_EQ(pccc.dongCua("giao-thong"), &pccc.dong.at("ha-tang"));
    EXPECT_EQ(pccc.dongCua("ha-tang-ky-thuat"), &pccc.dong.at("ha-tang"));
    EXPECT_EQ(pccc.dongCua("nong-nghiep"), &pccc.dong.at("khac"));
    for (const char* kind :
         {"dan-dung", "cong-nghiep", "giao-thong", "nong-nghiep", "ha-tang-ky-thuat"}) {
        for (const auto& [key, table] : t.tyLe) {
            const auto* row = table.dongCua(kind);
            ASSERT_NE(row, nullptr) << key << " " << kind;
            // Values are matched to scale points by position, so a row of another length would
            // give wrong rates or read past its end.
            EXPECT_EQ(row->size(), table.moc.size()) << key << " " << kind;
        }
        EXPECT_EQ(t.thietKe.count(kind), 1U) << kind;
    }
}

// Dereferenced without a check, so the text must be a valid number with a decimal point, not the
// comma of the printed rows.
Decimal d(const char* canonical)
{
    return *Decimal::fromCanonical(canonical);
}

// Covers the four cases of a lookup by scale: between two points, exactly on one, and outside the
// range at either end.
TEST(BangTt38, InterpolatesBetweenScalePoints)
{
    // "bc-tien-kha-thi" dân dụng: 20 bn 0,503 and 50 bn 0,376. At 30 bn:
    // 0,503 − (0,503 − 0,376) ÷ 30 × 10 = 0,503 − 0,127 ÷ 3 = 0,4606666…
    const Decimal rate = *traBangTyLe("bc-tien-kha-thi", "dan-dung", Decimal(30'000'000'000));
    // The quotient 0,127 ÷ 3 does not end, so the result is compared at 10 places, where
    // 0,46066666… becomes 0.4606666667.
    EXPECT_EQ(rate.roundPlaces(10), d("0.4606666667"));
    // At a point: that point's value; below the first and above the last: the end values.
    EXPECT_EQ(traBangTyLe("bc-tien-kha-thi", "dan-dung", Decimal(20'000'000'000)), d("0.503"));
    // One million is 0,001 bn, far below the first point of 15 bn, so the value there is returned
    // and nothing is extrapolated.
    EXPECT_EQ(traBangTyLe("bc-tien-kha-thi", "dan-dung", Decimal(1'000'000)), d("0.668"));
    // This is 40 000 bn, beyond the last point of 30 000 bn.
    EXPECT_EQ(traBangTyLe("bc-tien-kha-thi", "dan-dung", d("40000000000000")), d("0.022"));
    // A shared table answers every kind: "giam-sat-ks" 1 bn 4,072, 5 bn 3,541; at 3 bn the middle.
    EXPECT_EQ(traBangTyLe("giam-sat-ks", "giao-thong", Decimal(3'000'000'000)), d("3.8065"));
    // An unknown table key gives no value rather than an exception.
    EXPECT_FALSE(traBangTyLe("khong-co", "dan-dung", Decimal(1)).has_value());
}

// Empty cells drop out before the lookup, so for level IV the last point is 500 bn and the rule
// for amounts above the last point applies from there.
TEST(BangTt38, DesignRatesDropEmptyLevelsAndTakeTheDrawingsShare)
{
    // Level IV has no cell above 500 bn: at 1000 bn it keeps the 500 bn value 0,89.
    EXPECT_EQ(traTyLeThietKe("kt", "dan-dung", "IV", Decimal(1'000'000'000'000)), d("0.89"));
    // Level III between 100 (1,57) and 200 (1,43) bn at 150 bn: 1,50.
    EXPECT_EQ(traTyLeThietKe("kt", "dan-dung", "III", Decimal(150'000'000'000)), d("1.5"));
    // Drawings after technical design: 55 % of 1,5 for dân dụng.
    EXPECT_EQ(traTyLeThietKe("bvtc3b", "dan-dung", "III", Decimal(150'000'000'000)), d("0.825"));
    // Công nghiệp takes 60 % of its own technical-design rate.
    const Decimal kt = *traTyLeThietKe("kt", "cong-nghiep", "II", Decimal(70'000'000'000));
    // The expected value is derived from the "kt" lookup because the rows of this kind are not
    // typed in above. It shows that the share is applied to the interpolated rate.
    EXPECT_EQ(traTyLeThietKe("bvtc3b", "cong-nghiep", "II", Decimal(70'000'000'000)),
              kt * d("0.6"));
    // A level that is not in the table gives no value, even though the kind exists.
    EXPECT_FALSE(traTyLeThietKe("kt", "dan-dung", "V", Decimal(1)).has_value());
}

// These lookups return the rate as printed, without applying the limits: 0,019 % of 2 bn is 380
// 000, below the lower limit of 500 000, yet 0.019 is expected.
TEST(BangTt38, FeesAndSettlementTables)
{
    // TT28 at 2 bn, below its first point of 15 bn: 0,019 %.
    EXPECT_EQ(traPhi("tt28", "cong-nghiep", Decimal(2'000'000'000)), d("0.019"));
    // PCCC for a road (row "ha-tang") at 100 bn: 0,00182.
    EXPECT_EQ(traPhi("pccc", "giao-thong", Decimal(100'000'000'000)), d("0.00182"));
    // Audit between 5 (0,96) and 10 (0,645) bn at 6 bn: 0,96 − 0,315 ÷ 5 = 0,897.
    EXPECT_EQ(traQuyetToan("kiem-toan", Decimal(6'000'000'000)), d("0.897"));
}

// Both an object without any tables and text that is not JSON must give empty maps instead of an
// exception.
TEST(BangTt38, AnotherTextGivesNoTables)
{
    EXPECT_TRUE(docBangTt38("{}").tyLe.empty());
    EXPECT_TRUE(docBangTt38("not json").phi.empty());
}

}  // namespace
}  // namespace velor
