// The change tracker over small documents whose tracked values are read straight from them: a
// material price per code in "gia" (sheet "vat-lieu"), and a work item total, the sum of every
// price and of every number in "so" (sheet "cong-trinh"), so that each expected report follows
// from the edit by hand.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "core/worksheet/change_tracker.h"
#include "tests/support/norms_fixture.h"

namespace velor {
namespace {

using test_support::parse;

constexpr std::string_view kMaterials = "vat-lieu";
constexpr std::string_view kWorksheet = "cong-trinh";
constexpr std::string_view kSummary = "thdt-hang-muc";

struct Fixture {
    int snapshots = 0;  // how often the tracked values were worked out

    AnhChupTheoDoi values(const json::Value& doc)
    {
        ++snapshots;
        auto prices = std::make_shared<NhomTheoDoi>();
        prices->sheetId = kMaterials;
        prices->hangMucId = "hm1";
        auto total = std::make_shared<NhomTheoDoi>();
        total->sheetId = kWorksheet;
        total->hangMucId = "hm1";
        auto summary = std::make_shared<NhomTheoDoi>();
        summary->sheetId = kSummary;
        summary->hangMucId = "hm1";
        Decimal sum;
        for (const std::string_view field : {"gia", "so"}) {
            if (const json::Object* members = doc.get(field).asObject()) {
                for (const auto& [code, value] : *members) {
                    sum += canonicalOr(value.stringOr(), "0");
                    if (field == "gia") {
                        prices->muc.push_back({std::string(code) + ":gia",
                                               "Giá " + std::string(code),
                                               std::string(value.stringOr())});
                    }
                }
            }
        }
        total->muc.push_back({"tong", "Tổng hạng mục", sum.toString()});
        summary->muc.push_back({"tong", "Tổng cộng", sum.toString()});
        return {prices, total, summary};
    }

    TheoDoiThayDoi::TinhAnhChup tinh()
    {
        return [this](const json::Value& doc) { return values(doc); };
    }
};

// The tracker after the first document, with these sheets opened and a key press at time 0.
struct Session {
    Fixture fixture;
    TheoDoiThayDoi tracker;
    json::Value doc;
    std::int64_t now = 0;

    explicit Session(std::string_view start, std::vector<std::string_view> opened)
        : doc(parse(start))
    {
        for (const std::string_view id : opened) {
            tracker.moSheet(id);
        }
        tracker.doiTaiLieu(doc, {"cong-trinh", "Công trình", now}, fixture.tinh());
    }

    // The current document with one field replaced, every other member shared.
    json::Value with(std::string_view field, std::string_view value) const
    {
        return json::Value(doc.asObject()->set(field, parse(value)));
    }

    // The user presses a key in that sheet and the document becomes `next` 100 ms later.
    void userSets(std::string_view sheet, std::string_view name, json::Value next)
    {
        tracker.thaoTac(now);
        now += 100;
        doc = std::move(next);
        tracker.doiTaiLieu(doc, {std::string(sheet), std::string(name), now}, fixture.tinh());
    }
    void userEdit(std::string_view sheet, std::string_view name, std::string_view next)
    {
        userSets(sheet, name, parse(next));
    }

    // The document becomes `next` that many milliseconds after the last press.
    void changeAfter(std::int64_t sincePress, std::string_view next)
    {
        tracker.thaoTac(now);
        now += sincePress;
        doc = parse(next);
        tracker.doiTaiLieu(doc, {"vat-lieu", "Vật liệu", now}, fixture.tinh());
    }
};

constexpr std::string_view kStart = R"({"gia": {"XM": "1500", "CAT": "200"}})";

TEST(ChangeTrackerTest, AUserEditMarksOnlyTheOtherOpenedSheets)
{
    Session s(kStart, {"cong-trinh", "vat-lieu"});
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1700", "CAT": "200"}})");

    // The edited sheet and the summary, never opened, have no report.
    EXPECT_EQ(s.tracker.baoCao(kMaterials), nullptr);
    EXPECT_EQ(s.tracker.baoCao(kSummary), nullptr);
    ASSERT_EQ(s.tracker.baoCao().size(), 1U);
    const BaoCaoDoi expected{{{"Vật liệu", "giá XM 1.500 → 1.700"}},
                             {{"cong-trinh|hm1|tong", "Tổng hạng mục", "1700", "1900"}}};
    ASSERT_NE(s.tracker.baoCao(kWorksheet), nullptr);
    EXPECT_EQ(*s.tracker.baoCao(kWorksheet), expected);

    // A second edit keeps the entry's first old value and takes the newest value.
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1700", "CAT": "250"}})");
    const BaoCaoDoi* report = s.tracker.baoCao(kWorksheet);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->so.size(), 1U);
    EXPECT_EQ(report->so[0].cu, "1700");
    EXPECT_EQ(report->so[0].moi, "1950");
    EXPECT_EQ(report->lyDo.size(), 2U);

    // An edit made in the worksheet marks the materials sheet, old and new value of each key.
    s.userEdit("cong-trinh", "Công trình", R"({"gia": {"XM": "1700", "CAT": "250", "DA": "10"}})");
    const BaoCaoDoi* materials = s.tracker.baoCao(kMaterials);
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->so, (std::vector<SoDoi>{{"vat-lieu|hm1|DA:gia", "Giá DA", "", "10"}}));
    // The worksheet's own entry is brought up to date but takes no reason from its own edit.
    ASSERT_NE(s.tracker.baoCao(kWorksheet), nullptr);
    EXPECT_EQ(s.tracker.baoCao(kWorksheet)->so[0].moi, "1960");
    EXPECT_EQ(s.tracker.baoCao(kWorksheet)->lyDo.size(), 2U);
}

TEST(ChangeTrackerTest, AValueGoneWithAnOldValueIsReportedEmpty)
{
    Session s(R"({"gia": {"XM": "1500", "CAT": ""}})", {"vat-lieu"});
    s.userEdit("cong-trinh", "Công trình", R"({"gia": {}})");
    const BaoCaoDoi* report = s.tracker.baoCao(kMaterials);
    ASSERT_NE(report, nullptr);
    // CAT had no value: its going away is no change.
    EXPECT_EQ(report->so, (std::vector<SoDoi>{{"vat-lieu|hm1|XM:gia", "Giá XM", "1500", ""}}));
}

TEST(ChangeTrackerTest, AValueEditedBackLeavesNoMark)
{
    Session s(kStart, {"cong-trinh"});
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1600", "CAT": "200"}})");
    ASSERT_NE(s.tracker.baoCao(kWorksheet), nullptr);
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1500", "CAT": "200"}})");
    EXPECT_EQ(s.tracker.baoCao(kWorksheet), nullptr);
}

TEST(ChangeTrackerTest, ChangesLongAfterAPressOnlyRefresh)
{
    struct Case {
        std::int64_t sincePress;
        bool marks;
    };
    for (const Case c : {Case{0, true}, Case{3000, true}, Case{3001, false}, Case{60000, false}}) {
        SCOPED_TRACE(c.sincePress);
        Session s(kStart, {"cong-trinh"});
        s.changeAfter(c.sincePress, R"({"gia": {"XM": "1600", "CAT": "200"}})");
        EXPECT_EQ(s.tracker.baoCao(kWorksheet) != nullptr, c.marks);
    }

    // Without any press at all the change came from elsewhere.
    Session quiet(kStart, {"cong-trinh"});
    quiet.tracker.doiTaiLieu(parse(R"({"gia": {"XM": "1"}})"), {"vat-lieu", "Vật liệu", 5},
                             quiet.fixture.tinh());
    EXPECT_TRUE(quiet.tracker.baoCao().empty());
}

TEST(ChangeTrackerTest, BackgroundDataNeverMarksButClearsAValueBackWhereItWas)
{
    Session s(kStart, {"cong-trinh", "thdt-hang-muc"});
    s.userEdit("vat-lieu", "Vật liệu",
               R"({"gia": {"XM": "1600", "CAT": "200"}, "so": {"a": "5"}})");
    ASSERT_NE(s.tracker.baoCao(kWorksheet), nullptr);
    ASSERT_NE(s.tracker.baoCao(kSummary), nullptr);

    // Prices arrive: CAT moves, which marks nothing new, and the total returns to 1700.
    s.changeAfter(4000, R"({"gia": {"XM": "1600", "CAT": "95"}, "so": {"a": "5"}})");
    EXPECT_EQ(s.tracker.baoCao(kWorksheet), nullptr);
    EXPECT_EQ(s.tracker.baoCao(kSummary), nullptr);

    // A background change away from the old value refreshes the entry's new value only.
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1700", "CAT": "95"}, "so": {"a": "5"}})");
    s.changeAfter(4000, R"({"gia": {"XM": "1700", "CAT": "95"}, "so": {"a": "6"}})");
    const BaoCaoDoi* report = s.tracker.baoCao(kWorksheet);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->so,
              (std::vector<SoDoi>{{"cong-trinh|hm1|tong", "Tổng hạng mục", "1700", "1801"}}));
    EXPECT_EQ(report->lyDo.size(), 1U);
}

TEST(ChangeTrackerTest, PrintAndExportChoicesNeitherMarkNorRecompute)
{
    Session s(kStart, {"cong-trinh"});
    const int before = s.fixture.snapshots;
    const json::Value start = s.doc;
    s.userSets("vat-lieu", "Vật liệu", s.with("inAn", R"({"cheDo": "tuy-y"})"));
    s.userSets("vat-lieu", "Vật liệu", s.with("xuatExcel", R"({"lienKet": true})"));
    s.userSets("vat-lieu", "Vật liệu", start);
    EXPECT_EQ(s.fixture.snapshots, before);
    EXPECT_TRUE(s.tracker.baoCao().empty());

    // Anything else beside them is a change, told against the snapshot kept all along.
    s.userSets("vat-lieu", "Vật liệu", s.with("inAn", "{}"));
    s.userSets("vat-lieu", "Vật liệu", s.with("so", R"({"a": "1"})"));
    // The first document's values, worked out only when first compared, and the new ones.
    EXPECT_EQ(s.fixture.snapshots, before + 2);
    const BaoCaoDoi* report = s.tracker.baoCao(kWorksheet);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->so,
              (std::vector<SoDoi>{{"cong-trinh|hm1|tong", "Tổng hạng mục", "1700", "1701"}}));
}

TEST(ChangeTrackerTest, OnlyChoicesDifferingIsToldApart)
{
    struct Case {
        std::string_view before;
        std::string_view after;
        bool onlyChoices;
    };
    const Case cases[] = {
        {R"({"a": 1})", R"({"a": 1, "inAn": {"x": 1}})", true},
        {R"({"a": 1, "inAn": {"x": 1}})", R"({"a": 1})", true},
        {R"({"a": 1, "xuatExcel": 1})", R"({"a": 1, "inAn": 2})", true},
        {R"({"a": 1})", R"({"a": 2, "inAn": 1})", false},
        {R"({"a": 1})", R"({"a": 1, "b": 1})", false},
        {R"({"a": 1, "b": 1})", R"({"a": 1, "inAn": 1})", false},
        {"[1]", "[1]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + std::string(c.after));
        // Both documents read from their texts: equal members are not the same objects unless
        // shared, so the later document is built from the earlier one.
        const json::Value before = parse(c.before);
        json::Value after = parse(c.after);
        if (const json::Object* a = after.asObject(); a != nullptr && before.asObject()) {
            json::Object shared = *a;
            for (const auto& [key, value] : *before.asObject()) {
                if (a->contains(key) && value == a->get(key)) {
                    shared = shared.set(key, value);
                }
            }
            after = json::Value(shared);
        }
        EXPECT_EQ(chiDoiInXuat(before, after), c.onlyChoices);
    }
}

TEST(ChangeTrackerTest, ReasonsKeepTheNewestFiveEachOnce)
{
    Session s(R"({"gia": {"XM": "0"}})", {"cong-trinh"});
    for (int price = 1; price <= 6; ++price) {
        s.userEdit("vat-lieu", "Vật liệu",
                   R"({"gia": {"XM": ")" + std::to_string(price) + R"("}})");
    }
    const BaoCaoDoi* report = s.tracker.baoCao(kWorksheet);
    ASSERT_NE(report, nullptr);
    std::vector<std::string> said;
    for (const LyDoDoi& reason : report->lyDo) {
        said.push_back(reason.viec);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"giá XM 1 → 2", "giá XM 2 → 3", "giá XM 3 → 4",
                                              "giá XM 4 → 5", "giá XM 5 → 6"}));

    // The same description from the same sheet moves to the end; from another sheet it is a
    // reason of its own.
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "6"}, "so": {"a": "1"}})");
    s.userEdit("nhan-cong", "Nhân công", R"({"gia": {"XM": "6"}, "so": {"a": "2"}})");
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "6"}, "so": {"a": "3"}})");
    report = s.tracker.baoCao(kWorksheet);
    ASSERT_NE(report, nullptr);
    const std::vector<LyDoDoi> expected{{"Vật liệu", "giá XM 3 → 4"},
                                        {"Vật liệu", "giá XM 4 → 5"},
                                        {"Vật liệu", "giá XM 5 → 6"},
                                        {"Nhân công", "sửa số liệu"},
                                        {"Vật liệu", "sửa số liệu"}};
    EXPECT_EQ(report->lyDo, expected);
}

TEST(ChangeTrackerTest, SeenEntriesGoAndTheEmptyReportWithThem)
{
    Session s(kStart, {"vat-lieu"});
    s.userEdit("cong-trinh", "Công trình", R"({"gia": {"XM": "1", "CAT": "2"}})");
    ASSERT_NE(s.tracker.baoCao(kMaterials), nullptr);
    ASSERT_EQ(s.tracker.baoCao(kMaterials)->so.size(), 2U);
    ASSERT_NE(s.tracker.muc(kMaterials, "vat-lieu|hm1|XM:gia"), nullptr);
    s.tracker.daXem(kMaterials, "vat-lieu|hm1|XM:gia");
    EXPECT_EQ(s.tracker.muc(kMaterials, "vat-lieu|hm1|XM:gia"), nullptr);
    ASSERT_NE(s.tracker.baoCao(kMaterials), nullptr);
    s.tracker.daXem(kMaterials, "vat-lieu|hm1|CAT:gia");
    EXPECT_EQ(s.tracker.baoCao(kMaterials), nullptr);
    // Seeing what is not there changes nothing.
    s.tracker.daXem("khong-co", "x");
    EXPECT_TRUE(s.tracker.baoCao().empty());
}

TEST(ChangeTrackerTest, OpeningAProjectStartsAfreshAtTheNextChange)
{
    Session s(kStart, {"cong-trinh", "vat-lieu"});
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1", "CAT": "200"}})");
    ASSERT_FALSE(s.tracker.baoCao().empty());

    s.tracker.batDauLai();
    // The opened document: it is the new snapshot, nothing is compared with the old one.
    s.tracker.thaoTac(s.now);
    s.tracker.doiTaiLieu(parse(R"({"gia": {"XM": "9"}})"), {"nhan-cong", "Nhân công", s.now},
                         s.fixture.tinh());
    EXPECT_TRUE(s.tracker.baoCao().empty());
    EXPECT_EQ(s.tracker.daMo(), (std::set<std::string, std::less<>>{"nhan-cong"}));

    // Only the sheet open at the reset counts as opened now.
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "10"}})");
    EXPECT_EQ(s.tracker.baoCao(kWorksheet), nullptr);
    s.tracker.moSheet(kWorksheet);
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "11"}})");
    ASSERT_NE(s.tracker.baoCao(kWorksheet), nullptr);
    EXPECT_EQ(s.tracker.baoCao(kWorksheet)->so[0].cu, "10");
}

TEST(ChangeTrackerTest, DifferencesPerSheetAcrossGroups)
{
    const auto group = [](std::string sheet, std::string item, std::vector<GiaTriTheoDoi> values) {
        return std::make_shared<const NhomTheoDoi>(
            NhomTheoDoi{std::move(sheet), std::move(item), std::move(values)});
    };
    const auto shared = group("vat-lieu", "hm1", {{"A:gia", "Giá A", "1"}});
    const AnhChupTheoDoi before{shared, group("cong-trinh", "hm1", {{"t1", "T1", "5"}}),
                                group("cong-trinh", "hm2", {{"t1", "T1 (B)", "7"}})};
    // hm2's group went: its non-empty value is reported as gone; hm3 came with a new value and
    // an empty one (which is no change); hm1's keys changed order and one text.
    const AnhChupTheoDoi after{shared,
                               group("cong-trinh", "hm1", {{"t2", "T2", "1"}, {"t1", "T1", "6"}}),
                               group("cong-trinh", "hm3", {{"t9", "T9", "3"}, {"t8", "T8", ""}})};
    const auto found = khacBiet(before, after);
    ASSERT_EQ(found.size(), 1U);
    const std::vector<SoDoi> expected{{"cong-trinh|hm1|t2", "T2", "", "1"},
                                      {"cong-trinh|hm1|t1", "T1", "5", "6"},
                                      {"cong-trinh|hm3|t9", "T9", "", "3"},
                                      {"cong-trinh|hm2|t1", "T1 (B)", "7", ""}};
    EXPECT_EQ(found.at("cong-trinh"), expected);
}

TEST(ChangeTrackerTest, LoadedDataChangingOnlyRefreshes)
{
    // The values worked out without the norms (all zero) and then with them: the next edit is told
    // against the values with the norms, and the load itself marks nothing.
    Session s(kStart, {"cong-trinh"});
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1600", "CAT": "200"}})");
    ASSERT_NE(s.tracker.baoCao(kWorksheet), nullptr);
    s.tracker.thaoTac(s.now);
    s.tracker.duLieuDoi(parse(R"({"gia": {"XM": "1500", "CAT": "200"}})"), s.fixture.tinh());
    EXPECT_EQ(s.tracker.baoCao(kWorksheet), nullptr);
    s.userEdit("vat-lieu", "Vật liệu", R"({"gia": {"XM": "1500", "CAT": "300"}})");
    ASSERT_NE(s.tracker.baoCao(kWorksheet), nullptr);
    EXPECT_EQ(s.tracker.baoCao(kWorksheet)->so[0].cu, "1700");
}

}  // namespace
}  // namespace velor
