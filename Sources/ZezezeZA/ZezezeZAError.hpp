#pragma once

#include "Platform/Error.hpp"

#include <string>
#include <utility>

namespace zentik {

enum class ZezezeZAErrorCase {
    parse,
    unsupportedTag,
    invalidRoot,
    missingRequiredAttribute,
    invalidAttribute,
    invalidTextNode,
    duplicateID,
};

// The texts a markup error names; a case leaves the ones it does not name empty.
struct ZezezeZAErrorPayload {
    std::string subject; // the parser's message, the tag, the text node's name or the duplicated id
    std::string attribute{};
    std::string value{};
    std::string reason{};

    friend bool operator==(const ZezezeZAErrorPayload&, const ZezezeZAErrorPayload&) = default;
};

// The one error of the markup module: the parser's message, or a normaliser case. what() is the fixed English
// text with the payload inserted.
class ZezezeZAError : public CaseError<ZezezeZAErrorCase, ZezezeZAErrorPayload> {
  public:
    static ZezezeZAError parse(std::string message) { return {Case::parse, {std::move(message)}}; }
    static ZezezeZAError unsupportedTag(std::string tag) { return {Case::unsupportedTag, {std::move(tag)}}; }
    static ZezezeZAError invalidRoot(std::string tag) { return {Case::invalidRoot, {std::move(tag)}}; }
    static ZezezeZAError missingRequiredAttribute(std::string tag, std::string attribute) {
        return {Case::missingRequiredAttribute, {std::move(tag), std::move(attribute)}};
    }
    static ZezezeZAError invalidAttribute(std::string tag, std::string attribute, std::string value,
                                          std::string reason) {
        return {Case::invalidAttribute,
                {std::move(tag), std::move(attribute), std::move(value), std::move(reason)}};
    }
    static ZezezeZAError invalidTextNode(std::string name) {
        return {Case::invalidTextNode, {std::move(name)}};
    }
    static ZezezeZAError duplicateID(std::string id) { return {Case::duplicateID, {std::move(id)}}; }

  private:
    ZezezeZAError(Case errorCase, Payload payload);
};

} // namespace zentik
