/*
 * Offers two ways into the markup: the parser alone for the element tree, or parser and normaliser
 * in sequence for a design document.
 */
#include "ZezezeZA/ZezezeZA.hpp"

#include "ZezezeZA/ZezezeZANormalizer.hpp"
#include "ZezezeZA/ZezezeZAParser.hpp"

namespace zentik {

ZezezeZADocument ZezezeZA::parse(std::string_view markup) {
    return ZezezeZAParser().parse(markup);
}

DesignDocument ZezezeZA::document(std::string_view from) {
    return ZezezeZANormalizer().normalize(ZezezeZAParser().parse(from));
}

} // namespace zentik
