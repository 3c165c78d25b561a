/*
 * Reads and writes the description of a new element and supplies the defaults for what it leaves
 * out. Decoding works as a chain: the operation name implies a type, a type given explicitly
 * overrides it, and the final type selects the default layout and style. The result therefore
 * holds a complete layout and style, whereas id, index and text may stay empty. Writing emits the
 * filled-in values, so reading them back derives nothing anew.
 */
#include "DesignAI/CreateElementPayload.hpp"

#include "DesignAI/PatchJSON.hpp"

#include <utility>

namespace zentik {

namespace {

// Light grey outline of the container defaults.
const ColorValue containerStrokeColor{"#E5E7EB"};

// Every default layout: no position, in flow, start alignment, pinned to the left and top.
LayoutProperties baseLayout(Dimension width, Dimension height, LayoutDirection direction, double spacing,
                            double gap) {
    // Fields not assigned below keep the defaults of LayoutProperties, so a change to those
    // defaults also changes new elements.
    LayoutProperties layout;
    layout.width = width;
    layout.height = height;
    layout.direction = direction;
    // One number serves for the padding: rows and columns pass 16, the other types 0.
    layout.padding = Insets(spacing);
    layout.gap = gap;
    return layout;
}

StyleProperties plainStyle(Paint fill, std::optional<Paint> stroke, double strokeWidth, double cornerRadius) {
    StyleProperties style;
    style.fill = std::move(fill);
    style.stroke = std::move(stroke);
    style.strokeWidth = strokeWidth;
    // Set explicitly so that a default style states its opacity instead of leaving it to the
    // defaults of StyleProperties.
    style.opacity = 1;
    style.cornerRadius = cornerRadius;
    return style;
}

} // namespace

CreateElementPayload::CreateElementPayload(std::string op, NodeType type, std::optional<NodeID> id,
                                           std::string name, NodeID parentId,
                                           std::optional<std::int64_t> index, LayoutProperties layout,
                                           StyleProperties style, std::optional<std::string> text)
    : op(std::move(op)), type(type), id(std::move(id)), name(std::move(name)), parentId(std::move(parentId)),
      index(index), layout(std::move(layout)), style(std::move(style)), text(std::move(text)) {}

// Names are matched exactly, including case, and an unknown name is not an error.
NodeType CreateElementPayload::typeFor(std::string_view operation) {
    if (operation == "createText") {
        return NodeType::text;
    }
    if (operation == "createRow") {
        return NodeType::row;
    }
    if (operation == "createColumn") {
        return NodeType::column;
    }
    return NodeType::frame; // "createFrame", "createElement" and any other name
}

// Rows and columns differ only in direction: both hug their content, with padding 16 and gap 12.
// Text also hugs, but without padding or gap.
LayoutProperties CreateElementPayload::defaultLayout(NodeType type) {
    switch (type) {
    case NodeType::row:
        return baseLayout(Dimension::hug(), Dimension::hug(), LayoutDirection::row, 16, 12);
    case NodeType::column:
        return baseLayout(Dimension::hug(), Dimension::hug(), LayoutDirection::column, 16, 12);
    case NodeType::text:
        return baseLayout(Dimension::hug(), Dimension::hug(), LayoutDirection::freeform, 0, 0);
    default:
        // Frames and the remaining node types get a fixed 160 by 96, so a new element without
        // content still has a visible size.
        return baseLayout(Dimension::fixed(160), Dimension::fixed(96), LayoutDirection::freeform, 0, 0);
    }
}

// Containers share a white fill, a grey outline of width 1 and corner radius 8. Font settings are
// filled in for text only.
StyleProperties CreateElementPayload::defaultStyle(NodeType type) {
    switch (type) {
    case NodeType::frame:
    case NodeType::row:
    case NodeType::column:
        return plainStyle(Paint::white, Paint::solid(containerStrokeColor), 1, 8);
    case NodeType::text: {
        StyleProperties style = plainStyle(Paint::black, std::nullopt, 0, 0);
        style.fontSize = 24;
        style.fontWeight = 600;
        return style;
    }
    // Types other than containers and text get a bare white fill with no stroke and square
    // corners.
    default:
        return plainStyle(Paint::white, std::nullopt, 0, 0);
    }
}

// Keys are in alphabetical order, not field order. The type, layout and style are not optional, so
// they are written even when they equal the defaults.
void toJSON(JsonEncoder& json, const CreateElementPayload& payload) {
    json.beginObject();
    json.member("id", payload.id);
    json.member("index", payload.index);
    json.member("layout", payload.layout);
    json.member("name", payload.name);
    json.member("op", payload.op);
    json.member("parentId", payload.parentId);
    json.member("style", payload.style);
    json.member("text", payload.text);
    json.member("type", payload.type);
    json.endObject();
}

CreateElementPayload decodeCreateElementPayload(const JsonReader& reader,
                                                std::optional<std::string_view> defaultOperation) {
    // Members are read in field order, so the first failing one decides the error.
    std::string op =
        patchjson::readOperationName(reader, defaultOperation.value_or(CreateElementPayload::operationName));
    // An explicit type wins over the operation name: "createText" with type "row" gives a row,
    // with a row's layout and style. Without a type, "createText" gives text. This must be settled
    // before the layout and style are read, as their defaults depend on it.
    const NodeType type =
        reader.decodeIfPresent<NodeType>("type").value_or(CreateElementPayload::typeFor(op));
    std::optional<NodeID> id = reader.decodeIfPresent<NodeID>("id");
    std::string name = reader.decode<std::string>("name");
    NodeID parentId = reader.decode<NodeID>("parentId");
    const std::optional<std::int64_t> index = reader.decodeIfPresent<std::int64_t>("index");
    // A layout or style given by the agent replaces the type's default whole.
    LayoutProperties layout = reader.decodeIfPresent<LayoutProperties>("layout").value_or(
        CreateElementPayload::defaultLayout(type));
    // Replacement is not a merge: a text element whose style gives only a fill does not pick up
    // the default font size 24 and weight 600.
    StyleProperties style =
        reader.decodeIfPresent<StyleProperties>("style").value_or(CreateElementPayload::defaultStyle(type));
    std::optional<std::string> text = reader.decodeIfPresent<std::string>("text");
    // The name is moved only here, after typeFor has read it.
    return CreateElementPayload(std::move(op), type, std::move(id), std::move(name), std::move(parentId),
                                index, std::move(layout), std::move(style), std::move(text));
}

template <> CreateElementPayload fromJSON<CreateElementPayload>(const JsonReader& reader) {
    // No name was found beforehand, so an object without `op` counts as "createElement" and,
    // lacking a type, becomes a frame.
    return decodeCreateElementPayload(reader, std::nullopt);
}

} // namespace zentik
