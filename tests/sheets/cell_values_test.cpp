// The compact values of a sheet cell behave as the optional number, text and list of texts they
// stand for.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/number/number_text.h"
#include "sheets/cell_values.h"

namespace velor::sheets {
namespace {

// Zero is in the list because an absent number must not be confused with it. The long number and
// 1e-30 make sure that no digits are lost on the way in and out.
TEST(SoCuaO, HoldsAnyNumberAndTellsNoneFromZero)
{
    const SoCuaO none;
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(none.value_or(Decimal(7)), Decimal(7));
    EXPECT_THROW(static_cast<void>(none.value()), std::bad_optional_access);
    for (const char* text : {"0", "-0.5", "123456789012345678901234567890.1234567891", "1e-30"}) {
        const Decimal number = canonicalOr(text, Decimal(99));
        const SoCuaO held = number;
        ASSERT_TRUE(held.has_value()) << text;
        EXPECT_EQ(*held, number) << text;
        // The written form is compared as well as the value, since equal numbers may be written
        // differently.
        EXPECT_EQ(held->toString(), number.toString()) << text;
        EXPECT_EQ(std::optional<Decimal>(held), std::optional<Decimal>(number)) << text;
    }
    for (const Decimal special : {Decimal::nan(), Decimal::infinity(true)}) {
        const SoCuaO held = special;
        ASSERT_TRUE(held.has_value());
        // Compared as text, because by convention a NaN does not equal even itself.
        EXPECT_EQ(held->toString(), special.toString());
    }
    SoCuaO cleared = Decimal(5);
    cleared.reset();
    EXPECT_FALSE(cleared);
    cleared = std::optional<Decimal>(Decimal(3));
    EXPECT_EQ(cleared, Decimal(3));
    // Assigning an empty optional clears the number held before, just as reset() does.
    cleared = std::optional<Decimal>();
    EXPECT_FALSE(cleared);
}

TEST(DanhSachCongThuc, ReadsAsTheListOfTextsItWasGiven)
{
    // Empty texts are real entries: {"", "?{b}"} has size 2, and a trailing empty text must not
    // disappear. Only a list without entries counts as empty.
    const std::vector<std::vector<std::string>> lists = {
        {}, {"{a}"}, {"", "?{b}"}, {"ROUND({x}*{y};0)", "?{z@*}", ""}};
    for (const std::vector<std::string>& texts : lists) {
        const DanhSachCongThuc list(texts);
        EXPECT_EQ(list.size(), texts.size());
        EXPECT_EQ(list.empty(), texts.empty());
        EXPECT_EQ(list, texts);
        EXPECT_EQ(list.toVector(), texts);
        DanhSachCongThuc copy = list;
        // Appending to the copy must leave the source alone, even if the two share storage until
        // then.
        copy.push_back("{more}");
        EXPECT_EQ(list, texts) << "a copy is its own";
        EXPECT_EQ(copy.back(), "{more}");
        EXPECT_EQ(copy.size(), texts.size() + 1);
    }
    DanhSachCongThuc self = {"{a}", "{b}"};
    // The new list is made from text that the old one owns, so that text has to be taken over
    // before the old storage is released.
    self = {self[1]};
    EXPECT_EQ(self, std::vector<std::string>{"{b}"}) << "built from its own text";
    // The pieces are joined into one entry, not stored as three.
    EXPECT_EQ(DanhSachCongThuc::ghep({"ROUND(", "{a}", ";0)"}),
              std::vector<std::string>{"ROUND({a};0)"});
    self.clear();
    EXPECT_TRUE(self.empty());
}

TEST(KhoaO, ReadsAsItsText)
{
    const KhoaO empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
    const KhoaO key = KhoaO::ghep({"ct.", "t1:XM", ".tien"});
    EXPECT_EQ(key, "ct.t1:XM.tien");
    EXPECT_EQ(key, std::string("ct.t1:XM.tien"));
    // The three pieces are 3, 5 and 5 characters long, which gives 13 without separators or a
    // terminator.
    EXPECT_EQ(key.size(), 13U);
    EXPECT_TRUE(key.starts_with("ct."));
    const std::string text = key;
    KhoaO copy = key;
    // Cutting off the first 3 characters, "ct.", reads from the very key being assigned to; the
    // text must survive until the new value is complete.
    copy = copy.substr(3);
    EXPECT_EQ(copy, "t1:XM.tien") << "assigned from its own text";
    EXPECT_EQ(text, "ct.t1:XM.tien");
    // A key joined from empty pieces equals one that was never set, so there is just one kind of
    // empty key.
    EXPECT_EQ(KhoaO::ghep({"", ""}), empty);
}

}  // namespace
}  // namespace velor::sheets
