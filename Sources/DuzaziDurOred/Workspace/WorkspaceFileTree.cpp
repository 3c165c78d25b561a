/*
 * Builds the nested item list of a folder by a depth-first walk over an explicit stack of
 * half-listed folders. A file becomes an item of the top level at once, while a subfolder is
 * pushed and finished before its parent goes on. A level that runs out of entries is sorted,
 * popped and handed to its parent as one folder item. The sorted items of the bottom level, the
 * root, are the result.
 */
#include "DuzaziDurOred/Workspace/WorkspaceFileTree.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"

#include "Platform/NaturalSort.hpp"

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

// Keeps the sort key next to its item, so the many comparisons of a sort don't each build keys
// from the names again.
struct SortableItem {
    NaturalSortKey key;
    ZentikWorkspaceFileItem item;
};

// Folders before files; within each group the natural, case-insensitive order of names.
bool fileSort(const SortableItem& lhs, const SortableItem& rhs) {
    const bool lhsIsFolder = lhs.item.kind == ZentikWorkspaceFileKind::folder;
    const bool rhsIsFolder = rhs.item.kind == ZentikWorkspaceFileKind::folder;
    if (lhsIsFolder != rhsIsFolder) {
        return lhsIsFolder;
    }
    return lhs.key < rhs.key;
}

std::vector<ZentikWorkspaceFileItem> sortedItems(std::vector<SortableItem> items) {
    std::sort(items.begin(), items.end(), fileSort);
    std::vector<ZentikWorkspaceFileItem> result;
    result.reserve(items.size());
    for (SortableItem& sortable : items) {
        result.push_back(std::move(sortable.item));
    }
    return result;
}

// One folder being listed: its visible entries, the next one to look at, and the items made so far.
struct TreeLevel {
    std::string name;
    std::string relativePath;
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
    std::vector<SortableItem> items;
};

// Hidden entries go before the walk sees them, so a hidden folder is never listed itself and
// nothing below it can make the walk fail.
std::vector<FolderEntry> visibleEntries(const FolderLister& lister, const std::filesystem::path& folder) {
    std::vector<FolderEntry> entries = lister.list(folder);
    std::erase_if(entries, [](const FolderEntry& entry) { return entry.isHidden(); });
    return entries;
}

// The root's own path is empty and adds no slash: "Assets" in the root stays "Assets", and
// "logo.png" in that folder becomes "Assets/logo.png".
std::string childRelativePath(const std::string& folderRelativePath, const std::string& name) {
    return folderRelativePath.empty() ? name : folderRelativePath + "/" + name;
}

} // namespace

// Iterative, so the depth of the folder tree never limits the stack; any listing error leaves through here.
std::vector<ZentikWorkspaceFileItem> workspaceFileTree(const FolderLister& lister,
                                                       const std::filesystem::path& root) {
    std::vector<TreeLevel> levels;
    levels.push_back(TreeLevel{{}, {}, visibleEntries(lister, root), 0, {}});
    while (true) {
        TreeLevel& level = levels.back();
        if (level.next < level.entries.size()) {
            // The index moves on before a child is pushed, so the folder resumes behind that child
            // once it has been popped.
            const FolderEntry& entry = level.entries[level.next++];
            std::string relative = childRelativePath(level.relativePath, entry.name);
            if (entry.isDirectory) {
                std::vector<FolderEntry> entries = visibleEntries(lister, entry.path);
                TreeLevel child{entry.name, std::move(relative), std::move(entries), 0, {}};
                levels.push_back(std::move(child)); // invalidates `level` and `entry`
                continue;
            }
            level.items.push_back(SortableItem{
                NaturalSortKey(entry.name),
                ZentikWorkspaceFileItem{entry.name, std::move(relative), workspaceFileKind(entry.path), {}},
            });
            continue;
        }
        // By now each subfolder has delivered its item, so one sort covers files and folders
        // together. An empty folder gives an empty list and still appears in its parent.
        std::vector<ZentikWorkspaceFileItem> children = sortedItems(std::move(level.items));
        if (levels.size() == 1) {
            return children;
        }
        // Moved out first because popping destroys the level that `level` refers to. After the
        // pop, the back of the stack is the parent.
        TreeLevel finished = std::move(level);
        levels.pop_back();
        levels.back().items.push_back(SortableItem{
            NaturalSortKey(finished.name),
            ZentikWorkspaceFileItem{finished.name, std::move(finished.relativePath),
                                    ZentikWorkspaceFileKind::folder, std::move(children)},
        });
    }
}

} // namespace zentik
