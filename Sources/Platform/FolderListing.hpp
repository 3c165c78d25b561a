#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentik {

// One entry of a folder. `isDirectory` describes the entry itself: a symbolic link to a folder is not a
// directory, so walks never follow links (and cannot loop).
struct FolderEntry {
    std::string name;
    std::filesystem::path path;
    bool isDirectory = false;

    bool isHidden() const noexcept { return !name.empty() && name.front() == '.'; }

    bool operator==(const FolderEntry&) const = default;
};

// Lists one folder level, "." and ".." excluded, in no particular order. Failures throw FileError. Callers
// take a lister so tests can make one folder fail, which file permissions cannot do for root.
class FolderLister {
  public:
    virtual ~FolderLister() = default;
    virtual std::vector<FolderEntry> list(const std::filesystem::path& folder) const = 0;
};

// The real file system: the entry type comes from the listing itself, with an lstat only when the file system
// does not report it.
class SystemFolderLister final : public FolderLister {
  public:
    std::vector<FolderEntry> list(const std::filesystem::path& folder) const override;
};

// A lister shared by callers that do not bring their own; it holds no state.
const FolderLister& systemFolderLister();

// What a visitor tells the deep walk.
enum class WalkStep {
    proceed, // go on (into the entry too when it is a folder)
    stop,    // end the walk now
};

// Visits every entry below `root` that is not hidden and lies in no hidden folder, depth-first, each folder's
// entries in byte order of their names, a folder before its contents. Folders that cannot be listed (the root
// included) are passed over silently. Iterative, so deep trees cannot exhaust the stack.
void walkFolderTree(const FolderLister& lister, const std::filesystem::path& root,
                    const std::function<WalkStep(const FolderEntry&)>& visit);

} // namespace zentik
