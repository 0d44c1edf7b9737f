/*
 * Checks the reader of the JSON tables that sort materials into carrying, handling and lifting
 * groups. Small tables are put together from text, read once whole and then with one part broken
 * at a time; a refusal comes back as an empty optional with its reason in the string passed in.
 * The last test turns to the tables the program itself carries.
 */
#include "core/transport/nhom_van_chuyen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velor {
namespace {

// The arguments are pasted in as raw JSON, so a caller can break one table while the fixed road
// and lifting parts stay valid.
std::string tables(std::string_view carry, std::string_view slopes, std::string_view handling)
{
    return std::string(R"({"dinhDang":"nhom-van-chuyen/1","cuocBo":)") + std::string(carry) +
           R"(,"doDoc":)" + std::string(slopes) +
           R"(,"matDuong":[{"nhan":"a","heSo":"1"},{"nhan":"b","heSo":"1.5"},{"nhan":"c","heSo":"2.5"}])"
           R"(,"bocXep":)" +
           std::string(handling) + R"(,"lenCao":[]})";
}

// The capital in "Cát" gives the lower-casing check something to change, and "tu" is what sets
// caTu.
constexpr std::string_view kCarry =
    R"([{"ma":"AM.2101","ten":"cát","donVi":"m3","mau":[{"dau":"Cát","sau":"tu"}]}])";
// Six entries, the number the reader insists on; index 2 holds the 1.35 checked below.
constexpr std::string_view kSlopes =
    R"([{"nhan":"0","heSo":"1"},{"nhan":"1","heSo":"1.2"},{"nhan":"2","heSo":"1.35"},)"
    R"({"nhan":"3","heSo":"1.7"},{"nhan":"4","heSo":"2"},{"nhan":"5","heSo":"2.5"}])";
// The same code for len and xuong is what makes motMa() true.
constexpr std::string_view kHandling =
    R"([{"ma":"AM.2101","donVi":"m3","len":"AM.11101","xuong":"AM.11101"}])";

TEST(DocNhomVanChuyen, ReadsTheTablesAndRefusesBrokenOnes)
{
    std::string error;
    const std::optional<BangNhomVanChuyen> read =
        docNhomVanChuyen(tables(kCarry, kSlopes, kHandling), &error);
    ASSERT_TRUE(read.has_value()) << error;
    ASSERT_EQ(read->cuocBo.size(), 1U);
    EXPECT_EQ(read->cuocBo[0].mau[0].dau, "cát");  // patterns are compared lower-cased
    EXPECT_TRUE(read->cuocBo[0].mau[0].caTu);
    EXPECT_EQ(read->doDoc[2].heSo, *Decimal::fromCanonical("1.35"));
    EXPECT_TRUE(read->bocXep[0].motMa());

    // Pairs a text with a fragment of its reason. A factor written "1,2" is refused: the tables
    // want a decimal point, unlike the amounts users type. A handling group also fails with no
    // codes, or with lenCau alone.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"{", "("},
        {R"({"dinhDang":"nhom-cuoc-oto/1"})", "không phải tệp nhom-van-chuyen/1"},
        {R"({"dinhDang":"nhom-van-chuyen/1"})", "thiếu bảng"},
        {tables(R"([{"ma":"AM.2101","donVi":"lít"}])", kSlopes, kHandling), "nhóm không hợp lệ"},
        {tables(kCarry, R"([{"nhan":"0","heSo":"1,2"}])", kHandling), "hệ số không hợp lệ"},
        {tables(kCarry, R"([{"nhan":"0","heSo":"1"}])", kHandling), "cần 6 độ dốc"},
        {tables(kCarry, kSlopes, R"([{"ma":"ck","donVi":"tan"}])"), "nhóm bốc xếp không hợp lệ"},
        {tables(kCarry, kSlopes, R"([{"ma":"ck","donVi":"tan","lenCau":"AM.12101"}])"),
         "nhóm bốc xếp không hợp lệ"},
    };
    for (const auto& [text, reason] : broken) {
        std::string message;
        EXPECT_FALSE(docNhomVanChuyen(text, &message).has_value()) << text;
        // A fragment is enough, so the message may carry further detail around it.
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}

TEST(NhomVanChuyen, TheCarriedTablesRead)
{
    // An empty error means the carried tables were read. The counts below must be changed together
    // with the tables.
    EXPECT_EQ(loiNhomVanChuyen(), "");
    EXPECT_EQ(nhomVanChuyen().cuocBo.size(), 12U);
    EXPECT_EQ(nhomVanChuyen().bocXep.size(), 17U);
    EXPECT_EQ(nhomVanChuyen().lenCao.size(), 17U);
}

}  // namespace
}  // namespace velor
