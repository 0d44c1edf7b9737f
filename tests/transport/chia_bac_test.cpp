/*
 * Checks how a route of road segments is cut at the distance limits of 1, 10 and 60 km. Distance
 * runs on from one segment to the next, so a segment's bands depend on what lies before it. Each
 * piece carries its length and a converted length, which is the length times the coefficient of
 * its road class. Most tests go through one helper that compares the pieces field by field, and
 * the last one sums the pieces per band.
 */
#include "core/transport/chia_bac.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velor {
namespace {

// The result is dereferenced unchecked, so pass canonical text with a decimal dot. The routes
// below hold typed text with a decimal comma.
Decimal d(const char* canonical)
{
    return *Decimal::fromCanonical(canonical);
}

// One expected piece: segment, continuation, chainage, band, km, class, converted km.
struct Piece {
    // Segments count from 1, while the band index counts from 0.
    std::size_t doan;
    // True for the second and later pieces of the same segment.
    bool tiep;
    // Kilometres from the start of the route, not of the segment.
    const char* tu;
    const char* den;
    std::size_t bac;
    const char* km;
    int loai;
    const char* kmQuyDoi;
};

void expectPieces(const CungDuong& route, const std::vector<Piece>& expected)
{
    const std::vector<DoanTheoBac> pieces = chiaTheoBac(route);
    // ASSERT ends this helper but not the calling test, so later calls in the same test still run.
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        SCOPED_TRACE("piece " + std::to_string(k + 1));
        EXPECT_EQ(pieces[k].doan, expected[k].doan);
        EXPECT_EQ(pieces[k].ten, route[expected[k].doan - 1].ten);
        EXPECT_EQ(pieces[k].tiep, expected[k].tiep);
        EXPECT_EQ(pieces[k].tu, d(expected[k].tu));
        EXPECT_EQ(pieces[k].den, d(expected[k].den));
        EXPECT_EQ(pieces[k].bac, expected[k].bac);
        EXPECT_EQ(pieces[k].km, d(expected[k].km));
        EXPECT_EQ(pieces[k].loai, expected[k].loai);
        EXPECT_EQ(pieces[k].heSo, heSoLoaiDuong(expected[k].loai));
        EXPECT_EQ(pieces[k].kmQuyDoi, d(expected[k].kmQuyDoi));
    }
}

TEST(DistanceBands, Limits)
{
    const auto& bands = dsBacCuLy();
    EXPECT_EQ(bands[0].nhan, "≤1 km");
    EXPECT_EQ(bands[1].nhan, "≤10 km");
    EXPECT_EQ(bands[2].nhan, "≤60 km");
    EXPECT_EQ(bands[3].nhan, ">60 km");
    EXPECT_EQ(bands[2].den, 60);
    // The last band is open, so code reading a limit must allow for an absent one.
    EXPECT_FALSE(bands[3].den.has_value());
}

TEST(SplitIntoBands, OneSegmentOfTwelveKilometres)
{
    expectPieces({{"QL1", "12", "3", false, ""}}, {
                                                      {1, false, "0", "1", 0, "1", 3, "1"},
                                                      {1, true, "1", "10", 1, "9", 3, "9"},
                                                      {1, true, "10", "12", 2, "2", 3, "2"},
                                                  });
}

// The second segment starts at km 5, so its 70 km split into 5 up to km 10, 50 up to km 60 and 15
// beyond. Converted lengths follow each piece's own class, as in 5 × 0,68 = 3,4.
TEST(SplitIntoBands, TwoSegmentsAcrossEveryLimit)
{
    // 5 km L5 (× 1,5) then 70 km L2 (× 0,68).
    expectPieces({{"Đường vào mỏ", "5", "5", false, ""}, {"QL1", "70", "2", true, ""}},
                 {
                     {1, false, "0", "1", 0, "1", 5, "1.5"},
                     {1, true, "1", "5", 1, "4", 5, "6"},
                     {2, false, "5", "10", 1, "5", 2, "3.4"},
                     {2, true, "10", "60", 2, "50", 2, "34"},
                     {2, true, "60", "75", 3, "15", 2, "10.2"},
                 });
}

TEST(SplitIntoBands, EdgeCases)
{
    // A segment ending exactly on a limit leaves no empty piece, and the next one starts a band.
    expectPieces({{"A", "10", "1", false, ""}, {"B", "0,5", "4", false, ""}},
                 {
                     {1, false, "0", "1", 0, "1", 1, "0.57"},
                     {1, true, "1", "10", 1, "9", 1, "5.13"},
                     {2, false, "10", "10.5", 2, "0.5", 4, "0.675"},
                 });
    // Segments without a length are skipped but keep their numbers; a class that does not read
    // is the default one.
    expectPieces(
        {{"", "abc", "1", false, ""}, {"", "0", "1", false, ""}, {"C", "2,5", "x", false, ""}},
        {
            {3, false, "0", "1", 0, "1", 3, "1"},
            {3, true, "1", "2.5", 1, "1.5", 3, "1.5"},
        });
    // Short segments inside the first band.
    expectPieces({{"A", "0,3", "6", false, ""}, {"B", "0,7", "6", false, ""}},
                 {
                     {1, false, "0", "0.3", 0, "0.3", 6, "0.54"},
                     {2, false, "0.3", "1", 0, "0.7", 6, "1.26"},
                 });
    EXPECT_TRUE(chiaTheoBac({}).empty());
}

TEST(SplitIntoBands, SumsPerBandAndMixedClasses)
{
    // A and B fill the first kilometre together, so C starts exactly on the limit and its 3 km all
    // fall in the second band.
    const CuLyTheoBac sums = cuLyTheoBac(chiaTheoBac(
        {{"A", "0,5", "1", false, ""}, {"B", "0,5", "2", false, ""}, {"C", "3", "3", false, ""}}));
    EXPECT_EQ(sums.tong, d("4"));
    EXPECT_EQ(sums.km[0], d("1"));
    EXPECT_EQ(sums.km[1], d("3"));
    EXPECT_EQ(sums.km[2], d("0"));
    EXPECT_EQ(sums.kmQuyDoi[0], d("0.625"));  // 0,5 × 0,57 + 0,5 × 0,68
    EXPECT_EQ(sums.kmQuyDoi[1], d("3"));
    // Classes 1 and 2 share the first band, which makes it mixed; a band the route never reaches
    // counts 0.
    EXPECT_EQ(sums.soLoai[0], 2U);
    EXPECT_EQ(sums.soLoai[1], 1U);
    EXPECT_EQ(sums.soLoai[3], 0U);
}

}  // namespace
}  // namespace velor
