#include "core/norms/search_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velor {
namespace {

struct Row {
    std::string code;
    std::string name;
    std::int32_t rank = 0;
};

class Index {
public:
    Index(std::vector<Row> rows, bool withCodes = true) : rows_(std::move(rows))
    {
        std::vector<SearchIndex::Item> items;
        for (const Row& r : rows_) {
            items.push_back({r.name, r.code, r.rank});
        }
        index_ = SearchIndex(items, withCodes);
    }

    // The codes found, in order.
    std::vector<std::string> find(const std::string& query, const TuyChonTim& options = {}) const
    {
        std::vector<std::string> codes;
        for (const std::uint32_t item : index_.tim(query, options)) {
            codes.push_back(rows_[item].code);
        }
        return codes;
    }

    const SearchIndex& index() const { return index_; }

private:
    std::vector<Row> rows_;
    SearchIndex index_;
};

using Codes = std::vector<std::string>;

const Index& norms()
{
    static const Index index({
        {"AB.11111", "Đào đất móng băng, đất cấp I"},
        {"AB.25112", "Đào móng bằng máy đào"},
        {"AB.25113", "Đào móng bằng máy đào, đất cấp II"},
        {"AF.11310", "Bê tông lót móng, đá 4x6, mác 100"},
        {"AF.11213", "Bê tông móng, đá 1x2, mác 200"},
        {"AF.81111", "Ván khuôn móng bê tông"},
        {"AF.12213", "Bê tông cốt thép cột, đá 1x2, mác 250"},
        {"AF.61120", "Cốt thép móng, đường kính ≤10mm"},
        {"CA.11310", "Khoan lấy mẫu đất"},
        {"AK.21120", "Trát tường vữa xi măng"},
        {"B1.20", "Be tong mong (khong dau)"},
        {"XY.1", "Mã ZZ9 tạm"},
    });
    return index;
}

struct QueryCase {
    std::string query;
    Codes expected;
};

TEST(SearchIndex, CodeAndNumberQueriesListMatchesInListOrder)
{
    const std::vector<QueryCase> cases = {
        {"AB.251", {"AB.25112", "AB.25113"}},
        {"ab251", {"AB.25112", "AB.25113"}},
        {" ab.2 51 ", {"AB.25112", "AB.25113"}},
        {"ab", {"AB.11111", "AB.25112", "AB.25113"}},
        {"b1", {"B1.20"}},
        {"11310", {"AF.11310", "CA.11310"}},
        {"213", {"AF.11213", "AF.12213"}},
        // A code-like query that finds no code falls through to the name search.
        {"zz9", {"XY.1"}},
        {"", {}},
        {"   ", {}},
    };
    for (const QueryCase& c : cases) {
        EXPECT_EQ(norms().find(c.query), c.expected) << c.query;
    }
}

TEST(SearchIndex, LimitCapsCodeAndWordResults)
{
    TuyChonTim two;
    two.gioiHan = 2;
    EXPECT_EQ(norms().find("ab", two), (Codes{"AB.11111", "AB.25112"}));
    EXPECT_EQ(norms().find("bê tông móng", two), (Codes{"AF.11213", "AF.11310"}));
    TuyChonTim none;
    none.gioiHan = 0;
    EXPECT_TRUE(norms().find("ab", none).empty());
}

TEST(SearchIndex, WordQueriesRankByScore)
{
    const std::vector<QueryCase> cases = {
        {"bê tông móng", {"AF.11213", "AF.11310", "AF.81111"}},
        // Folded query words also meet names written without diacritics.
        // Equal scores: fewer words first.
        {"be tong mong", {"B1.20", "AF.11213", "AF.11310", "AF.81111"}},
        // "bê" keeps its diacritics (compared as written), "tong" is compared folded.
        {"bê tong", {"AF.11213", "AF.11310", "AF.12213", "AF.81111"}},
        {"BTCT cột", {"AF.12213"}},
        {"vk móng", {"AF.81111"}},
        {"ĐÀO MÓNG", {"AB.25112", "AB.25113", "AB.11111"}},
        {"móng đào", {"AB.25112", "AB.11111", "AB.25113"}},
        // A misspelt word that matches nothing is retried loosely.
        {"vuaw", {"AK.21120"}},
        {"xyzqk", {}},
        // Every word matches somewhere but no item has both: no loose retry, nothing found.
        {"khoan vữa", {}},
        {"!!!", {}},
    };
    for (const QueryCase& c : cases) {
        EXPECT_EQ(norms().find(c.query), c.expected) << c.query;
    }
}

TEST(SearchIndex, PhraseModeMatchesTheFoldedPhraseInListOrder)
{
    TuyChonTim phrase;
    phrase.chinhXac = true;
    EXPECT_EQ(norms().find("móng bê", phrase), (Codes{"AF.81111"}));
    EXPECT_EQ(norms().find("mong   BE", phrase), (Codes{"AF.81111"}));
    EXPECT_EQ(norms().find("bê tông", phrase),
              (Codes{"AF.11310", "AF.11213", "AF.81111", "AF.12213", "B1.20"}));
    EXPECT_TRUE(norms().find("tông bê", phrase).empty());
    // Code queries still come first.
    EXPECT_EQ(norms().find("AB.251", phrase), (Codes{"AB.25112", "AB.25113"}));
}

struct ScoreCase {
    std::string name;
    std::string query;
    int score;
};

TEST(SearchIndex, ScoresWordsPositionsAndOrder)
{
    const std::vector<ScoreCase> cases = {
        {"Bê tông móng, đá 1x2, mác 200", "bê tông móng", 167},
        {"Ván khuôn móng bê tông", "bê tông móng", 98},
        {"Bê tông móng", "móng", 38},
        {"Bê tông", "tông bê", 72},
        {"Bê tông", "bê tô", 125},
        // The best grade counts at the first item word that reaches it.
        {"beo be", "be", 40},
        {"be beo", "be", 67},
        {"beo bep", "be", 55},
        {"Bệ bê", "bê", 40},
        // Loose matching: one edit against the word or its first characters.
        {"Trát vữa", "vuaw", 16},
        {"Trát vữaxyz", "vuaw", 16},
    };
    for (const ScoreCase& c : cases) {
        const std::vector<SearchIndex::Item> items = {{c.name, "", 0}};
        const SearchIndex index(items, false);
        EXPECT_EQ(index.score(c.query, 0), c.score) << c.name << " / " << c.query;
    }
}

TEST(SearchIndex, LooseMatchingOnlyForWordsThatMatchNothingAlone)
{
    const Index index({{"1", "Trát tường vữa"}, {"2", "Tường gạch"}, {"3", "Vữa xây"}}, false);
    EXPECT_EQ(index.find("tường vuaw"), (Codes{"1"}));
    EXPECT_EQ(index.index().score("tường vuaw", 0), 30 + 6 + 40 + 10);
    EXPECT_EQ(index.index().score("tường vuaw", 1), std::nullopt);
    // Two characters are too few for a loose match.
    EXPECT_TRUE(index.find("vx").empty());
}

TEST(SearchIndex, EqualScoresOrderByPreferenceRankWordsCodeAndPosition)
{
    const Index index(
        {
            {"X.2", "Ván khuôn gỗ thép", 0},
            {"X.1", "Ván khuôn gỗ", 0},
            {"B.2", "Ván khuôn gỗ", 0},
            {"A_2", "Ván khuôn gỗ", 0},
            {"A2", "Ván khuôn gỗ", 0},
            {"A2", "Ván khuôn gỗ", 0},
            {"R.1", "Ván khuôn gỗ", 3},
            {"R.0", "Ván khuôn gỗ", 1},
        },
        true);
    // Rank first, then fewer words, then codes in collation order ("_" before digits), then
    // list position.
    EXPECT_EQ(index.find("ván khuôn"),
              (Codes{"A_2", "A2", "A2", "B.2", "X.1", "X.2", "R.0", "R.1"}));
    TuyChonTim options;
    options.uuTien = [](std::uint32_t item) { return item == 0 || item == 6; };
    EXPECT_EQ(index.find("ván khuôn", options),
              (Codes{"X.2", "R.1", "A_2", "A2", "A2", "B.2", "X.1", "R.0"}));
    // A higher score still beats a preferred item.
    EXPECT_EQ(index.find("ván khuôn gỗ thép", options).front(), "X.2");
}

TEST(SearchIndex, WithoutCodesCodeLikeQueriesSearchNames)
{
    const Index index({{"AB.251", "Đào"}, {"", "Mã ab251 trong tên"}}, false);
    EXPECT_EQ(index.find("ab251"), (Codes{""}));
    EXPECT_TRUE(SearchIndex().tim("bê tông").empty());
}

}  // namespace
}  // namespace velor
