#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {

// The brand sub-commands (declared in Commands.hpp) and the review of an icon page they share.

// The structural review of a brand icon page that `brand preview` writes and `brand critique` prints.
struct BrandPreviewReport {
    std::string document; // the project file's path
    PagePayload page;
    std::vector<std::string> exports; // the files the preview wrote, in writing order
    bool containsText = false;
    std::int64_t rootDirectChildCount = 0;
    std::vector<std::string> semanticGroups; // names as written, bytewise ascending, duplicates kept
    bool hasDarkVariant = false;
    bool hasMonoVariant = false;
    bool hasSmallSizeTests = false;
    std::vector<std::string> warnings; // the export warnings, then the findings in their fixed order

    friend bool operator==(const BrandPreviewReport&, const BrandPreviewReport&) = default;
};

Json toJSON(const BrandPreviewReport& report);

// The node and every descendant in preorder (the node, then each child's subtree in children order). Child
// ids without a node contribute nothing and a missing start gives an empty list. A node reached a second time
// (a child listed twice, a cycle) is not walked again, so a malformed tree cannot hang the walk or multiply
// it.
std::vector<NodeID> collectSubtreeIds(const NodeID& start, const DesignDocument& document);

// Reviews the page `pageId` of the document: the icon is the page's subtree, the root frame its first child;
// the dark, mono and small-size checks look at the names of every node of the document. Never fails.
BrandPreviewReport brandPreviewReport(const std::filesystem::path& documentURL,
                                      const DesignDocument& document, const NodeID& pageId,
                                      std::vector<std::string> exportedFiles,
                                      std::vector<std::string> exportWarnings);

} // namespace zentik::cli
