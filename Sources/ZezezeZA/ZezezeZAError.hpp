#pragma once

#include "Platform/Error.hpp"

#include <string>
#include <variant>

namespace zentik {

// The one error of the markup module: the parser's message, or a normaliser case. Two errors are equal when
// case and payload are equal; what() is the fixed English text with the payload inserted.
class ZezezeZAError : public Error {
  public:
    struct Parse {
        std::string message;
        friend bool operator==(const Parse&, const Parse&) = default;
    };
    struct UnsupportedTag {
        std::string tag;
        friend bool operator==(const UnsupportedTag&, const UnsupportedTag&) = default;
    };
    struct InvalidRoot {
        std::string tag;
        friend bool operator==(const InvalidRoot&, const InvalidRoot&) = default;
    };
    struct MissingRequiredAttribute {
        std::string tag;
        std::string attribute;
        friend bool operator==(const MissingRequiredAttribute&, const MissingRequiredAttribute&) = default;
    };
    struct InvalidAttribute {
        std::string tag;
        std::string attribute;
        std::string value;
        std::string reason;
        friend bool operator==(const InvalidAttribute&, const InvalidAttribute&) = default;
    };
    struct InvalidTextNode {
        std::string name;
        friend bool operator==(const InvalidTextNode&, const InvalidTextNode&) = default;
    };
    struct DuplicateID {
        std::string id;
        friend bool operator==(const DuplicateID&, const DuplicateID&) = default;
    };
    // The cases in order; Case numbers the alternatives of Payload.
    using Payload = std::variant<Parse, UnsupportedTag, InvalidRoot, MissingRequiredAttribute,
                                 InvalidAttribute, InvalidTextNode, DuplicateID>;
    enum class Case {
        parse,
        unsupportedTag,
        invalidRoot,
        missingRequiredAttribute,
        invalidAttribute,
        invalidTextNode,
        duplicateID,
    };

    static ZezezeZAError parse(std::string message);
    static ZezezeZAError unsupportedTag(std::string tag);
    static ZezezeZAError invalidRoot(std::string tag);
    static ZezezeZAError missingRequiredAttribute(std::string tag, std::string attribute);
    static ZezezeZAError invalidAttribute(std::string tag, std::string attribute, std::string value,
                                          std::string reason);
    static ZezezeZAError invalidTextNode(std::string name);
    static ZezezeZAError duplicateID(std::string id);

    Case errorCase() const noexcept { return static_cast<Case>(payload_.index()); }
    const Payload& payload() const noexcept { return payload_; }

    friend bool operator==(const ZezezeZAError& lhs, const ZezezeZAError& rhs) {
        return lhs.payload_ == rhs.payload_;
    }

  private:
    explicit ZezezeZAError(Payload payload);

    Payload payload_;
};

} // namespace zentik
