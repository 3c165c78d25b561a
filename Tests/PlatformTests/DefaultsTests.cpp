/*
 * Checks the preferences store, which keeps typed values in one JSON file per store or suite,
 * against real files below a temporary home. Stores are created afresh on the same folder, so a
 * value read back through another store must have come from the file. The tests cover reading of
 * missing, damaged and wrongly typed entries, snapshots, grouped changes, suite names and failing
 * writes. Several of them count file replacements or compare inodes, because leaving the file
 * alone when nothing changes is part of the behaviour checked.
 */
#include "Platform/Defaults.hpp"

#include "Platform/Files.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zentik {
namespace {

using test_support::ScopedEnvironmentVariable;
using test_support::TemporaryHome;
using test_support::writeTextFile;

// How many files were renamed into `folder` while `action` ran: each atomic replacement is one.
int replacementsDuring(const std::filesystem::path& folder, const std::function<void()>& action) {
    // Non-blocking, so that the read loop below ends when the queue is empty instead of waiting
    // for another event.
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watcher, 0);
    // The folder must already exist, and the watch has to be in place before the action runs.
    // Earlier renames are not counted.
    EXPECT_GE(::inotify_add_watch(watcher, folder.c_str(), IN_MOVED_TO), 0);
    action();
    int count = 0;
    // Aligned because the bytes are read in place as inotify_event.
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (ssize_t length; (length = ::read(watcher, buffer.data(), buffer.size())) > 0;) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            count += (event->mask & IN_MOVED_TO) != 0 ? 1 : 0;
            // Events vary in length: a fixed header is followed by len bytes for the file name,
            // padding included. Advancing by the header alone would land inside the name.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watcher);
    return count;
}

// Gives a test its own home, and so its own configuration folder. The zentik folder is only named
// here, not created; a test that writes nothing can check that it stays absent.
class DefaultsTest : public ::testing::Test {
  protected:
    std::filesystem::path folder() const { return home_.configHome() / "zentik"; }
    // A new store on each call, so that calls share nothing but the file.
    DefaultsStore standard() const { return DefaultsStore(folder()); }
    std::string fileText(const std::string& name) const { return readFileText(folder() / name, 1 << 20); }

    TemporaryHome home_;
};

TEST_F(DefaultsTest, UserFolderFollowsXDGConfigHomeOnlyWhenAbsolute) {
    EXPECT_EQ(DefaultsStore::userFolder(), home_.configHome() / "zentik");
    {
        // The earlier value returns at the end of the block, so the two cases do not affect each
        // other. A relative path is ignored as if the variable were unset, as the XDG rules
        // require.
        ScopedEnvironmentVariable relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(DefaultsStore::userFolder(), home_.home() / ".config" / "zentik");
    }
    {
        ScopedEnvironmentVariable unset("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(DefaultsStore::userFolder(), home_.home() / ".config" / "zentik");
    }
}

TEST_F(DefaultsTest, MissingFileReadsAsEmpty) {
    const DefaultsStore store = standard();
    EXPECT_EQ(store.filePath(), folder() / "defaults.json");
    EXPECT_EQ(store.data("k"), std::nullopt);
    EXPECT_EQ(store.string("k"), std::nullopt);
    EXPECT_EQ(store.boolean("k"), std::nullopt);
    EXPECT_EQ(store.number("k"), std::nullopt);
    // Removing a key from a store without a file must not create the file or even its folder.
    store.remove("k");
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(DefaultsTest, TypedValuesRoundTripAndReadAsNoneUnderAnotherType) {
    const DefaultsStore store = standard();
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF};
    store.setData("data", bytes);
    // The text holds a two-byte UTF-8 character, to show that it survives the JSON file unchanged.
    store.setString("string", "caf\xC3\xA9");
    store.setBoolean("bool", true);
    // 0.1 has no exact binary form, so the exact comparison below holds only if enough digits are
    // written to restore the same double.
    store.setNumber("number", 0.1);

    EXPECT_EQ(store.data("data"), bytes);
    EXPECT_EQ(store.string("string"), "caf\xC3\xA9");
    EXPECT_EQ(store.boolean("bool"), true);
    EXPECT_EQ(store.number("number"), 0.1);

    // A value is not converted to the type asked for: the text form of stored bytes is not offered
    // as a string, nor a boolean as a number.
    EXPECT_EQ(store.string("data"), std::nullopt);
    EXPECT_EQ(store.data("string"), std::nullopt);
    EXPECT_EQ(store.number("bool"), std::nullopt);
    EXPECT_EQ(store.boolean("number"), std::nullopt);

    // Pins the format on disk, an object with type and value for a key. Files written earlier must
    // stay readable, so a change here affects stored preferences. The bytes 00 FF become "AP8=" in
    // Base64.
    const Json stored = JsonDocument::parse(fileText("defaults.json")).value();
    EXPECT_EQ(stored["data"], (Json{{"type", "data"}, {"value", "AP8="}}));
    EXPECT_EQ(stored["bool"], (Json{{"type", "bool"}, {"value", true}}));
}

// One read for many keys: the snapshot answers as the store did when it was taken, whatever is written
// after; the malformed entries read as none there too.
TEST_F(DefaultsTest, ASnapshotReadsAsTheStoreDidWhenItWasTaken) {
    const DefaultsStore store = standard();
    // Without a file the snapshot is empty and equal to a default one.
    EXPECT_EQ(store.snapshot(), DefaultsSnapshot());
    store.setData("data", std::vector<std::uint8_t>{0x01});
    store.setString("string", "before");
    store.setBoolean("bool", false);
    store.setNumber("number", 2.5);

    const DefaultsSnapshot taken = store.snapshot();
    // One key is changed and one removed after the snapshot, so both kinds of later write are
    // shown not to reach it.
    store.setString("string", "after");
    store.remove("number");

    EXPECT_EQ(taken.data("data"), std::vector<std::uint8_t>{0x01});
    EXPECT_EQ(taken.string("string"), "before");
    EXPECT_EQ(taken.boolean("bool"), false);
    EXPECT_EQ(taken.number("number"), 2.5);
    EXPECT_EQ(taken.string("data"), std::nullopt);
    EXPECT_EQ(taken.number("missing"), std::nullopt);
    EXPECT_EQ(store.string("string"), "after");
    EXPECT_EQ(store.snapshot().number("number"), std::nullopt);
}

TEST_F(DefaultsTest, MalformedEntriesReadAsNone) {
    // Four broken entries beside one good one: no type, not an object, a single symbol that is no
    // complete Base64 group, and a number stored as a string. The good one must still be readable,
    // so a bad entry does not spoil the file.
    writeTextFile(
        folder() / "defaults.json",
        R"({"noType": {"value": "x"}, "notObject": "x", "badBase64": {"type": "data", "value": "A"},)"
        R"( "wrongValue": {"type": "string", "value": 3}, "good": {"type": "string", "value": "ok"}})");
    const DefaultsStore store = standard();
    EXPECT_EQ(store.string("noType"), std::nullopt);
    EXPECT_EQ(store.string("notObject"), std::nullopt);
    EXPECT_EQ(store.data("badBase64"), std::nullopt);
    EXPECT_EQ(store.string("wrongValue"), std::nullopt);
    EXPECT_EQ(store.string("good"), "ok");
}

TEST_F(DefaultsTest, CorruptFileReadsAsEmptyAndTheNextWriteReplacesIt) {
    // The texts are one that is not JSON, one that is JSON but not an object, and one with a
    // repeated key, which is refused as a whole instead of taking either value.
    for (const char* corrupt : {"{not json", "[1, 2]", "{\"k\": 1, \"k\": 2}"}) {
        SCOPED_TRACE(corrupt);
        writeTextFile(folder() / "defaults.json", corrupt);
        const DefaultsStore store = standard();
        EXPECT_EQ(store.number("k"), std::nullopt);
        store.setString("k", "new");
        EXPECT_EQ(store.string("k"), "new");
        // A size of one shows that nothing of the corrupt content was carried over into the new
        // file.
        EXPECT_EQ(JsonDocument::parse(fileText("defaults.json")).value().size(), 1u);
    }
}

TEST_F(DefaultsTest, WritesKeepOtherKeysAndCreateTheFolder) {
    const DefaultsStore store = standard();
    store.setString("a", "1");
    store.setString("b", "2");
    store.setString("a", "3");
    store.remove("b");
    EXPECT_EQ(store.string("a"), "3");
    EXPECT_EQ(store.string("b"), std::nullopt);
}

// Preferences written again on every start-up with the value they hold cost no file replacement.
TEST_F(DefaultsTest, AWriteOfTheValueHeldLeavesTheFile) {
    const DefaultsStore store = standard();
    // An atomic replacement puts a newly created file in place while the old one still exists, so
    // a replaced file has another inode. An equal inode means that the file was not replaced.
    const auto inode = [this] {
        struct stat status {};
        EXPECT_EQ(::stat((folder() / "defaults.json").c_str(), &status), 0);
        return status.st_ino;
    };
    store.setString("a", "1");
    const ino_t first = inode();
    store.setString("a", "1");
    // Removing a key that is not there counts as no change either.
    store.remove("b");
    EXPECT_EQ(inode(), first);
    store.setString("a", "2");
    EXPECT_NE(inode(), first);
    EXPECT_EQ(store.string("a"), "2");
}

// A window storing several preferences at once replaces the file once, and not at all when every value is
// held already, however the file spells it; the other keys stay, and another store on the same file (another
// window or process) reads what was written.
TEST_F(DefaultsTest, ChangesOfSeveralKeysAreOneReplacementOrNone) {
    // The stored text is the file before the change, replacements the expected number of renames,
    // and a and b the texts expected afterwards, with an empty one for a missing key. The stored
    // texts all hold c as true, so that the loss of an untouched key would show.
    struct Row {
        const char* name;
        const char* stored;
        std::function<void(DefaultsChanges&)> change;
        int replacements;
        std::string a;
        std::string b;
    };
    const std::vector<Row> rows{
        {"two new keys", R"({"c": {"type": "bool", "value": true}})",
         [](DefaultsChanges& changes) {
             changes.setString("a", "1");
             changes.setString("b", "2");
         },
         1, "1", "2"},
        {"one held, one new",
         R"({"a": {"type": "string", "value": "1"}, "c": {"type": "bool", "value": true}})",
         [](DefaultsChanges& changes) {
             changes.setString("a", "1");
             changes.setString("b", "2");
         },
         1, "1", "2"},
        {"both held, spelt compactly",
         R"({"a":{"type":"string","value":"1"},"b":{"value":"2","type":"string"},"c":{"type":"bool","value":true}})",
         [](DefaultsChanges& changes) {
             changes.setString("a", "1");
             changes.setString("b", "2");
         },
         0, "1", "2"},
        {"the later change of a key wins", R"({"c": {"type": "bool", "value": true}})",
         [](DefaultsChanges& changes) {
             // Both keys are set twice before anything is written, and b even changes its type
             // from number to string. Only the last setting of a key may reach the file, in a
             // single replacement.
             changes.setString("a", "first");
             changes.setNumber("b", 1);
             changes.setString("a", "1");
             changes.setString("b", "2");
         },
         1, "1", "2"},
        {"no change", R"({"a": {"type": "string", "value": "1"}, "c": {"type": "bool", "value": true}})",
         [](DefaultsChanges&) {}, 0, "1", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeTextFile(folder() / "defaults.json", row.stored);
        DefaultsChanges changes;
        row.change(changes);
        // The file is prepared before the count starts, so only renames made by apply are seen.
        EXPECT_EQ(replacementsDuring(folder(), [&] { standard().apply(changes); }), row.replacements);
        const DefaultsStore other = standard();
        EXPECT_EQ(other.string("a").value_or(""), row.a);
        EXPECT_EQ(other.string("b").value_or(""), row.b);
        EXPECT_EQ(other.boolean("c"), true);
        // Comparing the bytes also shows that the compact spelling was kept and not rewritten in
        // the store's own format.
        if (row.replacements == 0) {
            EXPECT_EQ(fileText("defaults.json"), row.stored);
        }
    }
}

TEST_F(DefaultsTest, SuitesLiveInTheirOwnFiles) {
    const auto first = DefaultsStore::suite("com.example.first", folder());
    const auto second = DefaultsStore::suite("second", folder());
    ASSERT_TRUE(first && second);
    // The same key goes into three stores in one folder; a shared file would let the last write
    // win in all of them.
    first->setString("k", "first");
    second->setString("k", "second");
    standard().setString("k", "standard");

    EXPECT_EQ(first->string("k"), "first");
    EXPECT_EQ(second->string("k"), "second");
    EXPECT_EQ(standard().string("k"), "standard");
    EXPECT_EQ(first->filePath(), folder() / "com.example.first.json");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder() / "second.json"));
}

TEST_F(DefaultsTest, RefusesSuiteNamesThatAreNotOneOrdinaryFileName) {
    // "defaults" is refused because its file would be the standard store's defaults.json. The last
    // name needs its length given, since the zero byte in it would otherwise end the text at "a".
    const std::vector<std::string> refused = {"",        "a/b",      "../x",
                                              ".hidden", "defaults", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DefaultsStore::suite(name, folder()), std::nullopt);
    }
}

TEST_F(DefaultsTest, WriteFailuresAreReported) {
    // A value that cannot be written fails the whole change, even next to a value held already.
    standard().setNumber("n", 1);
    const std::string before = fileText("defaults.json");
    DefaultsChanges changes;
    changes.setNumber("n", 1);
    // JSON has no way to write NaN. The error must come before the file is touched, so the text
    // compared below is unchanged.
    changes.setNumber("nan", std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(standard().apply(changes), JsonWriteError);
    // A lone C3 byte starts a two-byte UTF-8 character that never ends, so it is not valid text
    // for JSON.
    EXPECT_THROW(standard().setString("s", "\xC3"), JsonWriteError);
    EXPECT_EQ(fileText("defaults.json"), before);
    // The file has to go first, or no folder could be created under its name.
    std::filesystem::remove(folder() / "defaults.json");

    std::filesystem::create_directories(folder() / "defaults.json"); // a folder where the file belongs
    EXPECT_THROW(standard().setString("k", "v"), FileError);

    writeTextFile(folder() / "plain");
    EXPECT_THROW(DefaultsStore(folder() / "plain").setBoolean("k", true),
                 FileError); // a file where the folder belongs
}

} // namespace
} // namespace zentik
