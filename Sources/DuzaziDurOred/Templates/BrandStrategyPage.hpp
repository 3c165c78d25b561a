#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The text of one card on a brand strategy page: its label and the entries shown on its body line.
struct BrandTextSection {
    std::string title;
    std::vector<std::string> body;

    friend bool operator==(const BrandTextSection&, const BrandTextSection&) = default;
};

// Between the entries of a card's body line.
inline constexpr std::string_view brandBodySeparator = "  |  ";

// The page every generated brand document is made of: page `id` at (x, 0) with the given size and
// background, its white root frame `<id>-root` filling it, the title `<id>-title`, the subtitle
// `<id>-subtitle` and, per section n (from 1), the bordered card `<id>-section-<n>` with `-title` and `-body`
// texts. Cards stack 168 apart from y 240 whatever the page's height. Callers place further content in the
// root. Never throws: the first node the document refuses (an id already taken) ends the page, and what was
// added before it stays.
void addStrategyPage(DesignDocument& document, std::string_view id, const std::string& name, double x,
                     double width, double height, const Paint& background, const std::string& title,
                     const std::string& subtitle, const std::vector<BrandTextSection>& sections);

} // namespace zentik
