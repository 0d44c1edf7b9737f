#include "core/norms/text_fold.h"
#include "core/number/blanks.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>
#include <vector>

namespace velor {
namespace {

struct FoldCase {
    std::string text;
    std::string folded;
};

TEST(TextFold, FoldsDiacriticsStrokeAndCase)
{
    const std::vector<FoldCase> cases = {
        {"Bê tông cốt thép", "be tong cot thep"},
        {"ĐÀO ĐẤT ĐÁ", "dao dat da"},
        {"Nhân công 3,0/7", "nhan cong 3,0/7"},
        {"Vữa xi măng M75, m³", "vua xi mang m75, m³"},
        {"Ổ đỡ ƯỚC", "o do uoc"},
        // Already decomposed input folds the same as composed input.
        {"Be\u0302 to\u0302ng", "be tong"},
        {"İstanbul", "istanbul"},
        // A capital sigma lower-cases by position: the cached per-character path must not be used.
        {"ΣΑΣ", "σας"},
        // A combining mark outside the stripped range stays, in canonical order.
        {"a\u0323\u0302\u05AE", "a\u05AE"},
        {"", ""},
        {"\xff"
         "ab",
         "\xef\xbf\xbd"
         "ab"},
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(foldText(c.text), c.folded) << c.text;
    }
}

TEST(TextFold, FolderWithWarmCacheGivesTheSameResults)
{
    // One folder serves both loops, so "Bê tông" comes round again after other texts have passed
    // through it, and anything it remembers must not alter a result.
    TextFolder folder;
    const std::vector<std::string> texts = {"Bê tông",  "Σ ΣΑΣ", "ĐƯỜNG",
                                            "a\u0301b", "xΣ",    "Bê tông"};
    for (const std::string& text : texts) {
        EXPECT_EQ(folder.fold(text), foldText(text)) << text;
    }
    for (const std::string& text : texts) {
        // A new list for each text keeps words[k] lined up with expected[k] from index 0.
        WordList words;
        folder.appendWords(text, words);
        const std::vector<std::string> expected = splitWords(text);
        // Must stop the test on a mismatch, because the loop below indexes words by the size of
        // expected.
        ASSERT_EQ(words.size(), expected.size()) << text;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(words[k], expected[k]) << text;
        }
    }
}

struct WordsCase {
    std::string text;
    std::vector<std::string> words;
};

TEST(TextFold, SplitsIntoLowerCaseComposedWords)
{
    // Accents survive here, unlike in foldText. A dot or comma inside a number stays, so "0,1m²"
    // is one word, but at the edges it is dropped: "...1.000.000,," gives "1.000.000". Text made
    // of separators alone gives no words.
    const std::vector<WordsCase> cases = {
        {"Bê tông M200, đá 1x2", {"bê", "tông", "m200", "đá", "1x2"}},
        {"Cốt thép ≤10mm (đường kính)", {"cốt", "thép", "10mm", "đường", "kính"}},
        {"tiết diện 0,1m², cao ≤4m", {"tiết", "diện", "0,1m²", "cao", "4m"}},
        {"...1.000.000,,", {"1.000.000"}},
        {"  .,  ", {}},
        {"Be\u0302 TO\u0302NG", {"bê", "tông"}},
        {"ĐÁ HỘC", {"đá", "hộc"}},
        {"ΣΑΣ x", {"σας", "x"}},
        {"a/b-c_d", {"a", "b", "c", "d"}},
    };
    for (const WordsCase& c : cases) {
        EXPECT_EQ(splitWords(c.text), c.words) << c.text;
    }
}

TEST(TextFold, CodesAndTrimming)
{
    EXPECT_EQ(foldCode("AB.11111"), "ab11111");
    EXPECT_EQ(foldCode(" ab 251 "), "ab251");
    EXPECT_EQ(foldCode("AD.32511-1"), "ad32511-1");
    EXPECT_EQ(foldCode("Đ.1\u00a02"), "d12");

    EXPECT_EQ(trimBlanks("  ab.11111 \t\n"), "ab.11111");
    EXPECT_EQ(trimBlanks("\u00a0\u3000AB\u2003"), "AB");
    EXPECT_EQ(trimBlanks("\xef\xbb\xbf"
                         "AB"),
              "AB");
    EXPECT_EQ(trimBlanks(" \xff "), "\xff");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(upperText("ab.11111"), "AB.11111");
    EXPECT_EQ(upperText("đá"), "ĐÁ");
    EXPECT_EQ(collapseSpaces("a  b\t\u00a0c"), "a b c");
}

TEST(TextFold, TrimmedBlanksAreUnicodeWhiteSpace)
{
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string text;
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else {
            const icu::UnicodeString one(static_cast<UChar32>(c));
            one.toUTF8String(text);
        }
        const bool blank = c == 0xFEFF || u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
        ASSERT_EQ(trimBlanks(text + "a"), blank ? "a" : text + "a")
            << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(TextFold, DiacriticsAndLetters)
{
    EXPECT_TRUE(hasDiacritics("bê"));
    EXPECT_TRUE(hasDiacritics("đa"));
    EXPECT_FALSE(hasDiacritics("tong"));
    EXPECT_FALSE(hasDiacritics("m200"));
    // A superscript is outside ASCII but is no diacritic; testing for non-ASCII bytes would get
    // this wrong.
    EXPECT_FALSE(hasDiacritics("m³"));

    EXPECT_TRUE(hasLetter("12 m"));
    EXPECT_TRUE(hasLetter("Đ"));
    EXPECT_FALSE(hasLetter("12.5 - 3 %"));
    EXPECT_FALSE(hasLetter(""));
}

}  // namespace
}  // namespace velor
