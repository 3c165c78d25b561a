/*
 * Builds the document from a table: guidelinesPages turns the brand name into page records, and
 * guidelinesDocument hands each record to addStrategyPage with the shared size, background and
 * subtitle. The order of the table is the order of the pages from left to right. All pages land in
 * one document, so their ids must differ from each other.
 */
#include "DuzaziDurOred/Templates/GuidelinesDocument.hpp"

#include "DuzaziDurOred/Templates/BrandStrategyPage.hpp"
#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"

#include <cstddef>
#include <vector>

namespace zentik {

namespace {

constexpr double guidelinesPageWidth = 1440;
constexpr double guidelinesPageHeight = 1024;
// Measured from left edge to left edge, so it has to grow with guidelinesPageWidth or neighbouring
// pages would overlap.
constexpr double guidelinesPagePitch = 1520; // pages stand 80 apart
constexpr const char* guidelinesPageBackground = "#F8FAFC";

// The id and name point to string literals and need no owner; the sections own their text, because
// one of them is composed with the brand name.
struct GuidelinesPage {
    const char* id;
    const char* name; // also the page's title
    std::vector<BrandTextSection> sections;
};

std::vector<GuidelinesPage> guidelinesPages(const std::string& brand) {
    return {
        {"brand-guidelines",
         "Brand Guidelines",
         {{"Purpose", {"A compact identity system for presenting and iterating " + brand + "."}}}},
        {"logo-mark",
         "Logo And Mark",
         {{"Primary mark", {"Use the selected route as the editable source. Keep a mono fallback."}}}},
        {"clear-space",
         "Clear Space And Minimum Size",
         {{"Clear space", {"Use at least one core-shape unit around the mark."}},
          {"Minimum size", {"Do not use below 16 px without simplification."}}}},
        {"color-system",
         "Color Palette",
         {{"Palette", {"Primary accent, dark ink, neutral surface, and accessible contrast pairings."}}}},
        {"applications",
         "Example Applications",
         {{"Examples", {"App tile", "Landing hero", "Social avatar", "Small nav icon"}}}},
        {"incorrect-usage",
         "Incorrect Usage",
         {{"Avoid",
           {"Changing proportions", "Adding arbitrary effects", "Using unapproved backgrounds",
            "Replacing the concept with decoration"}}}},
    };
}

} // namespace

DesignDocument guidelinesDocument(const std::string& brandName, std::string_view /*slug*/) {
    DesignDocument document = DesignDocument::empty(std::string(generatedDocumentSchemaVersion));
    const std::string subtitle = "Mini brand book page for " + brandName + ".";
    const std::vector<GuidelinesPage> pages = guidelinesPages(brandName);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const GuidelinesPage& page = pages[k];
        // Page k starts at 1520 k: the first at 0, the third at 3040 and the sixth at 7600, where
        // it ends at 9040.
        addStrategyPage(document, page.id, page.name, guidelinesPagePitch * static_cast<double>(k),
                        guidelinesPageWidth, guidelinesPageHeight, guidelinesPageBackground, page.name,
                        subtitle, page.sections);
    }
    return document;
}

} // namespace zentik
