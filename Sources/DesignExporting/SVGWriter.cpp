#include "DesignExporting/SVGWriter.hpp"

#include "DesignExporting/SVGEscaping.hpp"
#include "DesignExporting/WorkspaceFiles.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "Platform/Base64.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Paths.hpp"

#include <utility>
#include <variant>
#include <vector>

namespace zentik {

namespace {

// Written as it is: the value is fixed and holds nothing to escape.
constexpr std::string_view fontStack = "-apple-system, BlinkMacSystemFont, 'SF Pro Display', sans-serif";

// Builds one element line: `<name` and ` key="value"` pairs in the order they are added.
class ElementLine {
  public:
    explicit ElementLine(std::string_view name) {
        line_ += '<';
        line_ += name;
    }

    ElementLine& text(std::string_view key, std::string_view value) {
        open(key);
        appendSVGEscaped(line_, value);
        line_ += '"';
        return *this;
    }
    ElementLine& number(std::string_view key, double value) { return verbatim(key, svgNumberText(value)); }
    // A value that needs no escaping: numbers and fixed texts.
    ElementLine& verbatim(std::string_view key, std::string_view value) {
        open(key);
        line_ += value;
        line_ += '"';
        return *this;
    }
    // Attribute text that is already complete, such as the paint attributes.
    ElementLine& attributes(std::string_view text) {
        line_ += text;
        return *this;
    }

    std::string closed() {
        line_ += "/>";
        return std::move(line_);
    }
    std::string withContent(std::string_view content, std::string_view name) {
        line_ += '>';
        appendSVGEscaped(line_, content);
        line_ += "</";
        line_ += name;
        line_ += '>';
        return std::move(line_);
    }

  private:
    void open(std::string_view key) {
        line_ += ' ';
        line_ += key;
        line_ += "=\"";
    }

    std::string line_;
};

void appendPaint(std::string& out, std::string_view key, const std::optional<Paint>& paint) {
    out += ' ';
    out += key;
    out += "=\"";
    std::optional<ColorValue> color = paint ? paint->solidColor() : std::nullopt;
    if (color) {
        appendSVGEscaped(out, color->rawValue());
    } else {
        out += "none";
    }
    out += '"';
}

std::string rectElement(const RenderRect& rect) {
    const Rect& frame = rect.frame;
    return ElementLine("rect")
        .text("id", rect.nodeId.rawValue())
        .number("x", frame.x)
        .number("y", frame.y)
        .number("width", frame.width)
        .number("height", frame.height)
        .number("rx", rect.style.cornerRadius)
        .attributes(svgStyle(rect.style))
        .closed();
}

std::string ellipseElement(const RenderEllipse& ellipse) {
    const Rect& frame = ellipse.frame;
    return ElementLine("ellipse")
        .text("id", ellipse.nodeId.rawValue())
        .number("cx", frame.x + frame.width * 0.5)
        .number("cy", frame.y + frame.height * 0.5)
        .number("rx", frame.width * 0.5)
        .number("ry", frame.height * 0.5)
        .attributes(svgStyle(ellipse.style))
        .closed();
}

// One line with its baseline one font size below the frame's top; not wrapped and not clipped.
std::string textElement(const RenderText& text) {
    return ElementLine("text")
        .text("id", text.nodeId.rawValue())
        .number("x", text.frame.x)
        .number("y", text.frame.y + text.fontSize)
        .text("fill", text.color.rawValue())
        .verbatim("font-family", fontStack)
        .number("font-size", text.fontSize)
        .verbatim("font-weight", integerText(text.fontWeight.value_or(400)))
        .number("opacity", text.opacity)
        .withContent(text.text, "text");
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
                                const std::optional<std::filesystem::path>& workspaceRoot, bool embedImages) {
    if (!embedImages || !workspaceRoot) {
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
std::optional<std::string> imageReference(const ImageAsset& asset,
                                          const std::optional<std::filesystem::path>& workspaceRoot,
                                          bool embedImages) {
    const AssetSource::Value& source = asset.source.value();
    if (const auto* reference = std::get_if<AssetSource::ReferencedAsset>(&source)) {
        return reference->reference.raw();
    }
    if (const auto* remote = std::get_if<AssetSource::RemoteURL>(&source)) {
        return remote->url.raw();
    }
    if (const auto* local = std::get_if<AssetSource::LocalPath>(&source)) {
        return localImageReference(asset, local->path.raw(), workspaceRoot, embedImages);
    }
    return std::nullopt; // embedded data has no place in the SVG
}

std::optional<std::string> imageElement(const RenderImage& image, const DesignDocument& document,
                                        const std::optional<std::filesystem::path>& workspaceRoot,
                                        bool embedImages) {
    const ImageAsset* asset = document.assets.find(image.assetId);
    if (asset == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> href = imageReference(*asset, workspaceRoot, embedImages);
    if (!href) {
        return std::nullopt;
    }
    return ElementLine("image")
        .text("id", image.nodeId.rawValue())
        .text("href", *href)
        .number("x", image.frame.x)
        .number("y", image.frame.y)
        .number("width", image.frame.width)
        .number("height", image.frame.height)
        .number("opacity", image.opacity)
        .verbatim("preserveAspectRatio", preserveAspectRatio(image.contentMode))
        .closed();
}

std::string backgroundElement(const ColorValue& color, Size bounds) {
    return ElementLine("rect")
        .verbatim("x", "0")
        .verbatim("y", "0")
        .number("width", bounds.width)
        .number("height", bounds.height)
        .text("fill", color.rawValue())
        .closed();
}

void appendLine(std::string& out, const std::string& element) {
    out += "\n  ";
    out += element;
}

} // namespace

std::string svgStyle(const RenderStyle& style) {
    std::string out;
    appendPaint(out, "fill", style.fill);
    appendPaint(out, "stroke", style.stroke);
    out += " stroke-width=\"" + svgNumberText(style.strokeWidth) + "\"";
    out += " opacity=\"" + svgNumberText(style.opacity) + "\"";
    return out;
}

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
                                      const std::optional<std::filesystem::path>& workspaceRoot,
                                      bool embedImages) {
    if (const auto* rect = std::get_if<RenderRect>(&command)) {
        return rectElement(*rect);
    }
    if (const auto* ellipse = std::get_if<RenderEllipse>(&command)) {
        return ellipseElement(*ellipse);
    }
    if (const auto* text = std::get_if<RenderText>(&command)) {
        return textElement(*text);
    }
    return imageElement(std::get<RenderImage>(command), document, workspaceRoot, embedImages);
}

std::string ZentikExporter::svg(const std::vector<RenderCommand>& commands, Size bounds,
                                const ZentikExportOptions& options, const DesignDocument& document,
                                const std::optional<std::filesystem::path>& workspaceRoot) const {
    const std::string width = svgNumberText(bounds.width);
    const std::string height = svgNumberText(bounds.height);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                      "\" viewBox=\"0 0 " + width + " " + height + "\">";
    // Element lines are separated by single line breaks and framed by one before and one after, so no
    // elements leave an empty line.
    bool wroteLine = false;
    if (const ColorValue* color = options.background.fillColor()) {
        appendLine(out, backgroundElement(*color, bounds));
        wroteLine = true;
    }
    for (const RenderCommand& command : commands) {
        if (std::optional<std::string> element =
                svgElement(command, document, workspaceRoot, options.embedImages)) {
            appendLine(out, *element);
            wroteLine = true;
        }
    }
    if (!wroteLine) {
        out += '\n';
    }
    out += "\n</svg>";
    return out;
}

} // namespace zentik
