// Where a changed-value badge's tooltip goes and how a look at the badge is timed.

#include <gtest/gtest.h>

#include <cstdint>

#include "sheets/change_badge.h"

namespace velor::sheets {
namespace {

TEST(ChangeBadgeTest, TheTooltipGoesBelowTheBadgeInsideTheWindow)
{
    // A 12 px badge, an 80 px high tooltip 300 wide; the window 1000 × 600 unless said.
    const struct {
        const char* what;
        int left, top, windowWidth, windowHeight;
        ToaDo expected;
    } cases[] = {
        // Centred under the badge: 406 − 150; 2 below its bottom 112.
        {"in the middle", 400, 100, 1000, 600, {256, 114}},
        // 106 − 150 would leave the window: 8 from its left edge.
        {"near the left edge", 100, 50, 1000, 600, {8, 64}},
        // 906 − 150 = 756 would end at 1056: 1000 − 8 − 300 = 692.
        {"near the right edge", 900, 50, 1000, 600, {692, 64}},
        // Below would end at 564 + 80 > 592: above, 550 − 2 − 80.
        {"near the bottom", 500, 550, 1000, 600, {356, 468}},
        // A window narrower than the tooltip: it starts at the margin.
        {"a narrow window", 50, 50, 200, 600, {8, 64}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(viTriGoiYDau(c.left, c.top, 12, 12, 80, c.windowWidth, c.windowHeight),
                  c.expected)
            << c.what;
    }
}

TEST(ChangeBadgeTest, ALookLongEnoughFadesTheBadgeAndThenItsEntryGoes)
{
    NhinDau badge;
    EXPECT_FALSE(badge.roi(10)) << "never shown";

    // 399 ms of tooltip: the badge stays as it was.
    badge.hien(1000);
    EXPECT_TRUE(badge.dangHien());
    EXPECT_FALSE(badge.roi(1399));
    EXPECT_FALSE(badge.dangMo());
    EXPECT_EQ(badge.doDam(5000), 1.0);
    EXPECT_FALSE(badge.het(5000));

    // Shown again later, the time starts again; 400 ms is enough.
    badge.hien(2000);
    badge.hien(2300);  // still showing: counted from 2000
    EXPECT_TRUE(badge.roi(2400));
    EXPECT_TRUE(badge.dangMo());
    const struct {
        std::int64_t at;
        double opacity;
        bool gone;
    } fading[] = {{2400, 1.0, false}, {2650, 0.5, false}, {2899, 0.002, false}, {2900, 0.0, true}};
    for (const auto& step : fading) {
        EXPECT_DOUBLE_EQ(badge.doDam(step.at), step.opacity) << step.at;
        EXPECT_EQ(badge.het(step.at), step.gone) << step.at;
    }

    // Looked at again while fading, it stays.
    NhinDau again;
    again.hien(0);
    ASSERT_TRUE(again.roi(500));
    again.hien(700);
    EXPECT_FALSE(again.dangMo());
    EXPECT_FALSE(again.het(10000));
    EXPECT_EQ(again.doDam(10000), 1.0);
}

}  // namespace
}  // namespace velor::sheets
