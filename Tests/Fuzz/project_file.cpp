// A whole project file on arbitrary bytes, as the command-line tool takes it: decoding refuses with
// ZentikProjectError only; a project that decodes encodes and decodes back equal; laying it out and
// exporting every page as SVG fail, if at all, with the system's own errors.

#include "DesignExporting/ZentikExporter.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "FuzzFinding.hpp"
#include "Platform/Error.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace zentik;

std::optional<ZentikProject> decoded(std::string_view bytes) {
    return test_support::readOrRefused<ZentikProjectError>(
        [&] { return ZentikProjectCodec().decode(bytes); },
        "decoding failed with an error other than ZentikProjectError");
}

void exportEveryPage(const DesignDocument& document) {
    std::optional<ResolvedLayout> layout;
    try {
        layout = LayoutEngine().layout(document, Size{1440, 900});
    } catch (const Error&) {
        return;
    }
    ZentikExportOptions options;
    options.format = ZentikExportFormat::svg;
    for (const NodeID& page : document.pages) {
        try {
            (void)ZentikExporter().exportDocument(document, *layout, ZentikExportScope::page(page), options,
                                                  std::nullopt);
        } catch (const Error&) {
            // Refusals such as a page without a size are the exporter's to make.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<ZentikProject> project =
        decoded(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!project) {
        return 0;
    }
    try {
        const std::string written = ZentikProjectCodec().encode(*project);
        if (!(ZentikProjectCodec().decode(written) == *project)) {
            test_support::finding("the project decoded from its own encoding differs");
        }
    } catch (const std::exception& error) {
        test_support::finding(error, "a project that decoded could not be encoded and decoded again");
    }
    try {
        exportEveryPage(project->document);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        test_support::finding(error,
                              "laying out or exporting failed with an error that is not the system's own");
    }
    return 0;
}
