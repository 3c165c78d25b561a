#include "DesignExporting/SVGWriter.hpp"

#include "DesignExporting/ColorParsing.hpp"
#include "DesignExporting/SVGEscaping.hpp"
#include "DesignExporting/WorkspaceFiles.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "Platform/Base64.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

namespace {

// Inter first, the font the PNG export draws with, so that a viewer that has it shows the same text; the
// platform names follow. Written as it is: the value is fixed and holds nothing to escape.
constexpr std::string_view fontStack =
    "Inter, -apple-system, BlinkMacSystemFont, 'SF Pro Display', sans-serif";

// The document is written straight into the bytes the export returns, so the finished text is not copied.
using SVGBytes = std::vector<std::uint8_t>;

void append(SVGBytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// SVG forbids negative widths, heights, radii and stroke widths, which a file may still hold; they are
// written as 0, which SVG allows and which draws nothing of that length.
double svgLength(double value) {
    return value > 0 ? value : 0.0;
}

// The colour text as stored when it reads as the PNG export and the canvas read it; "none" when it does not,
// which they leave transparent and a viewer would otherwise paint black.
std::string_view svgColorText(const ColorValue& color) {
    return parseColor(color.rawValue()) ? std::string_view(color.rawValue()) : std::string_view("none");
}

void appendPaint(SVGBytes& out, std::string_view key, const std::optional<Paint>& paint) {
    append(out, " ");
    append(out, key);
    append(out, "=\"");
    std::optional<ColorValue> color = paint ? paint->solidColor() : std::nullopt;
    if (color) {
        appendSVGEscaped(out, svgColorText(*color));
    } else {
        append(out, "none");
    }
    append(out, "\"");
}

// The paint attributes fill, stroke, stroke-width and opacity, each with its leading space. Gradients and
// absent paints are written "none"; effects are not written.
void appendPaintAttributes(SVGBytes& out, const RenderStyle& style) {
    appendPaint(out, "fill", style.fill);
    appendPaint(out, "stroke", style.stroke);
    append(out, " stroke-width=\"");
    append(out, svgNumberText(svgLength(style.strokeWidth)));
    append(out, "\" opacity=\"");
    append(out, svgNumberText(style.opacity));
    append(out, "\"");
}

// Writes one element line at the end of the output: `<name` and ` key="value"` pairs in the order they are
// added, then the end of the element.
class ElementLine {
  public:
    ElementLine(SVGBytes& out, std::string_view name) : out_(out) {
        append(out_, "<");
        append(out_, name);
    }

    ElementLine& text(std::string_view key, std::string_view value) {
        open(key);
        appendSVGEscaped(out_, value);
        append(out_, "\"");
        return *this;
    }
    ElementLine& number(std::string_view key, double value) { return verbatim(key, svgNumberText(value)); }
    ElementLine& length(std::string_view key, double value) { return number(key, svgLength(value)); }
    // A value that needs no escaping: numbers and fixed texts.
    ElementLine& verbatim(std::string_view key, std::string_view value) {
        open(key);
        append(out_, value);
        append(out_, "\"");
        return *this;
    }
    ElementLine& paint(const RenderStyle& style) {
        appendPaintAttributes(out_, style);
        return *this;
    }

    void close() { append(out_, "/>"); }
    void closeWithContent(std::string_view content, std::string_view name) {
        append(out_, ">");
        appendSVGEscaped(out_, content);
        append(out_, "</");
        append(out_, name);
        append(out_, ">");
    }

  private:
    void open(std::string_view key) {
        append(out_, " ");
        append(out_, key);
        append(out_, "=\"");
    }

    SVGBytes& out_;
};

void appendRect(SVGBytes& out, const RenderRect& rect) {
    const Rect& frame = rect.frame;
    ElementLine(out, "rect")
        .text("id", rect.nodeId.rawValue())
        .number("x", frame.x)
        .number("y", frame.y)
        .length("width", frame.width)
        .length("height", frame.height)
        .length("rx", rect.style.cornerRadius)
        .paint(rect.style)
        .close();
}

void appendEllipse(SVGBytes& out, const RenderEllipse& ellipse) {
    const Rect& frame = ellipse.frame;
    ElementLine(out, "ellipse")
        .text("id", ellipse.nodeId.rawValue())
        .number("cx", frame.x + frame.width * 0.5)
        .number("cy", frame.y + frame.height * 0.5)
        .length("rx", frame.width * 0.5)
        .length("ry", frame.height * 0.5)
        .paint(ellipse.style)
        .close();
}

// SVG knows the weights 1 to 1000 only; a file may hold any integer.
std::int64_t svgFontWeight(std::optional<std::int64_t> weight) {
    return std::clamp<std::int64_t>(weight.value_or(400), 1, 1000);
}

// One line with its baseline one font size below the frame's top; not wrapped and not clipped.
void appendText(SVGBytes& out, const RenderText& text) {
    ElementLine line(out, "text");
    line.text("id", text.nodeId.rawValue())
        .number("x", text.frame.x)
        .number("y", text.frame.y + text.fontSize)
        .text("fill", svgColorText(text.color))
        .verbatim("font-family", fontStack);
    // SVG forbids a negative font size, and a size of 0 draws nothing; the viewer's own size stands instead.
    if (text.fontSize > 0) {
        line.number("font-size", text.fontSize);
    }
    line.verbatim("font-weight", integerText(svgFontWeight(text.fontWeight)))
        .number("opacity", text.opacity)
        .closeWithContent(text.text, "text");
}

std::string_view preserveAspectRatio(ImageContentMode mode) {
    switch (mode) {
    case ImageContentMode::fit:
        break;
    case ImageContentMode::fill:
        return "xMidYMid slice";
    case ImageContentMode::stretch:
        return "none";
    }
    return "xMidYMid meet";
}

// A local file as a data URL when embedding is asked for and the file can be read; its stored path
// otherwise.
std::string localImageReference(const ImageAsset& asset, const std::string& storedPath,
                                ExportWorkspace& workspace, bool embedImages) {
    if (!embedImages) {
        return storedPath;
    }
    const std::optional<std::filesystem::path>& workspaceRoot = workspace.rootPath();
    if (!workspaceRoot) {
        return storedPath;
    }
    std::optional<WorkspaceFile> file = readWorkspaceFile(*workspaceRoot, storedPath);
    if (!file) {
        return storedPath;
    }
    std::string reference = "data:";
    reference += asset.mimeType ? std::string_view(asset.mimeType->raw()) : mimeType(file->path);
    reference += ";base64,";
    reference += base64Encode(file->bytes);
    return reference;
}

// The href of an image; none when the image is not written at all.
std::optional<std::string> imageReference(const ImageAsset& asset, ExportWorkspace& workspace,
                                          bool embedImages) {
    const AssetSource::Value& source = asset.source.value();
    if (const auto* reference = std::get_if<AssetSource::ReferencedAsset>(&source)) {
        return reference->reference.raw();
    }
    if (const auto* remote = std::get_if<AssetSource::RemoteURL>(&source)) {
        return remote->url.raw();
    }
    if (const auto* local = std::get_if<AssetSource::LocalPath>(&source)) {
        return localImageReference(asset, local->path.raw(), workspace, embedImages);
    }
    return std::nullopt; // embedded data has no place in the SVG
}

// Writes nothing and gives false when the image is not written at all.
bool appendImage(SVGBytes& out, const RenderImage& image, const DesignDocument& document,
                 ExportWorkspace& workspace, bool embedImages) {
    const ImageAsset* asset = document.assets.find(image.assetId);
    if (asset == nullptr) {
        return false;
    }
    std::optional<std::string> href = imageReference(*asset, workspace, embedImages);
    if (!href) {
        return false;
    }
    ElementLine(out, "image")
        .text("id", image.nodeId.rawValue())
        .text("href", *href)
        .number("x", image.frame.x)
        .number("y", image.frame.y)
        .length("width", image.frame.width)
        .length("height", image.frame.height)
        .number("opacity", image.opacity)
        .verbatim("preserveAspectRatio", preserveAspectRatio(image.contentMode))
        .close();
    return true;
}

void appendBackground(SVGBytes& out, const ColorValue& color, Size bounds) {
    ElementLine(out, "rect")
        .verbatim("x", "0")
        .verbatim("y", "0")
        .number("width", bounds.width)
        .number("height", bounds.height)
        .text("fill", svgColorText(color))
        .close();
}

// The element of a command at the end of the output; false, with nothing written, when it writes nothing.
bool appendElement(SVGBytes& out, const RenderCommand& command, const DesignDocument& document,
                   ExportWorkspace& workspace, bool embedImages) {
    if (const auto* rect = std::get_if<RenderRect>(&command)) {
        appendRect(out, *rect);
    } else if (const auto* ellipse = std::get_if<RenderEllipse>(&command)) {
        appendEllipse(out, *ellipse);
    } else if (const auto* text = std::get_if<RenderText>(&command)) {
        appendText(out, *text);
    } else {
        return appendImage(out, std::get<RenderImage>(command), document, workspace, embedImages);
    }
    return true;
}

constexpr std::string_view lineStart = "\n  ";
// Enough for most element lines with their line start, so a large document is written without regrowing.
constexpr std::size_t typicalLineBytes = 192;
// The background line and the end of the document.
constexpr std::size_t closingBytes = 256;

} // namespace

std::string_view mimeType(const std::filesystem::path& file) {
    const std::string extension = lowercasedExtension(file);
    if (extension == "jpg" || extension == "jpeg") {
        return "image/jpeg";
    }
    if (extension == "svg") {
        return "image/svg+xml";
    }
    if (extension == "webp") {
        return "image/webp";
    }
    return "image/png";
}

std::optional<std::string> svgElement(const RenderCommand& command, const DesignDocument& document,
                                      ExportWorkspace workspace, bool embedImages) {
    SVGBytes line;
    if (!appendElement(line, command, document, workspace, embedImages)) {
        return std::nullopt;
    }
    return std::string(line.begin(), line.end());
}

std::vector<std::uint8_t> ZentikExporter::svg(const std::vector<RenderCommand>& commands, Size bounds,
                                              const ZentikExportOptions& options,
                                              const DesignDocument& document,
                                              ExportWorkspace workspace) const {
    const std::string width = svgNumberText(bounds.width);
    const std::string height = svgNumberText(bounds.height);
    const std::string openingTag = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width +
                                   "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                                   "\">";
    SVGBytes out;
    out.reserve(openingTag.size() + commands.size() * typicalLineBytes + closingBytes);
    append(out, openingTag);
    // Element lines are separated by single line breaks and framed by one before and one after, so no
    // elements leave an empty line.
    bool wroteLine = false;
    if (const ColorValue* color = options.background.fillColor()) {
        append(out, lineStart);
        appendBackground(out, *color, bounds);
        wroteLine = true;
    }
    for (const RenderCommand& command : commands) {
        const std::size_t lineOffset = out.size();
        append(out, lineStart);
        if (appendElement(out, command, document, workspace, options.embedImages)) {
            wroteLine = true;
        } else {
            out.resize(lineOffset); // nothing written: the line break goes too
        }
    }
    if (!wroteLine) {
        append(out, "\n");
    }
    append(out, "\n</svg>");
    return out;
}

} // namespace zentik
