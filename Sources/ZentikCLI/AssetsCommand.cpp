/*
 * Lists the image assets of one project file. The command checks its subcommand word, reads the
 * project, builds the map of users once, and makes one payload for each asset in natural order.
 * Text and JSON come from the same payloads, so both show the same assets in the same order.
 */
#include "ZentikCLI/Commands.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/NaturalSort.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Payloads.hpp"
#include "ZentikCLI/TextOutput.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zentik::cli {

namespace {

constexpr const char* assetsListWord = "list";

// Sorts pointers, not copies, so the assets themselves are not duplicated. The pointers lead into
// the store, which must outlive the result and stay unchanged meanwhile.
std::vector<const ImageAsset*> assetsInNaturalOrder(const AssetStore& store) {
    std::vector<const ImageAsset*> assets;
    assets.reserve(store.size());
    for (const auto& entry : store.imagesById()) {
        assets.push_back(&entry.second);
    }
    return naturallySorted(std::move(assets), [](const ImageAsset* asset) { return asset->id.rawValue(); });
}

std::string usageLine(const AssetUsagePayload& usage) {
    std::string line =
        "  usedBy node=" + shownText(usage.node.id) + " name=\"" + shownText(usage.node.name) + "\"";
    if (usage.page) {
        line += " page=" + shownText(usage.page->id) + " name=\"" + shownText(usage.page->name) + "\"";
    }
    return line;
}

// Lines are joined by newlines with none at the end, and each asset's line is followed by its
// indented usage lines.
std::string textReport(const std::vector<AssetPayload>& payloads) {
    if (payloads.empty()) {
        return "Image assets: none.";
    }
    std::string text;
    for (const AssetPayload& payload : payloads) {
        if (!text.empty()) {
            text += '\n';
        }
        text += shownText(payload.id) + " \"" + shownText(payload.name) +
                "\" source=" + shownText(payload.source);
        for (const AssetUsagePayload& usage : payload.usedBy) {
            text += '\n' + usageLine(usage);
        }
    }
    return text;
}

// No assets give an empty array, not the sentence that the text report uses.
Json jsonReport(const std::vector<AssetPayload>& payloads) {
    Json array = Json::array();
    for (const AssetPayload& payload : payloads) {
        array.push_back(toJSON(payload));
    }
    return array;
}

} // namespace

void assets(const CLIArguments& arguments, CLIContext& context) {
    // The empty test comes first because front() on an empty list is undefined.
    if (arguments.empty() || arguments.front() != assetsListWord) {
        throw CLIError::usage(assetsUsageText);
    }
    // The options start after the word "list", so parsing skips the first argument.
    const CLIOptions options = parseOptions(CLIArguments(arguments.begin() + 1, arguments.end()));
    const std::filesystem::path documentURL = context.resolvedPath(
        options.requiredValue("document", "Assets list requires --document <file.zentik>."));
    const ZentikProject project = ZentikProjectCodec{}.read(documentURL);

    const AssetUsers users = assetUsers(project.document);
    std::vector<AssetPayload> payloads;
    for (const ImageAsset* asset : assetsInNaturalOrder(project.document.assets)) {
        payloads.push_back(assetPayload(*asset, project.document, users, documentURL.native()));
    }
    if (options.flag(CLIFlag::json)) {
        context.print(encodeJSON(jsonReport(payloads)));
    } else {
        context.print(textReport(payloads));
    }
}

} // namespace zentik::cli
