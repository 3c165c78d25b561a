#pragma once

#include "DesignFoundation/ColorValue.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

// The file format of an export. Built from text by exact match: "png" and "svg" only ("PNG" gives none).
enum class ZentikExportFormat { png, svg };

template <> struct EnumTexts<ZentikExportFormat> {
    static constexpr std::array<std::string_view, 2> texts{"png", "svg"};
};

// What lies under the exported content.
struct ZentikExportBackground {
    // The exported area is first filled with this colour.
    struct Color {
        ColorValue color;
        friend bool operator==(const Color&, const Color&) = default;
    };
    // Nothing extra: whatever the document draws (a page's own rectangle) is the background.
    struct Document {
        friend bool operator==(const Document&, const Document&) = default;
    };
    // Nothing extra, and an exported page's own rectangle is left out.
    struct Transparent {
        friend bool operator==(const Transparent&, const Transparent&) = default;
    };

    std::variant<Color, Document, Transparent> value = Document{};

    static ZentikExportBackground color(ColorValue color) { return {Color{std::move(color)}}; }
    static ZentikExportBackground document() { return {Document{}}; }
    static ZentikExportBackground transparent() { return {Transparent{}}; }

    // The colour of a `color` background; null for the others.
    const ColorValue* fillColor() const noexcept {
        const Color* colorCase = std::get_if<Color>(&value);
        return colorCase ? &colorCase->color : nullptr;
    }

    // Colours compare by their text: "#FFFFFF" and "#ffffff" differ.
    friend bool operator==(const ZentikExportBackground&, const ZentikExportBackground&) = default;
};

// What is exported. Each id is a target text: a node id first, otherwise a node name.
struct ZentikExportScope {
    // One page with its own frame (any node is accepted).
    struct Page {
        NodeID id;
        friend bool operator==(const Page&, const Page&) = default;
    };
    // One node with its own frame.
    struct Node {
        NodeID id;
        friend bool operator==(const Node&, const Node&) = default;
    };
    // Several nodes with the union of their visible frames.
    struct Nodes {
        std::vector<NodeID> ids;
        friend bool operator==(const Nodes&, const Nodes&) = default;
    };

    std::variant<Page, Node, Nodes> value;

    static ZentikExportScope page(NodeID id) { return {Page{std::move(id)}}; }
    static ZentikExportScope node(NodeID id) { return {Node{std::move(id)}}; }
    static ZentikExportScope nodes(std::vector<NodeID> ids) { return {Nodes{std::move(ids)}}; }

    friend bool operator==(const ZentikExportScope&, const ZentikExportScope&) = default;
};

struct ZentikExportOptions {
    ZentikExportFormat format = ZentikExportFormat::png;
    ZentikExportBackground background{};
    // Points to output pixels when neither width nor height is given; must be greater than 0.
    double scale = 1;
    // Requested output size.
    std::optional<double> width;
    std::optional<double> height;
    // SVG only: local image files are inlined as data URLs.
    bool embedImages = false;

    friend bool operator==(const ZentikExportOptions&, const ZentikExportOptions&) = default;
};

struct ZentikExportResult {
    // The PNG file, or the SVG document as UTF-8 text.
    std::vector<std::uint8_t> data;
    // PNG: the whole-number output size in pixels. SVG: the exported area in points, neither scaled nor
    // rounded.
    Size size;
    // In the order they were found.
    std::vector<std::string> warnings;

    friend bool operator==(const ZentikExportResult&, const ZentikExportResult&) = default;
};

} // namespace zentik
