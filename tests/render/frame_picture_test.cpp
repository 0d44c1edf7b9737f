// The outer cover's frame pictures: each frame's corner ornaments lie in its four corners (and
// "k17"'s double scroll in the gap of its top and bottom lines), mirrored, in the frame's own
// colours, never over the page's content; print draws the lines over the picture, and the
// workbook gets the whole frame as a picture with black lines for the cover only.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "output/render_decor.h"
#include "output/xlsx_export.h"

namespace velor {
namespace {

// A fifth of the 2770 x 1900 reference box: 554 x 380 pixels.
constexpr int kW = 554;
constexpr int kH = 380;

QImage pictureOf(std::string_view code, bool withLines)
{
    QImage image(kW, kH, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (withLines) {
        output::veKhung(painter, code, kW, kH, QColor(0, 255, 0));
    } else {
        output::veAnhKhung(painter, code, QRectF(0, 0, kW, kH));
    }
    return image;
}

struct Ink {
    int pixels = 0;
    long long red = 0, green = 0, blue = 0;
};

Ink inkIn(const QImage& image, const QRect& area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb at = image.pixel(x, y);
            if (qAlpha(at) > 128) {
                ++ink.pixels;
                ink.red += qRed(at);
                ink.green += qGreen(at);
                ink.blue += qBlue(at);
            }
        }
    }
    return ink;
}

// The ornaments end before the lines begin: 240 reference units (48 pixels) from each corner.
const QRect kCorners[] = {
    {0, 0, 48, 48}, {kW - 48, 0, 48, 48}, {0, kH - 48, 48, 48}, {kW - 48, kH - 48, 48, 48}};

TEST(AnhKhung, CornerOrnamentsInTheFramesOwnColours)
{
    // The colour by which each frame is known, as the channel that leads in its ornaments.
    enum class Leads { Grey, RedOverBlue, Blue, GreenBlueOverRed, Red };
    struct Case {
        std::string_view code;
        Leads leads;
        bool middle;  // a scroll in the middle of the top and bottom edges
    };
    const std::vector<Case> cases = {
        {"k01", Leads::Grey, false},
        {"k11", Leads::RedOverBlue, false},       // old gold
        {"k17", Leads::Blue, true},               // navy
        {"k23", Leads::GreenBlueOverRed, false},  // teal
        {"k25", Leads::Red, false},               // roses (with green leaves)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code));
        const QImage image = pictureOf(c.code, false);
        std::vector<int> counts;
        for (const QRect& corner : kCorners) {
            const Ink ink = inkIn(image, corner);
            counts.push_back(ink.pixels);
            ASSERT_GT(ink.pixels, 20);
            const double r = static_cast<double>(ink.red) / ink.pixels;
            const double g = static_cast<double>(ink.green) / ink.pixels;
            const double b = static_cast<double>(ink.blue) / ink.pixels;
            switch (c.leads) {
            case Leads::Grey:
                EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 8);
                EXPECT_LT(r, 64);
                break;
            case Leads::RedOverBlue:
                EXPECT_GT(r, g);
                EXPECT_GT(g, b);
                break;
            case Leads::Blue:
                EXPECT_GT(b, r + 40);
                break;
            case Leads::GreenBlueOverRed:
                EXPECT_GT(g, r + 40);
                EXPECT_GT(b, r + 40);
                break;
            case Leads::Red:
                EXPECT_GT(r, g + 60);
                EXPECT_GT(r, b + 40);
                break;
            }
        }
        // The four corners are one ornament mirrored.
        for (const int count : counts) {
            EXPECT_NEAR(count, counts.front(), counts.front() / 20 + 2);
        }
        // Nothing over the page's content, between the corners.
        EXPECT_EQ(inkIn(image, QRect(60, 40, kW - 120, kH - 80)).pixels, 0);
        const Ink top = inkIn(image, QRect(200, 0, 154, 40));
        const Ink bottom = inkIn(image, QRect(200, kH - 40, 154, 40));
        if (c.middle) {
            EXPECT_GT(top.pixels, 20);
            EXPECT_NEAR(bottom.pixels, top.pixels, top.pixels / 20 + 2);
        } else {
            EXPECT_EQ(top.pixels + bottom.pixels, 0);
        }
    }
    for (const std::string_view none : {"khong", "k99", ""}) {
        EXPECT_EQ(inkIn(pictureOf(none, true), QRect(0, 0, kW, kH)).pixels, 0) << none;
    }
}

// Print draws the frame's lines over its picture, in the colour asked for: the middle of the top
// line of "k25" (y 15.5 to 20.5 of 1900: pixels 3.1 to 4.1) is green, its rose stays red.
TEST(AnhKhung, TheLinesLieOverThePicture)
{
    const QImage image = pictureOf("k25", true);
    EXPECT_EQ(QColor(image.pixel(kW / 2, 3)), QColor(0, 255, 0));
    const Ink rose = inkIn(image, QRect(8, 8, 24, 24));
    ASSERT_GT(rose.pixels, 0);
    EXPECT_GT(rose.red / rose.pixels, 150);
}

// The workbook's picture: twice the table's size, transparent inside, the lines black; only the
// outer cover gets one, and only with a frame.
TEST(AnhKhung, TheWorkbookPictureOfTheCover)
{
    // Half the reference box, drawn at twice the size: one pixel per reference unit.
    const std::string png = output::anhKhungPng("k01", 1385, 950);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                   static_cast<int>(png.size()), "PNG"));
    ASSERT_EQ(image.size(), QSize(2770, 1900));
    // The top line of "Nét liền": y 12 to 17.
    for (const int y : {12, 14, 16}) {
        const QRgb onLine = image.pixel(1385, y);
        EXPECT_EQ(qAlpha(onLine), 255) << y;
        EXPECT_EQ(qRgb(qRed(onLine), qGreen(onLine), qBlue(onLine)), qRgb(0, 0, 0)) << y;
    }
    EXPECT_EQ(qAlpha(image.pixel(1385, 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1385, 19)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1385, 950)), 0);
    EXPECT_TRUE(output::anhKhungPng("khong", 100, 100).empty());
    EXPECT_TRUE(output::anhKhungPng("k01", 0, 100).empty());

    const json::Value roses =
        json::parse(R"({"khungVien":{"mau":"k25","mauSac":"goc"}})").value.value_or(json::Value());
    const json::Value plain = json::parse("{}").value.value_or(json::Value());
    const json::Value none = json::parse(R"({"khungVien":{"mau":"khong","mauSac":"goc"}})")
                                 .value.value_or(json::Value());
    struct Case {
        const json::Value* duAn;
        std::string_view sheet;
        bool picture;
    };
    for (const Case& c : std::vector<Case>{{&roses, "bia-ngoai", true},
                                           {&plain, "bia-ngoai", true},  // "k01" by default
                                           {&none, "bia-ngoai", false},
                                           {&roses, "bia-trong", false},
                                           {&roses, "thuyet-minh", false}}) {
        xlsx::SheetXuat sheet;
        sheet.trang.cot = {40, 150, 100};
        sheet.trang.dong.assign(3, sheets::dongTrong());
        sheet.caoDong = {20, 48};  // the third row at the default 26
        output::ganKhungXuat(sheet, *c.duAn, c.sheet);
        ASSERT_EQ(!sheet.khung.empty(), c.picture) << c.sheet;
        if (c.picture) {
            QImage cover;
            ASSERT_TRUE(cover.loadFromData(reinterpret_cast<const uchar*>(sheet.khung.data()),
                                           static_cast<int>(sheet.khung.size()), "PNG"));
            // 290 x 94 points at twice the size.
            EXPECT_EQ(cover.size(), QSize(580, 188));
        }
    }
}

}  // namespace
}  // namespace velor
