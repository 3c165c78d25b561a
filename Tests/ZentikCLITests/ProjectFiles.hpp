#pragma once

#include "CLITesting.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik::test_support {

// One page of a test document: its size rules and, when given, its stored position.
struct PageSpec {
    std::string id;
    Dimension width = Dimension::fixed(400);
    Dimension height = Dimension::fixed(300);
    std::optional<double> x;
    std::optional<double> y;
};

inline DesignDocument documentWithPages(const std::vector<PageSpec>& specs) {
    DesignDocument document = DesignDocument::empty("0.1");
    for (const PageSpec& spec : specs) {
        DesignNode page = test_support::makePage(spec.id);
        page.authored.layout.width = spec.width;
        page.authored.layout.height = spec.height;
        page.authored.layout.x = spec.x;
        page.authored.layout.y = spec.y;
        test_support::addRootPage(document, page);
    }
    return document;
}

// A page at a stored position.
inline PageSpec placedPage(const std::string& id, double x, double y, double width, double height) {
    return PageSpec{id, Dimension::fixed(width), Dimension::fixed(height), x, y};
}

// Writes a plain project holding the document through the real codec, making the folder first.
inline void writeProject(const std::filesystem::path& file, const DesignDocument& document) {
    std::filesystem::create_directories(file.parent_path());
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = "Test";
    project.metadata.appVersion = "0.1";
    project.document = document;
    ZentikProjectCodec{}.write(project, file);
}

// A project whose only page has no stored position: it passes with one placement warning.
inline void writeValidProject(const std::filesystem::path& file) {
    writeProject(file, test_support::minimalValid());
}

// A project file that passes the codec but whose page draws at zero width.
inline void writeZeroWidthProject(const std::filesystem::path& file, const std::string& pageId = "page-1") {
    writeProject(file, documentWithPages({placedPage(pageId, 0, 0, 0, 300)}));
}

// What the project codec says about the file, for comparing with the tool's report of it.
inline std::string codecFailureText(const std::filesystem::path& file) {
    try {
        ZentikProjectCodec{}.read(file);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    ADD_FAILURE() << "the codec read " << file;
    return {};
}

inline std::string placementWarning(const std::string& pageId) {
    return "Page '" + pageId +
           "' has derived artboard placement; set page layout x/y for persistent global placement.";
}

inline std::string overlapWarning(const std::string& first, const std::string& second) {
    return "pages '" + first + "' and '" + second + "' overlap in canvas space.";
}

} // namespace zentik::test_support
