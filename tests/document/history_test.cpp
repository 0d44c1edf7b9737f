/*
 * Drives DocumentHistory through changes, undo, redo, grouping and replacement, then checks how
 * many steps come back and which document is current. Updates rewrite one text member of a small
 * start document, so the label read back tells which state the history is in. Apart from the last
 * test, time comes from a clock that the tests advance by hand. Counting undo steps until none is
 * left is the usual measure; it uses up the undo list, so a label read afterwards belongs to the
 * oldest document still reachable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/history.h"

namespace velor {
namespace {

// The parse result is dereferenced without a check, so the literal has to stay valid JSON. The
// group test fills the empty "dong" list by path.
json::Value startDocument()
{
    return *json::parse(R"({"dinhDang": "du-toan/1", "bangGia": "",
                             "hangMuc": [{"id": "hm1", "ten": "Móng", "dong": []}]})")
                .value;
}

// The closure owns a copy of the text, so it does not depend on the argument's lifetime. setIn
// leaves the given document alone and returns a new one.
DocumentHistory::Update setLabel(std::string text)
{
    return [text](const json::Value& document) {
        return json::setIn(document, {"bangGia"}, json::Value(text));
    };
}

std::string labelOf(const DocumentHistory& history)
{
    return std::string(history.hienTai().get("bangGia").stringOr());
}

// hoanTac gives an empty optional once nothing is left, which ends the loop.
int undoAll(DocumentHistory& history)
{
    int steps = 0;
    while (history.hoanTac()) {
        ++steps;
    }
    return steps;
}

// A history whose clock the test moves by hand.
struct Timed {
    // Declared before the history, so it is already set if the constructor reads the clock.
    std::int64_t now = 5000;
    // The clock captures this: a copied or moved Timed would still read the time of the old
    // object, so tests build it in place.
    DocumentHistory history{startDocument(), [this] { return now; }};
};

TEST(DocumentHistory, MergesEqualKeysWithinTheWindowFromTheLastChange)
{
    struct Keystroke {
        // Milliseconds: the case called "exactly one second" uses 1000.
        std::int64_t pauseBefore;
        std::optional<std::string> key;
    };
    struct Case {
        const char* name;
        std::vector<Keystroke> keystrokes;
        int steps;
    };
    // With the clock starting at 5000, the changes of "every change renews the time" come at 5000,
    // 5900 and 6800. The last is 1800 after the first but only 900 after its neighbour, so all
    // three stay one step. In "a pause over one second" the third comes 1200 after the second and
    // opens a new step.
    const Case cases[] = {
        {"three keystrokes with short pauses",
         {{0, "bangGia"}, {300, "bangGia"}, {300, "bangGia"}},
         1},
        {"a pause over one second", {{0, "bangGia"}, {300, "bangGia"}, {1200, "bangGia"}}, 2},
        {"exactly one second does not merge", {{0, "bangGia"}, {1000, "bangGia"}}, 2},
        {"every change renews the time", {{0, "bangGia"}, {900, "bangGia"}, {900, "bangGia"}}, 1},
        {"another key", {{0, "bangGia"}, {100, "thongTin"}}, 2},
        {"no key never merges", {{0, std::nullopt}, {100, std::nullopt}}, 2},
        {"a keyless change between equal keys", {{0, "bangGia"}, {100, {}}, {100, "bangGia"}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Timed timed;
        std::string typed;
        for (const Keystroke& keystroke : c.keystrokes) {
            timed.now += keystroke.pauseBefore;
            // The text must grow, because writing the same label again would not count as a change
            // and doi would return false.
            typed += "a";
            // True means that the document changed, even when the change merged into the previous
            // step.
            EXPECT_TRUE(timed.history.doi(setLabel(typed), keystroke.key));
        }
        EXPECT_EQ(labelOf(timed.history), typed);
        EXPECT_EQ(undoAll(timed.history), c.steps);
        EXPECT_EQ(labelOf(timed.history), "");
    }
}

// The undo first puts one entry on the redo list, so the test can show that an update without
// effect does not clear it.
TEST(DocumentHistory, AnUpdateGivingTheSameDocumentChangesNothing)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    ASSERT_TRUE(history.doi(setLabel("a")));
    ASSERT_TRUE(history.hoanTac());
    const json::Value before = history.hienTai();

    EXPECT_FALSE(history.doi([](const json::Value& document) { return document; }));
    // Setting the value a member already holds gives back the same object as well.
    EXPECT_FALSE(history.doi(setLabel("")));

    EXPECT_TRUE(history.hienTai().sameAs(before));
    EXPECT_FALSE(history.coTheHoanTac());
    EXPECT_TRUE(history.coTheLamLai());
}

// The report orders the documents by age, not by direction: undo and redo give the same older and
// newer pair, and kind tells them apart.
TEST(DocumentHistory, UndoAndRedoReportTheTwoDocumentsAndKeepTheirIdentity)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    const json::Value first = history.hienTai();
    EXPECT_FALSE(history.coTheHoanTac());
    EXPECT_FALSE(history.lamLai());

    history.doi(setLabel("x"));
    const json::Value second = history.hienTai();

    const std::optional<UndoReport> undone = history.hoanTac();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->kind, kUndoKind);
    EXPECT_TRUE(undone->older.sameAs(first));
    EXPECT_TRUE(undone->newer.sameAs(second));
    EXPECT_TRUE(history.hienTai().sameAs(first));
    EXPECT_FALSE(history.coTheHoanTac());
    EXPECT_TRUE(history.coTheLamLai());

    const std::optional<UndoReport> redone = history.lamLai();
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->kind, kRedoKind);
    EXPECT_TRUE(redone->older.sameAs(first));
    EXPECT_TRUE(redone->newer.sameAs(second));
    EXPECT_TRUE(history.hienTai().sameAs(second));
    EXPECT_TRUE(history.coTheHoanTac());
    EXPECT_FALSE(history.coTheLamLai());
}

// After a, b, c and one undo, the redo list holds c. Changing to d drops c, so the next undo goes
// from d to b.
TEST(DocumentHistory, ANewChangeAfterUndoEmptiesTheRedoList)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    for (const char* text : {"a", "b", "c"}) {
        history.doi(setLabel(text));
    }
    ASSERT_TRUE(history.hoanTac());
    ASSERT_TRUE(history.coTheLamLai());
    history.doi(setLabel("d"));
    EXPECT_FALSE(history.coTheLamLai());
    EXPECT_FALSE(history.lamLai());
    ASSERT_TRUE(history.hoanTac());
    EXPECT_EQ(labelOf(history), "b");
}

// The key and the short pause would allow "b" to merge, but the step of "a" has been undone. "b"
// must therefore open a step, which "bc" then joins: one step in total.
TEST(DocumentHistory, UndoEndsTheMergeOfTheLastChange)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    history.doi(setLabel("a"), "bangGia");
    history.hoanTac();
    timed.now += 10;
    history.doi(setLabel("b"), "bangGia");
    timed.now += 10;
    history.doi(setLabel("bc"), "bangGia");
    EXPECT_EQ(undoAll(history), 1);
    EXPECT_EQ(labelOf(history), "");
}

// The start document and 201 changes make 202 states. 200 steps link only 201 of them, so undo
// stops at "1". The changes carry no key, so they stay separate although the clock stands still.
TEST(DocumentHistory, KeepsAtMostTwoHundredSteps)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    for (int i = 1; i <= 201; ++i) {
        history.doi(setLabel(std::to_string(i)));
    }
    EXPECT_EQ(undoAll(history), 200);
    // The oldest step, back to the start document, was dropped.
    EXPECT_EQ(labelOf(history), "1");

    // Redoing everything fills the undo list again without passing the limit.
    int redone = 0;
    while (history.lamLai()) {
        ++redone;
    }
    EXPECT_EQ(redone, 200);
    EXPECT_EQ(labelOf(history), "201");
    EXPECT_EQ(undoAll(history), 200);
}

TEST(DocumentHistory, AGroupOfChangesIsOneStep)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    history.doi(setLabel("before"));
    const json::Value start = history.hienTai();
    history.motBuoc([&] {
        for (int row = 0; row < 20; ++row) {
            // row equals the current length of the list, so setIn appends. This works only because
            // each doi inside the group builds on the result of the one before.
            history.doi([row](const json::Value& document) {
                return json::setIn(document, {"hangMuc", 0, "dong", row},
                                   json::Object{{"id", "r" + std::to_string(row)}});
            });
        }
        // A group inside the group joins it.
        history.motBuoc([&] { history.doi(setLabel("inner")); });
    });
    // asArray points into the temporary returned by getIn, so the size has to be read within this
    // same expression.
    ASSERT_EQ(json::getIn(history.hienTai(), {"hangMuc", 0, "dong"}).asArray()->size(), 20U);
    ASSERT_TRUE(history.hoanTac());
    EXPECT_TRUE(history.hienTai().sameAs(start));
    // The second undo takes back "before", the only other step.
    ASSERT_TRUE(history.hoanTac());
    EXPECT_FALSE(history.coTheHoanTac());
}

// "abc" has the key of the group's changes and follows 10 ms later, yet starts its own step.
// "abcd" merges into that one, which gives two steps.
TEST(DocumentHistory, ChangesAfterAGroupDoNotMergeIntoIt)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    history.motBuoc([&] {
        history.doi(setLabel("a"), "bangGia");
        history.doi(setLabel("ab"), "bangGia");
    });
    timed.now += 10;
    history.doi(setLabel("abc"), "bangGia");
    timed.now += 10;
    history.doi(setLabel("abcd"), "bangGia");
    EXPECT_EQ(undoAll(history), 2);
}

// An empty step would make one undo appear to do nothing.
TEST(DocumentHistory, AGroupWithoutChangesRecordsNothing)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    history.motBuoc([&] { history.doi([](const json::Value& document) { return document; }); });
    EXPECT_FALSE(history.coTheHoanTac());
}

// The exception reaches the caller, and the change made before it remains as a step. Were the
// group still open, "b" and "c" would join it instead of bringing the count to three.
TEST(DocumentHistory, AGroupThatThrowsIsClosed)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    EXPECT_THROW(history.motBuoc([&] {
        history.doi(setLabel("a"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    history.doi(setLabel("b"));
    history.doi(setLabel("c"));
    EXPECT_EQ(undoAll(history), 3);
}

TEST(DocumentHistory, SettingADocumentEmptiesTheHistory)
{
    Timed timed;
    DocumentHistory& history = timed.history;
    history.doi(setLabel("a"), "bangGia");
    history.doi(setLabel("b"));
    // Leaves one step on each side, so dat has both an undo and a redo entry to clear.
    history.hoanTac();
    const json::Value opened(json::Object{{"dinhDang", "du-toan/1"}, {"bangGia", "mở"}});
    history.dat(opened);

    EXPECT_TRUE(history.hienTai().sameAs(opened));
    EXPECT_FALSE(history.coTheHoanTac());
    EXPECT_FALSE(history.coTheLamLai());
    EXPECT_FALSE(history.hoanTac());

    // The merge record went with the history: the next keystroke is a step of its own.
    history.doi(setLabel("mởa"), "bangGia");
    ASSERT_TRUE(history.hoanTac());
    EXPECT_TRUE(history.hienTai().sameAs(opened));
}

// Keyless changes do not merge, so the result does not depend on how fast the test runs.
TEST(DocumentHistory, WorksWithTheSystemClock)
{
    DocumentHistory history(startDocument());
    history.doi(setLabel("a"));
    history.doi(setLabel("b"));
    EXPECT_EQ(undoAll(history), 2);
}

}  // namespace
}  // namespace velor
