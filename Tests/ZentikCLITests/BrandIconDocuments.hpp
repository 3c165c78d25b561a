#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <string>

namespace zentik::test_support {

// Names in these documents avoid the digits and words the brand review looks for, unless a test adds them.

inline DesignNode sizedShape(const std::string& id, NodeType type, const std::string& name, double width,
                             double height) {
    DesignNode node = test_support::makeNode(id, type, name);
    node.authored.layout.width = Dimension::fixed(width);
    node.authored.layout.height = Dimension::fixed(height);
    return node;
}

inline DesignNode namedPage(const std::string& id, const std::string& name, double x) {
    DesignNode page = test_support::makePage(id, 1024, 1024);
    page.name = name;
    page.authored.layout.x = x;
    page.authored.layout.y = 0;
    return page;
}

// The icon page "icon" ("App Icon") holding the frame Background (its root frame, empty), the group Core Mark
// with three ellipses (one 600 wide) and the row Small Size Tests, beside the pages Dark and Mono: nothing to
// criticise.
inline DesignDocument wellFormedIconDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, namedPage("icon", "App Icon", 0));
    test_support::addRootPage(document, namedPage("dark", "Dark", 2000));
    test_support::addRootPage(document, namedPage("mono", "Mono", 4000));
    test_support::attach(document, NodeID("icon"),
                         sizedShape("bg", NodeType::frame, "Background", 1024, 1024));
    test_support::attach(document, NodeID("icon"),
                         test_support::makeNode("core", NodeType::group, "Core Mark"));
    test_support::attach(document, NodeID("core"), sizedShape("mark-a", NodeType::ellipse, "Disc", 600, 600));
    test_support::attach(document, NodeID("core"), sizedShape("mark-b", NodeType::ellipse, "Dot", 100, 100));
    test_support::attach(document, NodeID("core"), sizedShape("mark-c", NodeType::ellipse, "Spot", 100, 100));
    test_support::attach(document, NodeID("icon"),
                         test_support::makeNode("small", NodeType::row, "Small Size Tests"));
    return document;
}

// One page "icon" ("Icon") whose root frame Mark holds a 100-point text: seven findings (monogram, too small
// a mark, large text, no semantic groups, no dark, no mono, no small-size tests).
inline DesignDocument sevenFindingsIconDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, namedPage("icon", "Icon", 0));
    test_support::attach(document, NodeID("icon"), sizedShape("mark", NodeType::frame, "Mark", 1024, 1024));
    DesignNode letter = sizedShape("letter", NodeType::text, "Letter", 300, 200);
    letter.authored.text = "A";
    letter.authored.style.fontSize = 100;
    test_support::attach(document, NodeID("mark"), letter);
    return document;
}

inline const std::string monogramWarning = "Icon contains text or a monogram; confirm it remains legible and "
                                           "intentional at 16/32 px. Consider removing "
                                           "unless brief explicitly requires a monogram.";
inline const std::string tooSmallWarning = "Core mark occupies too little of the icon frame (< ~40%). "
                                           "Strengthen presence and improve optical centering "
                                           "before testing small sizes.";
inline const std::string largeTextWarning = "Large text (font > 90) detected in icon page. This will "
                                            "collapse or become unreadable at 32 px and below — "
                                            "remove or drastically reduce size.";
inline const std::string noGroupsWarning =
    "No semantic groups detected; add layers like Background, Core Mark, Color System and Small Size Tests.";
inline const std::string noDarkWarning = "No dark variant detected.";
inline const std::string noMonoWarning = "No mono variant detected.";
inline const std::string noSmallSizeWarning = "No small-size test strip detected.";

inline std::string rootFrameWarning(int count) {
    return "Root frame has " + std::to_string(count) +
           " direct children; group primitives into semantic layers before final handoff.";
}

inline std::string primitivesWarning(int count) {
    return "Core Mark group has " + std::to_string(count) +
           " direct shape primitives. Simplify to 5 or fewer for a strong, recognizable silhouette at small "
           "sizes.";
}

} // namespace zentik::test_support
