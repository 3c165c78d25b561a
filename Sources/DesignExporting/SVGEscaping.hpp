#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// Appends `text` as SVG attribute value or element content: "&", '"', "<" and ">" become &amp;, &quot;, &lt;
// and &gt;; apostrophes and line breaks stay. Characters that XML forbids even as references (U+0000 to
// U+0008, U+000B, U+000C, U+000E to U+001F, U+FFFE, U+FFFF) and bytes that are not valid UTF-8 become
// U+FFFD, so every export parses.
void appendSVGEscaped(std::string& out, std::string_view text);
// The same, at the end of bytes such as a document being written.
void appendSVGEscaped(std::vector<std::uint8_t>& out, std::string_view text);
std::string svgEscaped(std::string_view text);

} // namespace zentik
