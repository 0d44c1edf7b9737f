/*
 * Checks the JSON containers, whose edits return a new value and leave the old one as it was, and
 * the path functions built on them. identity and sameAs show what two versions share: an edit
 * without effect must return the very same object, and a real one may replace only what lies on
 * its path. Larger tests compare many edits with a plain vector, count shared rows, or look up
 * keys from several threads. The final tests cover reads of the wrong type and the release of very
 * deep values.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/document/json.h"

namespace velor::json {
namespace {

// Walks the array by iterator, so index access needs its own checks. An item that is not a number
// becomes -1, which the non-negative test values cannot match.
std::vector<double> numbers(const Array& array)
{
    std::vector<double> out;
    for (const Value& item : array) {
        out.push_back(item.numberOr(-1));
    }
    return out;
}

TEST(JsonObject, SetReplacesInPlaceAppendsAndKeepsIdentityWhenUnchanged)
{
    const Object rows{{"id", "a"}, {"ten", "Đào móng"}, {"sub", Object{{"x", 1}}}};
    const Object renamed = rows.set("ten", "Đắp đất");
    EXPECT_EQ(write(renamed), R"({"id":"a","ten":"Đắp đất","sub":{"x":1}})");
    EXPECT_EQ(write(rows), R"({"id":"a","ten":"Đào móng","sub":{"x":1}})");
    EXPECT_EQ(rows.get("sub").identity(), renamed.get("sub").identity());

    // A string counts as unchanged when its text is equal, even in a new std::string. For the
    // nested object below, identity decides: the same one changes nothing, while an equal but
    // newly built one makes a new parent.
    EXPECT_EQ(rows.set("ten", std::string("Đào móng")).identity(), rows.identity());
    EXPECT_EQ(rows.set("sub", rows.get("sub")).identity(), rows.identity());
    EXPECT_NE(rows.set("sub", Object{{"x", 1}}).identity(), rows.identity());
    EXPECT_EQ(rows.erase("absent").identity(), rows.identity());
    EXPECT_TRUE(rows.erase("id").erase("ten").erase("sub").empty());
    // Null is a value like others here: setting it adds a member and does not remove one.
    EXPECT_EQ(Object().set("a", Value()).size(), 1U);
}

TEST(JsonObject, LargeObjectsFindEveryKeyBeforeAndAfterChanges)
{
    ObjectBuilder builder;
    for (int i = 0; i < 5000; ++i) {
        builder.add("VL." + std::to_string(i), std::to_string(i * 10));
    }
    const Object prices = builder.build();
    // The edits are chained so that one object has a replaced, an added and a missing key. Erasing
    // VL.17 also moves the later members down by one, and each of them must still be found.
    const Object changed = prices.set("VL.4321", "x").set("moi", "y").erase("VL.17");
    for (int i = 0; i < 5000; ++i) {
        const std::string key = "VL." + std::to_string(i);
        ASSERT_NE(prices.find(key), nullptr) << key;
        EXPECT_EQ(prices.get(key).stringOr(), std::to_string(i * 10));
        const std::string expected = i == 4321 ? "x" : std::to_string(i * 10);
        if (i == 17) {
            EXPECT_EQ(changed.find(key), nullptr);
        } else {
            EXPECT_EQ(changed.get(key).stringOr(), expected) << key;
        }
    }
    EXPECT_EQ(changed.get("moi").stringOr(), "y");
    EXPECT_EQ(prices.find("VL.5000"), nullptr);
    // "moi" was appended and has to stay last after the erase.
    EXPECT_EQ(changed.keyAt(changed.size() - 1), "moi");
}

// The keys have 14, 15 and many more characters, so storage or comparison that depends on length
// is tried on both sides of that step.
TEST(JsonObject, LongAndShortKeysAlike)
{
    const std::string longKey = "bangTongHopVatLieu.cot.thanhTienSauThue";
    const std::string fourteen = "abcdefghijklmn";
    const std::string fifteen = "abcdefghijklmno";
    const Parsed parsed = parse("{\"" + longKey + "\":1,\"" + fourteen + "\":2,\"" + fifteen +
                                "\":3,\"" + longKey + "\":4}");
    ASSERT_TRUE(parsed.value);
    // The reference points into parsed, which has to outlive it.
    const Object& object = *parsed.value->asObject();
    EXPECT_EQ(write(object),
              "{\"" + longKey + "\":4,\"" + fourteen + "\":2,\"" + fifteen + "\":3}");
    EXPECT_EQ(object.get(fifteen).numberOr(0), 3);
    // Same length and same first fourteen characters as a stored key; only the last one differs.
    EXPECT_EQ(object.find(fifteen.substr(0, 14) + "x"), nullptr);
    const Object changed = object.set(longKey + "!", 5).erase(fourteen);
    EXPECT_EQ(changed.keyAt(0), longKey);
    // Erasing the second member moves the others up, so the appended key is at index 2, not 3.
    EXPECT_EQ(changed.keyAt(2), longKey + "!");
    EXPECT_EQ(changed.get(longKey + "!").numberOr(0), 5);
    EXPECT_FALSE(changed.contains(fourteen));
    // The empty string is a valid key, and a repeated key in the initializer keeps its last value.
    EXPECT_EQ(write(Object{{"", 1}, {"", 2}}), R"({"":2})");
}

TEST(JsonObject, ConcurrentFirstLookupsAgree)
{
    ObjectBuilder builder;
    for (int i = 0; i < 2000; ++i) {
        builder.add("k" + std::to_string(i), i);
    }
    // No key may be looked up before the threads start, or the first lookups would no longer run
    // at the same time.
    const Object object = builder.build();
    std::vector<std::thread> readers;
    // Each thread counts in its own slot and the vector is not resized while they run, so no lock
    // is needed. The counts are read after all joins.
    std::vector<int> mismatches(8, 0);
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        readers.emplace_back([&object, &mismatches, t] {
            for (int i = 0; i < 2000; ++i) {
                if (object.get("k" + std::to_string(i)).numberOr(-1) != i) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

// mapValues returns the same object if the function gives back each value unchanged. With "b"
// doubled from 2 to 4 it must build a new one and keep the other members and their order.
TEST(JsonObject, MapValuesCopiesOnceOrNotAtAll)
{
    const Object map{{"a", "1.5"}, {"b", 2}, {"c", "x"}};
    const Object same = map.mapValues([](std::string_view, const Value& v) { return v; });
    EXPECT_EQ(same.identity(), map.identity());
    const Object doubled = map.mapValues([](std::string_view key, const Value& v) {
        return key == "b" ? Value(v.numberOr(0) * 2) : v;
    });
    EXPECT_EQ(write(doubled), R"({"a":"1.5","b":4,"c":"x"})");
}

// Random edits against std::vector as the model, through enough elements to split and merge
// nodes on several levels.
TEST(JsonArray, RandomEditsMatchAVector)
{
    // The fixed seed repeats the same edits on each run, so a failing step can be reproduced.
    std::mt19937 random(12345);
    std::vector<double> model;
    Array array;
    for (int step = 0; step < 30000; ++step) {
        const auto choice = random() % 10;
        const std::size_t size = model.size();
        const auto value = static_cast<double>(step);
        // Half of the draws insert, three in ten erase and two in ten replace, so the array gains
        // about one element in five steps and ends near 6000. Below 50 elements it only inserts,
        // which also keeps the modulo by size away from zero.
        if (choice < 5 || size < 50) {
            // size + 1 allows the position after the last element, so appending is covered too.
            const std::size_t at = size == 0 ? 0 : random() % (size + 1);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), value);
            array = array.insert(at, value);
        } else if (choice < 8) {
            const std::size_t at = random() % size;
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            array = array.erase(at);
        } else {
            const std::size_t at = random() % size;
            model[at] = value;
            array = array.set(at, value);
        }
        ASSERT_EQ(array.size(), model.size());
        // Comparing all elements at each step would be slow, so the full check runs now and then
        // and the size check each time.
        if (step % 997 == 0) {
            ASSERT_EQ(numbers(array), model) << "after step " << step;
        }
    }
    EXPECT_EQ(numbers(array), model);
    // Reads by index, where numbers used the iterator.
    for (std::size_t i = 0; i < model.size(); i += 37) {
        EXPECT_EQ(array[i].numberOr(-1), model[i]);
    }
    // Erasing everything, from the front, leaves an empty array.
    while (!array.empty()) {
        array = array.erase(0);
        model.erase(model.begin());
        ASSERT_EQ(array.size(), model.size());
    }
    EXPECT_TRUE(model.empty());
}

// Index 3 is one past the end of three elements: set and erase return the same array, and a read
// gives null. insert differs, as it takes a position that is too large as the end.
TEST(JsonArray, OutOfRangeEditsLeaveTheArray)
{
    const Array array = Array::of({1, 2, 3});
    EXPECT_EQ(array.set(3, 9).identity(), array.identity());
    EXPECT_EQ(array.erase(3).identity(), array.identity());
    EXPECT_EQ(array.set(1, 2).identity(), array.identity());
    EXPECT_EQ(numbers(array.insert(99, 4)), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(array[3].isNull());
    EXPECT_TRUE(Array().begin() == Array().end());
    EXPECT_EQ(numbers(Array().push_back(5)), std::vector<double>{5});
}

TEST(JsonArray, OneRowEditSharesEveryOtherRow)
{
    std::vector<Value> rows;
    for (int i = 0; i < 50000; ++i) {
        rows.push_back(Object{{"id", std::to_string(i)}, {"ten", "dòng"}});
    }
    const Array before(std::move(rows));
    // The row is an immutable object as well, so the edit takes two stages: set makes a new row,
    // then the array takes it in.
    const Array after = before.set(31234, before[31234].asObject()->set("ten", "đổi"));
    ASSERT_EQ(after.size(), before.size());
    std::size_t shared = 0;
    // Both iterators advance together with only one end checked, so this relies on the sizes
    // asserted above.
    auto a = after.begin();
    for (const Value& row : before) {
        shared += row.sameAs(*a) ? 1U : 0U;
        ++a;
    }
    EXPECT_EQ(shared, 49999U);
    EXPECT_EQ(after[31234].get("ten").stringOr(), "đổi");
    // Sharing goes on inside the edited row: its "id" is still the same string object.
    EXPECT_EQ(after[31234].get("id").identity(), before[31234].get("id").identity());
}

TEST(JsonPath, SetInCopiesOnlyThePath)
{
    const Value document = *parse(R"({"ten":"A","hangMuc":[
        {"id":"h1","dong":[{"id":"r1","ten":"x"}]},
        {"id":"h2","dong":[{"id":"r2","ten":"y"},{"id":"r3","ten":"z"}]}],"gia":{"a":"1"}})")
                                .value;
    // In a path, strings name object members and numbers are array indexes. This edit replaces the
    // root, the "hangMuc" list, its second entry, that entry's "dong" list and the row; the checks
    // below show that their siblings are shared.
    const Value changed = setIn(document, {"hangMuc", 1, "dong", 1, "ten"}, "w");
    EXPECT_EQ(getIn(changed, {"hangMuc", 1, "dong", 1, "ten"}).stringOr(), "w");
    EXPECT_EQ(getIn(document, {"hangMuc", 1, "dong", 1, "ten"}).stringOr(), "z");
    EXPECT_TRUE(changed.get("gia").sameAs(document.get("gia")));
    EXPECT_TRUE(getIn(changed, {"hangMuc", 0}).sameAs(getIn(document, {"hangMuc", 0})));
    EXPECT_TRUE(getIn(changed, {"hangMuc", 1, "dong", 0})
                    .sameAs(getIn(document, {"hangMuc", 1, "dong", 0})));
    EXPECT_FALSE(getIn(changed, {"hangMuc", 1}).sameAs(getIn(document, {"hangMuc", 1})));

    // Four edits without effect return the document itself: the value already there, an index
    // beyond the list, a step into a string, and null under a missing member, for which no parent
    // object is created.
    EXPECT_EQ(setIn(document, {"hangMuc", 1, "dong", 1, "ten"}, "z").identity(),
              document.identity());
    EXPECT_EQ(setIn(document, {"hangMuc", 9, "ten"}, "q").identity(), document.identity());
    EXPECT_EQ(setIn(document, {"ten", "x"}, "q").identity(), document.identity());
    EXPECT_EQ(setIn(document, {"moi", "a"}, Value()).identity(), document.identity());
    // A value other than null does create the missing objects along the path.
    EXPECT_EQ(write(setIn(document, {"moi", "a", "b"}, 1).get("moi")), R"({"a":{"b":1}})");
    // An index equal to the length appends: the list has two entries, so 2 is the next free place.
    EXPECT_EQ(getIn(setIn(document, {"hangMuc", 2}, "end"), {"hangMuc", 2}).stringOr(), "end");
    EXPECT_TRUE(getIn(document, {"hangMuc", -1}).isNull());
}

TEST(JsonPath, EraseInAndUpdateIn)
{
    const Value document = *parse(R"({"a":{"b":[1,2,3],"c":"x"}})").value;
    EXPECT_EQ(write(eraseIn(document, {"a", "c"})), R"({"a":{"b":[1,2,3]}})");
    // Erasing from an array closes the gap: [1,2,3] without index 0 becomes [2,3].
    EXPECT_EQ(write(eraseIn(document, {"a", "b", 0})), R"({"a":{"b":[2,3],"c":"x"}})");
    EXPECT_EQ(eraseIn(document, {"a", "zz"}).identity(), document.identity());
    EXPECT_EQ(eraseIn(document, {"q", "zz"}).identity(), document.identity());
    // updateIn hands the current value to the function and stores its result, here 3 becoming 4.
    const Value bumped =
        updateIn(document, {"a", "b", 2}, [](const Value& v) { return Value(v.numberOr(0) + 1); });
    EXPECT_EQ(write(bumped), R"({"a":{"b":[1,2,4],"c":"x"}})");
}

TEST(JsonValue, AccessorsOfEveryType)
{
    const Value document = *parse(R"({"s":"t","n":2.5,"b":true,"z":null,"a":[1],"o":{}})").value;
    EXPECT_NE(document.get("s").asString(), nullptr);
    EXPECT_EQ(document.get("s").stringOr("d"), "t");
    EXPECT_EQ(document.get("n").asString(), nullptr);
    EXPECT_EQ(document.get("n").stringOr("d"), "d");
    EXPECT_EQ(document.get("n").numberOr(0), 2.5);
    EXPECT_EQ(document.get("s").numberOr(-1), -1);
    EXPECT_TRUE(document.get("b").boolOr(false));
    EXPECT_TRUE(document.get("z").isNull());
    // get reads a missing member just like a stored null, so it cannot tell the two apart.
    EXPECT_TRUE(document.get("missing").isNull());
    EXPECT_EQ(document.get("a")[0].numberOr(0), 1);
    // Reads past the end or into the wrong type give null and do not fail, so a chain of reads
    // needs no check at each link.
    EXPECT_TRUE(document.get("a")[1].isNull());
    EXPECT_TRUE(document.get("s")[0].isNull());
    EXPECT_TRUE(document.get("s").get("x").isNull());
    EXPECT_NE(document.get("o").asObject(), nullptr);
    EXPECT_EQ(document.get("o").asArray(), nullptr);
    // This number reports no identity, so comparing identities says nothing about such values; use
    // == there.
    EXPECT_EQ(document.get("n").identity(), nullptr);
    // Empty containers are interchangeable, but an empty array is not an empty object.
    EXPECT_TRUE(Value(Array()).sameAs(Value(Array())));
    EXPECT_NE(Value(Array()).identity(), Value(Object()).identity());
    EXPECT_FALSE(Value(Array()) == Value(Object()));
    EXPECT_FALSE(Value(1) == Value("1"));
}

// With 300000 levels, a destructor calling itself once per level could overflow the stack, so
// release has to work without that recursion.
TEST(JsonValue, VeryDeepValuesAreFreedWithoutRecursion)
{
    Value nested = 0;
    for (int i = 0; i < 300000; ++i) {
        // The old value moves into a new one-element array before nested is assigned, so each turn
        // adds one level around the 0.
        nested = Array::of({std::move(nested)});
    }
    EXPECT_TRUE(nested.isArray());
    nested = Value();  // must not exhaust the stack
    EXPECT_TRUE(nested.isNull());
}

}  // namespace
}  // namespace velor::json
