/*
 * Checks the numbers shown in front of headings and tasks. headingNumbers returns them by row id,
 * while taskNumbers and sttTexts return one entry per row in document order. A number typed into
 * sttNhap replaces the displayed text but does not disturb the counting.
 */
#include "core/worksheet/numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

TEST(HeadingNumbers, CountEachStyleOnItsOwn)
{
    // "e" becomes III because the letter and digit headings in between do not touch the Roman
    // count. "n" has no style and "s" is a sub-heading, so neither gets an entry, even though "s"
    // has a danhSo.
    const json::Value doc = fixture::document(R"([
        {"id": "a", "loai": "nhom", "ten": "x", "danhSo": "lama"},
        {"id": "b", "loai": "nhom", "ten": "x", "danhSo": "lama"},
        {"id": "c", "loai": "nhom", "ten": "x", "danhSo": "chu"},
        {"id": "n", "loai": "nhom", "ten": "không đánh số"},
        {"id": "d", "loai": "nhom", "ten": "x", "danhSo": "so"},
        {"id": "s", "loai": "nhomnhanh", "ten": "x", "danhSo": "so"},
        {"id": "e", "loai": "nhom", "ten": "x", "danhSo": "lama"}])");
    const auto numbers = headingNumbers(fixture::rowsOf(doc));
    const std::pair<const char*, const char*> expected[] = {
        {"a", "I"}, {"b", "II"}, {"c", "A"}, {"d", "1"}, {"e", "III"}};
    // The loop below only looks up expected ids, so the size check is what catches an extra one.
    EXPECT_EQ(numbers.size(), std::size(expected));
    for (const auto& [id, number] : expected) {
        EXPECT_EQ(numbers.count(id) ? numbers.at(id) : "none", number) << id;
    }
}

TEST(HeadingNumbers, WritesRomanAndLetterForms)
{
    EXPECT_EQ(romanNumeral(4), "IV");
    EXPECT_EQ(romanNumeral(9), "IX");
    EXPECT_EQ(romanNumeral(49), "XLIX");
    EXPECT_EQ(romanNumeral(1994), "MCMXCIV");
    std::string rows = "[";
    // 28 headings go just past the alphabet: h25 is the 26th and gets Z, then the letters go on
    // with AA and AB.
    for (int k = 0; k < 28; ++k) {
        rows += std::string(k ? "," : "") + R"({"id": "h)" + std::to_string(k) +
                R"(", "loai": "nhom", "ten": "x", "danhSo": "chu"})";
    }
    rows += "]";
    const auto numbers = headingNumbers(fixture::rowsOf(fixture::document(rows)));
    EXPECT_EQ(numbers.at("h25"), "Z");
    EXPECT_EQ(numbers.at("h26"), "AA");
    EXPECT_EQ(numbers.at("h27"), "AB");
}

TEST(SttTexts, TasksCountOverAllTasksAndTypedNumbersShowInstead)
{
    const json::Value doc = fixture::document(R"([
        {"id": "h", "loai": "nhom", "ten": "x", "danhSo": "lama"},
        {"id": "t1", "loai": "congtac", "ten": "x"},
        {"id": "l", "loai": "diengiai", "ten": "2"},
        {"id": "t2", "loai": "congtac", "ten": "x", "an": true},
        {"id": "t3", "loai": "congtac", "ten": "x", "sttNhap": "3a"},
        {"id": "t4", "loai": "congtac", "ten": "x"},
        {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC"},
        {"id": "h2", "loai": "nhom", "ten": "x", "danhSo": "lama", "sttNhap": "B"},
        {"id": "h3", "loai": "nhom", "ten": "x", "danhSo": "lama"}])");
    // Hidden "t2" still uses up 2, and "t3" uses up 3 although it shows "3a", so "t4" is 4. In the
    // same way "B" stands in for II and the next heading is III.
    const std::vector<std::string> expected = {"I", "1", "", "2", "3a", "4", "", "B", "III"};
    EXPECT_EQ(sttTexts(fixture::rowsOf(doc)), expected);
    // Typed numbers are ignored here, so "t3" is 3. Rows that are not tasks get 0.
    const std::vector<int> tasks = {0, 1, 0, 2, 3, 4, 0, 0, 0};
    EXPECT_EQ(taskNumbers(fixture::rowsOf(doc)), tasks);
}

}  // namespace
}  // namespace velor
