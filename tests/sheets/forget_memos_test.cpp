// Letting go of every memo at once: the computation memos and the line sheets' row caches are
// emptied, later asks compute afresh, and a result already handed out stays the caller's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/bo_nho_gan.h"
#include "sheets/row_reuse.h"

namespace velor::sheets {
namespace {

// Keys of their own type, so that these memos are not shared with the program's.
struct ForgetKey {
    int value = 0;
    bool sameAs(const ForgetKey& other) const { return value == other.value; }
    std::size_t hash() const { return static_cast<std::size_t>(value); }
};

struct ForgetLine {
    std::string id;
    friend bool operator==(const ForgetLine&, const ForgetLine&) = default;
};

TEST(ForgetMemos, EveryKindOfMemoComputesAfresh)
{
    int computed = 0;
    const auto compute = [&](const auto&...) { return ++computed; };
    auto& single = boNhoChung<ForgetKey, int>();
    auto& many = boNhoChungNhieu<ForgetKey, int, 8>();

    const std::shared_ptr<const int> first = single.get({1}, compute);
    EXPECT_EQ(*single.get({1}, compute), 1);  // kept
    EXPECT_EQ(*many.get({1}, compute), 2);
    EXPECT_EQ(*many.get({1}, compute), 2);

    auto& rows = boNhoDongChung<ForgetLine>();
    auto built = std::make_shared<DongDaLap<ForgetLine>>();
    built->lines = std::make_shared<const std::vector<ForgetLine>>(1, ForgetLine{"a"});
    built->rows.push_back(dongTrong());
    rows.put("hm", built);
    ASSERT_EQ(rows.get("hm"), built);

    forgetMemos();
    EXPECT_EQ(*single.get({1}, compute), 3);
    EXPECT_EQ(*many.get({1}, compute), 4);
    EXPECT_EQ(rows.get("hm"), nullptr);
    EXPECT_EQ(*first, 1);                     // what was handed out before stays
    EXPECT_EQ(*single.get({1}, compute), 3);  // and the memo keeps again
}

}  // namespace
}  // namespace velor::sheets
