/*
 * Checks the Vietnamese wording of amounts against a table that runs from zero to 19-digit values.
 */
#include "core/number/number_text.h"
#include "tests/number/decimal_test_util.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

using test::dec;

struct WordsCase {
    const char* value;
    const char* words;
};

// The value is rounded to a whole number first, so 0.4 reads as zero and 2.5 as three, and the
// sign is dropped. After a higher block, a block spells out its zero hundreds, as in 1005, while a
// block of three zeros is skipped, as in 1000000001. From 1e18 on, "tỷ" is said twice.
constexpr WordsCase kCases[] = {
    {"0", "Không"},
    {"0.4", "Không"},
    {"1", "Một"},
    {"2.5", "Ba"},
    {"10", "Mười"},
    {"11", "Mười một"},
    {"15", "Mười lăm"},
    {"21", "Hai mươi mốt"},
    {"24", "Hai mươi bốn"},
    {"25", "Hai mươi lăm"},
    {"55", "Năm mươi lăm"},
    {"101", "Một trăm linh một"},
    {"105", "Một trăm linh năm"},
    {"111", "Một trăm mười một"},
    {"1005", "Một nghìn không trăm linh năm"},
    {"-1000", "Một nghìn"},
    {"1000", "Một nghìn"},
    {"1000010", "Một triệu không trăm mười"},
    {"5005005", "Năm triệu không trăm linh năm nghìn không trăm linh năm"},
    {"1234567000", "Một tỷ hai trăm ba mươi bốn triệu năm trăm sáu mươi bảy nghìn"},
    {"1e9", "Một tỷ"},
    {"1000000001", "Một tỷ không trăm linh một"},
    {"1e12", "Một nghìn tỷ"},
    {"1000000000005", "Một nghìn tỷ không trăm linh năm"},
    {"1e18", "Một tỷ tỷ"},
    {"2000000031000000000", "Hai tỷ tỷ không trăm ba mươi mốt tỷ"},
};

TEST(AmountInWords, FollowsTheVietnameseReadingOfBlocksAndGroups)
{
    for (const WordsCase& c : kCases) {
        EXPECT_EQ(amountInWords(dec(c.value)), c.words) << c.value;
    }
}

}  // namespace
}  // namespace velor
