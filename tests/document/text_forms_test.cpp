/*
 * Checks three text clean-ups on Vietnamese UTF-8 input: sentence case, collapsing of blanks and
 * removal of a typed result. Each test runs a table of the Case pairs below through one function.
 */
#include <gtest/gtest.h>

#include "core/document/text_forms.h"

namespace velor {
namespace {

struct Case {
    std::string_view input;
    std::string_view expected;
};

TEST(TextForms, SentenceCase)
{
    // Only the very first character is raised, so text starting with a digit stays in lower case
    // throughout.
    const Case cases[] = {
        {"PHẦN MÓNG", "Phần móng"},
        {"  ĐƯỜNG ỐNG CẤP NƯỚC  ", "Đường ống cấp nước"},
        {"\xC2\xA0"
         "ỐNG NHỰA HDPE D110",
         "Ống nhựa hdpe d110"},
        {"đào đất", "Đào đất"},
        {"1. CÔNG TÁC ĐẤT", "1. công tác đất"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sentenceCase(c.input), c.expected) << c.input;
    }
}

TEST(TextForms, CollapseBlanks)
{
    // No-break and em spaces count as blanks like tabs and line ends.
    const Case cases[] = {
        {"Đào   móng\tbăng ", "Đào móng băng"},
        {"\n  Bê tông\r\n lót \xC2\xA0móng\xE2\x80\x83", "Bê tông lót móng"},
        {"a", "a"},
        {" \t ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collapseBlanks(c.input), c.expected) << c.input;
    }
}

TEST(TextForms, WithoutResultTail)
{
    // Only the last "=" is considered, and only when a number or nothing follows it: "a = b = 6"
    // loses "= 6", while "6 m3" keeps its tail.
    const Case cases[] = {
        {"2x3 = 6", "2x3"},
        {"6,5 = 6,5", "6,5"},
        {"Móng M1: 2x3x0,5 =3,000", "Móng M1: 2x3x0,5"},
        {"(1+2)*3 = -9.000,5 ", "(1+2)*3"},
        {"a = b = 6", "a = b"},
        {"a = b", "a = b"},
        {"x = 6 m3", "x = 6 m3"},
        {"  chỉ ghi chú  ", "chỉ ghi chú"},
        {"= 5", ""},
        {"2x3=", "2x3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withoutResultTail(c.input), c.expected) << c.input;
    }
}

}  // namespace
}  // namespace velor
