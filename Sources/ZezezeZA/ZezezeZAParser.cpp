#include "ZezezeZA/ZezezeZAParser.hpp"

#include "Platform/Text.hpp"
#include "ZezezeZA/ZezezeZAScanner.hpp"

#include <utility>
#include <vector>

namespace zentik {

namespace {

struct StartTag {
    ZezezeZAElement element;
    bool selfClosing = false;
};

// "<", the tag name and the attributes, up to and including "/>" or ">".
StartTag parseStartTag(ZezezeZAScanner& scanner) {
    scanner.consume("<");
    if (scanner.continuesWith("/")) {
        scanner.failAtPosition("Unexpected closing tag");
    }
    StartTag start;
    start.element.tag = scanner.parseName("tag");
    while (true) {
        scanner.skipWhitespace();
        if (scanner.consumeIf("/>")) {
            start.selfClosing = true;
            return start;
        }
        if (scanner.consumeIf(">")) {
            return start;
        }
        std::string name = scanner.parseName("attribute");
        scanner.skipWhitespace();
        scanner.consume("=");
        scanner.skipWhitespace();
        std::string value = scanner.parseQuotedString();
        const bool inserted =
            start.element.attributes.try_emplace(CanonicalText(name), std::move(value)).second;
        if (!inserted) {
            scanner.fail("Duplicate attribute '" + name + "' on tag '" + start.element.tag + "'.");
        }
    }
}

// "</", the closing name, optional white space and ">". The name must be canonically equivalent to the tag.
void parseClosingTag(ZezezeZAScanner& scanner, const std::string& openingTag) {
    scanner.consume("</");
    const std::string closing = scanner.parseName("closing tag");
    scanner.skipWhitespace();
    scanner.consume(">");
    if (canonicalForm(closing) != canonicalForm(openingTag)) {
        scanner.fail("Closing tag '" + closing + "' does not match opening tag '" + openingTag + "'.");
    }
}

// One element with everything inside it. Open elements wait on an explicit stack rather than the call stack,
// so the nesting depth is bounded by memory alone.
ZezezeZAElement parseElement(ZezezeZAScanner& scanner) {
    StartTag root = parseStartTag(scanner);
    if (root.selfClosing) {
        return std::move(root.element);
    }
    std::vector<ZezezeZAElement> open;
    open.push_back(std::move(root.element));
    while (true) {
        if (scanner.atEnd()) {
            scanner.fail("Tag '" + open.back().tag + "' is missing closing tag.");
        }
        if (scanner.continuesWith("</")) {
            parseClosingTag(scanner, open.back().tag);
            ZezezeZAElement finished = std::move(open.back());
            open.pop_back();
            if (open.empty()) {
                return finished;
            }
            open.back().children.push_back(std::move(finished));
        } else if (scanner.continuesWith("<")) {
            StartTag child = parseStartTag(scanner);
            if (child.selfClosing) {
                open.back().children.push_back(std::move(child.element));
            } else {
                open.push_back(std::move(child.element));
            }
        } else {
            open.back().text += scanner.parseText();
        }
    }
}

} // namespace

ZezezeZADocument ZezezeZAParser::parse(std::string_view markup) const {
    ZezezeZAScanner scanner(markup);
    // Every text of the tree goes into a document, which could not be saved with bytes that are not UTF-8.
    if (!isValidUTF8(markup)) {
        scanner.fail("Input is not valid UTF-8.");
    }
    scanner.skipWhitespace();
    if (scanner.atEnd()) {
        scanner.fail("Input is empty.");
    }
    ZezezeZADocument document{parseElement(scanner)};
    scanner.skipWhitespace();
    if (!scanner.atEnd()) {
        scanner.fail("Unexpected content after root element.");
    }
    return document;
}

} // namespace zentik
