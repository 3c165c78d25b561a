#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string>
#include <string_view>

namespace zentik {

// The third document of a brand workspace: three 1024 x 1024 icon artboards (light, dark, mono), a page of
// small-size previews and two note pages, in one row. Only the Decision Notes subtitle shows the brand name;
// the slug does not show at all. Never throws.
DesignDocument appIconDocument(const std::string& brandName, std::string_view slug);

// Adds icon page `id` at (x, 0): a strategy page whose root is renamed for its variant and restyled whole,
// without title or subtitle, holding the groups Background, Core Mark, Supporting Shape and Color System
// (ids `<id>-<slug of the group name>`) and the mark's five primitives. `dark` and `mono` pick the colours;
// the brand name is not used. Never throws: the first node the document refuses ends the page, and what was
// added stays.
void addIconPage(DesignDocument& document, std::string_view id, const std::string& name, double x,
                 const std::string& brandName, const Paint& accent, bool dark, bool mono);

// Adds the page "small-size-tests" at (x, 0) with previews of the light mark at 128, 64, 32 and 16 px
// ("preview-<size>" frames). The brand name is not used. Never throws, and stops like addIconPage.
void addSmallSizePage(DesignDocument& document, const std::string& brandName, double x);

} // namespace zentik
