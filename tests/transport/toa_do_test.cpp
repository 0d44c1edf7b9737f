/*
 * Checks how a point is read from whatever a user pastes, such as map links, degrees with minutes
 * and seconds, or plain decimals, and how it is shown again. docToaDo gives latitude then
 * longitude in signed degrees, or nothing when the text is unclear or out of range. hienToaDo
 * writes them with a decimal comma.
 */
#include "core/transport/toa_do.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velor {
namespace {

TEST(ToaDo, EveryFormReads)
{
    struct Case {
        std::string text;
        double lat;
        double lon;
    };
    // Degrees: 19 + 48/60 + 25/3600 = 19,806944…; 105 + 46/60 + 34/3600 = 105,776111…
    const double dmsLat = 19.0 + 48.0 / 60 + 25.0 / 3600;
    const double dmsLon = 105.0 + 46.0 / 60 + 34.0 / 3600;
    // Vietnamese direction letters count as well: B is north, Đ east, and T west, which turns the
    // longitude negative. A comma may be the decimal mark when a semicolon or a space parts the
    // two numbers. The limits themselves, 90 and −180, are valid.
    const std::vector<Case> cases{
        // The map link's data wins over the view's centre after "@".
        {"https://www.google.com/maps/place/M%E1%BB%8F/@19.8,105.7,15z/data=!3m1!4b1!4m6!3m5!1s0x0:"
         "0x0!8m2!3d19.8070123!4d105.7760456",
         19.8070123, 105.7760456},
        {"https://www.google.com/maps/@19.8070,105.7760,15z", 19.807, 105.776},
        {"https://maps.google.com/?q=19.807,105.776", 19.807, 105.776},
        {"https://www.google.com/maps/dir/19.856,-105.792", 19.856, -105.792},
        {"https://www.openstreetmap.org/#map=15/19.8070/105.7760", 19.807, 105.776},
        {"https://www.openstreetmap.org/?mlat=-19.807&mlon=105.776", -19.807, 105.776},
        {"19°48'25\"N 105°46'34\"E", dmsLat, dmsLon},
        {"19°48′25″B, 105°46′34″Đ", dmsLat, dmsLon},
        {"19°48'25''N 105°46'34''E", dmsLat, dmsLon},
        {"33°52'S 151°12'E", -(33.0 + 52.0 / 60), 151.2},
        {"19°48'25\"N 105°46'34\"T", dmsLat, -dmsLon},
        {"19,5° 105,25°", 19.5, 105.25},
        {"19.807, 105.776", 19.807, 105.776},
        {"19.807;105.776", 19.807, 105.776},
        {"  19.807   105.776 ", 19.807, 105.776},
        {"-33.8688, 151.2093", -33.8688, 151.2093},
        {"19,807; 105,776", 19.807, 105.776},
        {"19,807 105,776", 19.807, 105.776},
        {"90, -180", 90, -180},
    };
    for (const Case& c : cases) {
        const auto read = docToaDo(c.text);
        // Stops here on failure, as the next lines read through the optional.
        ASSERT_TRUE(read) << c.text;
        EXPECT_NEAR(read->lat, c.lat, 1e-9) << c.text;
        EXPECT_NEAR(read->lon, c.lon, 1e-9) << c.text;
    }
}

TEST(ToaDo, WhatIsNoPoint)
{
    // "19,807, 105,776" uses the comma both as decimal mark and as separator, so it is refused
    // rather than guessed at. Latitude ends at 90 and longitude at 180, and a place link without
    // numbers holds no point.
    for (const std::string text :
         {"", "abc", "19.807", "91, 10", "10, 181", "19,807, 105,776", "19°48''", "19° 105° 20°",
          "https://www.google.com/maps/place/Thanh+Hoa", "1e3, 5"}) {
        EXPECT_FALSE(docToaDo(text)) << text;
    }
    // A whole page pasted by mistake, with a point at its end, is no point (and no crash).
    EXPECT_FALSE(docToaDo(std::string(200000, 'a') + "/@19.807,105.776,15z"));
    // Plain blanks in front do no harm, even a thousand of them, so a limit on length must leave
    // room for this.
    EXPECT_TRUE(docToaDo(std::string(1000, ' ') + "19.807, 105.776"));
}

TEST(ToaDo, Shown)
{
    // Six decimals in both numbers, padded with zeros or rounded.
    EXPECT_EQ(hienToaDo({19.807, 105.776}), "Vĩ độ 19,807000; kinh độ 105,776000");
    EXPECT_EQ(hienToaDo({-33.86881234, 151.20935}), "Vĩ độ -33,868812; kinh độ 151,209350");
    // A tiny negative value rounds to zero and must lose its sign, or it would be shown as
    // "-0,000000".
    EXPECT_EQ(hienToaDo({-0.0000001, 0}), "Vĩ độ 0,000000; kinh độ 0,000000");
}

}  // namespace
}  // namespace velor
