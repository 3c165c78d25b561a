/*
 * Keeps typed settings in one JSON file, an object whose members each hold a "type" and a "value".
 * The store caches nothing: a getter loads the file into a snapshot and looks the key up there. A
 * setter wraps its value in a set of changes and hands it to apply, which merges the changes into
 * the file's present entries and writes only when something differs. Reading tolerates a bad file,
 * while failures to write reach the caller as exceptions.
 */
#include "Platform/Defaults.hpp"

#include "Platform/Base64.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace zentik {

namespace {

constexpr std::string_view kStandardStem = "defaults";
constexpr std::string_view kFileExtension = ".json";
// Settings files are small; a cap keeps a stray huge file from being read whole.
constexpr std::size_t kMaximumFileBytes = 64 * 1024 * 1024;

constexpr std::string_view kDataType = "data";
constexpr std::string_view kStringType = "string";
constexpr std::string_view kBoolType = "bool";
constexpr std::string_view kNumberType = "number";

// A folder that already exists is no error. The error_code overload is used so that a failure
// surfaces as a FileError naming the folder.
void createFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileError(FileErrorKind::writeFailed, folder, error.message());
    }
}

} // namespace

DefaultsStore::DefaultsStore(std::filesystem::path folder)
    : DefaultsStore(std::move(folder), kStandardStem) {}

DefaultsStore::DefaultsStore(std::filesystem::path folder, std::string_view fileStem)
    : folder_(std::move(folder)), filePath_(folder_ / (std::string(fileStem) + std::string(kFileExtension))) {
}

bool DefaultsStore::isAcceptableSuiteName(std::string_view name) noexcept {
    // The name becomes a file stem, so "/" would lead into another folder and a NUL would cut the
    // path short in system calls. The standard stem is refused because such a suite would share
    // its file with the standard store.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && !name.starts_with('.') && name != kStandardStem;
}

std::optional<DefaultsStore> DefaultsStore::suite(std::string_view name, std::filesystem::path folder) {
    if (!isAcceptableSuiteName(name)) {
        return std::nullopt;
    }
    return DefaultsStore(std::move(folder), name);
}

std::filesystem::path DefaultsStore::userFolder() {
    // An unset, empty or relative value is ignored in favour of the home folder, so the result
    // does not depend on the current folder.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME");
        configHome != nullptr && configHome[0] == '/') {
        return std::filesystem::path(configHome) / "zentik";
    }
    return homeFolder() / ".config" / "zentik";
}

Json DefaultsStore::readEntries() const {
    try {
        Json entries = JsonDocument::parse(readFileText(filePath_, kMaximumFileBytes)).value();
        // Text that parses but is not an object, such as [], falls through to the empty result as
        // well.
        if (entries.is_object()) {
            return entries;
        }
    } catch (const Error&) {
        // Missing, unreadable or corrupt: the store reads as empty and the next write replaces the file.
    }
    return Json::object();
}

// Finds an entry only when its stored type equals the asked one; nothing is converted, so a key
// stored as "string" is absent when asked for as "number". A malformed entry or a null value
// counts as absent too.
std::optional<Json> DefaultsSnapshot::entryValue(std::string_view key, std::string_view type) const {
    const auto entry = entries_.find(key);
    if (entry == entries_.end() || !entry->is_object()) {
        return std::nullopt;
    }
    const auto storedType = entry->find("type");
    const auto value = entry->find("value");
    if (storedType == entry->end() || !storedType->is_string() ||
        storedType->get_ref<const std::string&>() != type || value == entry->end() || value->is_null()) {
        return std::nullopt;
    }
    return *value;
}

std::optional<std::vector<std::uint8_t>> DefaultsSnapshot::data(std::string_view key) const {
    const std::optional<Json> value = entryValue(key, kDataType);
    // The type tag is only text in the file and may disagree with the value beside it, so the
    // value's own kind is checked before it is read. The other getters do the same.
    if (!value || !JsonReader(*value).isString()) {
        return std::nullopt;
    }
    return base64Decode(JsonReader(*value).string());
}

std::optional<std::string> DefaultsSnapshot::string(std::string_view key) const {
    const std::optional<Json> value = entryValue(key, kStringType);
    if (!value || !JsonReader(*value).isString()) {
        return std::nullopt;
    }
    return JsonReader(*value).string();
}

std::optional<bool> DefaultsSnapshot::boolean(std::string_view key) const {
    const std::optional<Json> value = entryValue(key, kBoolType);
    if (!value || !JsonReader(*value).isBool()) {
        return std::nullopt;
    }
    return JsonReader(*value).boolean();
}

std::optional<double> DefaultsSnapshot::number(std::string_view key) const {
    const std::optional<Json> value = entryValue(key, kNumberType);
    if (!value || !JsonReader(*value).isNumber()) {
        return std::nullopt;
    }
    return JsonReader(*value).number();
}

// Values taken from one snapshot all stem from a single read of the file and do not change with
// later writes. The store's own getters read the file again on each call, so use one snapshot for
// settings that must match.
DefaultsSnapshot DefaultsStore::snapshot() const {
    return DefaultsSnapshot(readEntries());
}

std::optional<std::vector<std::uint8_t>> DefaultsStore::data(std::string_view key) const {
    return snapshot().data(key);
}

std::optional<std::string> DefaultsStore::string(std::string_view key) const {
    return snapshot().string(key);
}

std::optional<bool> DefaultsStore::boolean(std::string_view key) const {
    return snapshot().boolean(key);
}

std::optional<double> DefaultsStore::number(std::string_view key) const {
    return snapshot().number(key);
}

void DefaultsChanges::set(std::string_view key, std::string_view type, Json value) {
    Json entry{{"type", std::string(type)}, {"value", std::move(value)}};
    // Each key occurs at most once and the last change wins, type included: setNumber("a", 1)
    // followed by setString("a", "x") leaves one entry of type "string".
    for (auto& [changedKey, changedEntry] : entries_) {
        if (changedKey == key) {
            changedEntry = std::move(entry);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(entry));
}

void DefaultsChanges::setData(std::string_view key, std::span<const std::uint8_t> bytes) {
    set(key, kDataType, Json(base64Encode(bytes)));
}

void DefaultsChanges::setString(std::string_view key, std::string_view text) {
    set(key, kStringType, Json(std::string(text)));
}

void DefaultsChanges::setBoolean(std::string_view key, bool value) {
    set(key, kBoolType, Json(value));
}

void DefaultsChanges::setNumber(std::string_view key, double value) {
    set(key, kNumberType, Json(value));
}

// Only called with entries that differ from what the file was read as, so its text differs too.
void DefaultsStore::writeEntries(const Json& entries) const {
    // The text is made first, so if that throws, neither the folder nor the file has been touched.
    const std::string text = writeJSON(entries);
    createFolder(folder_);
    writeFileAtomically(filePath_, text);
}

void DefaultsStore::apply(const DefaultsChanges& changes) const {
    if (changes.empty()) {
        return;
    }
    // Merging into a fresh read keeps the keys that are not being changed. The untouched copy is
    // there for the comparison below: setting 2 where the number 2 is stored leaves both equal,
    // and the file is not written.
    const Json stored = readEntries();
    Json entries = stored;
    for (const auto& [key, entry] : changes.entries_) {
        // Replaces the whole entry, so a key may change its type.
        entries[key] = entry;
    }
    // Equal values need no replacement; a value that cannot be written (NaN) never compares equal.
    if (entries != stored) {
        writeEntries(entries);
    }
}

// Like the other single setters, this reads the file and may rewrite it on every call; put several
// settings into one DefaultsChanges and apply it to do that once.
void DefaultsStore::setData(std::string_view key, std::span<const std::uint8_t> bytes) const {
    DefaultsChanges changes;
    changes.setData(key, bytes);
    apply(changes);
}

void DefaultsStore::setString(std::string_view key, std::string_view text) const {
    DefaultsChanges changes;
    changes.setString(key, text);
    apply(changes);
}

void DefaultsStore::setBoolean(std::string_view key, bool value) const {
    DefaultsChanges changes;
    changes.setBoolean(key, value);
    apply(changes);
}

void DefaultsStore::setNumber(std::string_view key, double value) const {
    DefaultsChanges changes;
    changes.setNumber(key, value);
    apply(changes);
}

void DefaultsStore::remove(std::string_view key) const {
    Json entries = readEntries();
    // An absent key ends the call without a write, so removing from a missing or corrupt file
    // neither creates nor replaces it. Removing the last key leaves a file holding an empty
    // object.
    if (entries.erase(std::string(key)) == 0) {
        return;
    }
    writeEntries(entries);
}

} // namespace zentik
