// Typed get/set semantics, dirty tracking and the runner's entry format.
#include "StoreTestSupport.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::test {
namespace {

// Defaults that no test value uses, so "got the default" is unambiguous.
constexpr std::int32_t kIntDefault = -777;
constexpr float kFloatDefault = -7.5f;
constexpr std::string_view kStringDefault = "<default>";

// One value per type. Tests that loop over this list twice cover every change from one type to
// another, and each type onto itself.
const std::vector<PrefsValue>& sampleValues() {
    static const std::vector<PrefsValue> values{PrefsValue(std::int32_t{42}), PrefsValue(2.5f),
                                                PrefsValue(std::string("Jo"))};
    return values;
}

// Reads key through the getter for `as`, rendered as text for comparison.
std::string readAs(const PrefsStore& store, std::string_view key, PrefsType as) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a type is added. The return at the end serves values outside the enum.
    switch (as) {
        case PrefsType::Int: return formatValue(store.getInt(key, kIntDefault));
        case PrefsType::Float: return formatValue(store.getFloat(key, kFloatDefault));
        case PrefsType::String: return store.getString(key, kStringDefault);
    }
    return {};
}

// Has to render each default just as readAs does, since the tests compare the two as text.
std::string defaultFor(PrefsType as) {
    switch (as) {
        case PrefsType::Int: return formatValue(kIntDefault);
        case PrefsType::Float: return formatValue(kFloatDefault);
        case PrefsType::String: return std::string(kStringDefault);
    }
    return {};
}

// A new PrefsType has to be added here by hand, or the loops below skip it without failing.
constexpr PrefsType kAllTypes[] = {PrefsType::Int, PrefsType::Float, PrefsType::String};

using PrefsStoreValues = StoreTest;

// Covers both forms of the getters: without a default they give 0, 0.0 and an empty string, with
// one they give it back.
TEST_F(PrefsStoreValues, MissingKeyReadsTheCallersDefault) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->hasKey("missing"));
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getFloat("missing"), 0.0f);
    EXPECT_EQ(store->getString("missing"), "");
    for (PrefsType as : kAllTypes) {
        EXPECT_EQ(readAs(*store, "missing", as), defaultFor(as)) << typeName(as);
    }
}

// Three held types by three getters make nine reads, of which three see the value. While the key
// holds the int 42, for instance, the float getter gives -7.5, not 42.
TEST_F(PrefsStoreValues, OnlyTheGetterOfTheHeldTypeSeesTheValue) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (const PrefsValue& held : sampleValues()) {
        // The same key is reused, so from the second round on the previous type must no longer
        // answer.
        setValue(*store, "k", held);
        EXPECT_TRUE(store->hasKey("k"));
        for (PrefsType as : kAllTypes) {
            const std::string expected = as == typeOf(held) ? formatValue(held) : defaultFor(as);
            EXPECT_EQ(readAs(*store, "k", as), expected)
                << "holding " << typeName(typeOf(held)) << ", read as " << typeName(as);
        }
    }
}

TEST_F(PrefsStoreValues, OverwriteReplacesValueAndType) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (const PrefsValue& first : sampleValues()) {
        for (const PrefsValue& second : sampleValues()) {
            setValue(*store, "k", first);
            setValue(*store, "k", second);
            // A single expected line also proves that the old value does not stay on as a second
            // entry of another type.
            const std::vector<std::string> expected{formatEntry({"k", second})};
            EXPECT_EQ(dump(*store), expected) << "after " << formatValue(first);
        }
    }
}

TEST_F(PrefsStoreValues, DeleteAllRemovesEveryKey) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < sampleValues().size(); ++i) {
        setValue(*store, "k" + std::to_string(i), sampleValues()[i]);
    }
    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->hasKey("k0"));
    // k0 held the int 42, so getting the default shows that the value is gone and not merely
    // hidden from entries().
    EXPECT_EQ(store->getInt("k0", kIntDefault), kIntDefault);
}

TEST_F(PrefsStoreValues, DeleteKeyRemovesThatKeyFromMemoryAndTheFile) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("kept", 1);
        store->setFloat("gone", 2.5f);
        store->setString("back", "old");
        // Puts all three keys in the file, so that the deletes below have saved rows to remove and
        // not just pending writes to drop.
        ASSERT_TRUE(store->flush());

        store->deleteKey("missing");
        EXPECT_EQ(store->dirtyCount(), 0u) << "deleting what is not there is not a change";
        store->setInt("fresh", 3);
        store->deleteKey("fresh");  // never committed, and still pending
        store->deleteKey("gone");
        store->deleteKey("back");
        store->setString("back", "new");  // set again after the delete, in the same frame
        EXPECT_FALSE(store->hasKey("gone"));
        EXPECT_FALSE(store->hasKey("fresh"));
        EXPECT_EQ(store->getFloat("gone", kFloatDefault), kFloatDefault);
        // One commit carries four outcomes: "gone" loses its row, "back" gets its new value,
        // "fresh" leaves no trace, and "kept" is not touched.
        ASSERT_TRUE(store->commitFrame());
        EXPECT_EQ(store->dirtyCount(), 0u);
    }
    // The first store was closed with its block, so this one can know only what reached the file.
    auto again = open();
    ASSERT_NE(again, nullptr);
    const std::vector<std::string> expected{"back\tstring\tnew", "kept\tint\t1"};
    EXPECT_EQ(dump(*again), expected);
    const auto onFile = again->savedEntries();
    // Asserted because the next line dereferences the optional.
    ASSERT_TRUE(onFile.has_value());
    EXPECT_EQ(onFile->size(), 2u);
}

TEST_F(PrefsStoreValues, EntriesAreSortedByKeyBytes) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    // Chosen so that byte order differs from alphabetical or numeric order. The result is the
    // empty key, Alpha, M146, level12, level2, zeta, and last the key starting with byte 0xC3:
    // capitals sort before small letters, and '1' before '2'.
    const std::vector<std::string> keys{"zeta", "Alpha", "level12", "level2", "", "\xc3\xa9t\xc3\xa9", "M146"};
    for (const auto& key : keys) {
        store->setInt(key, static_cast<std::int32_t>(key.size()));
    }
    std::vector<std::string> got;
    for (const PrefsEntry& e : store->entries()) {
        got.push_back(e.key);
    }
    std::vector<std::string> sorted = keys;
    // std::string compares its characters as unsigned bytes, so 0xC3 sorts after 'z' even where
    // char is signed.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(got, sorted);
}

// held is committed first and written is set over it; changes says whether that second write
// leaves anything to commit.
struct WriteCase {
    const char* name;
    PrefsValue held;
    PrefsValue written;
    bool changes;
};

TEST_F(PrefsStoreValues, OnlyRealChangesAreLeftToCommit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A plain == would get two of these wrong: NaN would look changed on every write, and 0 to -0
    // would look unchanged and lose the sign. The last two cases show that a new type is a change
    // even when the number or its text is the same.
    const WriteCase cases[] = {
        {"same int", std::int32_t{7}, std::int32_t{7}, false},
        {"same float", 0.1f, 0.1f, false},
        {"same NaN", nan, nan, false},
        {"same string", std::string("abc"), std::string("abc"), false},
        {"other int", std::int32_t{7}, std::int32_t{8}, true},
        {"other float", 0.1f, 0.2f, true},
        {"zero to negative zero", 0.0f, -0.0f, true},
        {"other string", std::string("abc"), std::string("abd"), true},
        {"int to equal float", std::int32_t{1}, 1.0f, true},
        {"string to int text", std::string("1"), std::int32_t{1}, true},
    };
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (const WriteCase& c : cases) {
        setValue(*store, "k", c.held);
        ASSERT_TRUE(store->commitFrame());
        ASSERT_EQ(store->dirtyCount(), 0u);
        // Taken after the commit of the held value, so only the second write can move the count.
        const std::uint64_t commits = store->commitCount();

        setValue(*store, "k", c.written);
        EXPECT_EQ(store->dirtyCount(), c.changes ? 1u : 0u) << c.name;
        // Called for unchanged values too: with nothing pending the commit still reports success,
        // but the count stays where it was.
        ASSERT_TRUE(store->commitFrame());
        EXPECT_EQ(store->commitCount(), commits + (c.changes ? 1 : 0)) << c.name;
    }
}

TEST_F(PrefsStoreValues, DirtyCountTracksKeysNotWrites) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->deleteAll();
    EXPECT_EQ(store->dirtyCount(), 0u) << "deleting nothing is not a change";
    EXPECT_TRUE(store->commitFrame());
    EXPECT_EQ(store->commitCount(), 0u) << "a frame without changes writes nothing";

    // Ten writes to two keys, ending with a at 4 and b at -4; the count is of keys, so it is 2.
    for (int i = 0; i < 5; ++i) {
        store->setInt("a", i);
        store->setInt("b", -i);
    }
    EXPECT_EQ(store->dirtyCount(), 2u);
    store->deleteAll();
    EXPECT_EQ(store->dirtyCount(), 1u) << "the pending delete replaces the pending keys";
    store->setString("c", "x");
    // The pending delete counts as one and the new key as another.
    EXPECT_EQ(store->dirtyCount(), 2u);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->dirtyCount(), 0u);
    // The delete and the new key went out together in a single commit.
    EXPECT_EQ(store->commitCount(), 1u);
}

struct FormatCase {
    PrefsEntry entry;
    std::string_view line;
};

TEST(PrefsEntryFormat, KeyTypeAndValueSeparatedByTabs) {
    // A whole float prints without a decimal point, so only the type column tells 3.0 from the int
    // 3. An empty string still gets its second tab, which keeps the number of columns fixed.
    const FormatCase cases[] = {
        {{"level12", std::int32_t{42}}, "level12\tint\t42"},
        {{"low", std::numeric_limits<std::int32_t>::min()}, "low\tint\t-2147483648"},
        {{"ratio", 0.1f}, "ratio\tfloat\t0.1"},
        {{"neg zero", -0.0f}, "neg zero\tfloat\t-0"},
        {{"whole", 3.0f}, "whole\tfloat\t3"},
        {{"name", std::string("Jo Doe")}, "name\tstring\tJo Doe"},
        {{"empty", std::string()}, "empty\tstring\t"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatEntry(c.entry), c.line);
    }
}

TEST(PrefsEntryFormat, FloatTextReadsBackToTheSameBits) {
    // The edges of the float range, with values that have no short decimal form. 16777217 is 2^24
    // + 1, which a float cannot hold, so the literal is already 16777216 before any text is made.
    const float values[] = {0.1f,
                            -0.0f,
                            3.4e38f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::infinity(),
                            16777217.0f};
    for (float v : values) {
        const std::string text = formatValue(v);
        float back = 0.0f;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(ec, std::errc{}) << text;
        // from_chars stops quietly at the first character it cannot use, so the end pointer shows
        // whether the whole text was read.
        EXPECT_EQ(end, text.data() + text.size()) << text;
        // Compared by bits because -0 and 0 are equal under ==.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << text;
    }
}

}  // namespace
}  // namespace engine::test
