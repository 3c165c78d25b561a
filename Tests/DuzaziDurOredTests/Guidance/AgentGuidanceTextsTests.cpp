/*
 * Checks the wording and layout of the guidance texts that ZentikWorkspaceService builds for AI
 * agents. guidanceFiles() asks for one fixed project, and the tests look at the returned pairs of
 * path and body, often cut into lines by linesOf(). The position in that list matters throughout:
 * index 0 is AGENTS.md, 1 to 5 are the skill files, and the expectation tables are paired with the
 * list by index. Rewording a heading, a quoted command or a front matter line in a template
 * therefore needs the same change in these tables.
 */
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Texts made for a project whose name and document file name both contain a space.
constexpr const char* kProjectName = "My Deck";
// A space in the file name shows whether a command escapes, quotes or cuts the name; the tests
// expect it unchanged.
constexpr const char* kDocument = "My Deck.zentik";

// Builds the list anew on each call. The folder is just a prefix for the expected paths and has a
// space of its own, so a path that was escaped or split there would not compare equal.
std::vector<AgentGuidanceFile> guidanceFiles() {
    return ZentikWorkspaceService::agentGuidanceFiles(kProjectName, kDocument, "/work space/My Deck");
}

// Splits at line breaks and keeps what follows the last one, even when that is empty: "a\nb\n"
// gives "a", "b" and "", and an empty text gives one empty line. The result therefore has at least
// one entry, and a final line break shows up as an empty last entry.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // end is the break that closes the current line, and start moves just behind it, so the next
    // search cannot find the same break again.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // start may equal the size of the text here, for which substr returns an empty string instead
    // of throwing.
    lines.push_back(text.substr(start));
    return lines;
}

// The other tests pair their tables with this list by index, so they rest on the order fixed here.
TEST(AgentGuidanceTextsTest, SixFilesInTheirFixedPlaces) {
    const std::vector<AgentGuidanceFile> files = guidanceFiles();
    const std::vector<std::string> expected{
        "/work space/My Deck/AGENTS.md",
        "/work space/My Deck/.zentik/skills/zentik-design-protocol/SKILL.md",
        "/work space/My Deck/.zentik/skills/zentik-document-editing/SKILL.md",
        "/work space/My Deck/.zentik/skills/zentik-format-recipes/SKILL.md",
        "/work space/My Deck/.zentik/skills/zentik-brand-identity/SKILL.md",
        "/work space/My Deck/.zentik/skills/zentik-review-workflow/SKILL.md",
    };
    // This has to be an ASSERT: the loop and the checks after it index the list, and a shorter one
    // would be read past its end.
    ASSERT_EQ(files.size(), expected.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        // native() gives the stored path text, so characters are compared, not path elements. It
        // is a std::string on POSIX systems; on Windows it is a wide string and would not compare
        // with these literals.
        EXPECT_EQ(files[index].url.native(), expected[index]);
    }
    // The list must carry exactly what the separate template functions return, each given the
    // names it takes: both for AGENTS.md, the project name or the document name for four skills,
    // and none for the review skill.
    EXPECT_EQ(files[0].body, ZentikWorkspaceService::agentsTemplate(kProjectName, kDocument));
    EXPECT_EQ(files[1].body, ZentikWorkspaceService::designSkillTemplate(kProjectName));
    EXPECT_EQ(files[2].body, ZentikWorkspaceService::documentSkillTemplate(kDocument));
    EXPECT_EQ(files[3].body, ZentikWorkspaceService::formatRecipesSkillTemplate(kProjectName));
    EXPECT_EQ(files[4].body, ZentikWorkspaceService::brandIdentitySkillTemplate(kProjectName));
    EXPECT_EQ(files[5].body, ZentikWorkspaceService::reviewWorkflowSkillTemplate());
}

// Fixes the frame around each body from both ends of its line list. The shortest body that passes
// has seven lines: version, start marker, empty, one line of text, empty, end marker, and the
// empty entry after the final break.
TEST(AgentGuidanceTextsTest, EveryFileHasTheVersionCommentAndTheManagedBlock) {
    for (const AgentGuidanceFile& file : guidanceFiles()) {
        // Adds the path to failure messages, since the checks on single lines do not tell which
        // file they came from.
        SCOPED_TRACE(file.url.native());
        const std::vector<std::string> lines = linesOf(file.body);
        // Stops the test before the fixed indexes are read. With seven lines, size() - 4 is 3, the
        // same line that lines[3] names, so the subtraction cannot wrap below zero.
        ASSERT_GT(lines.size(), 6u);
        // The latest version is a literal here, in the guidanceVersion() check below and in the
        // update tests, so raising it means changing these places together.
        EXPECT_EQ(lines[0], "<!-- zentik-guidance-version: 12 -->");
        EXPECT_EQ(lines[1], "<!-- zentik-managed-start -->");
        EXPECT_EQ(lines[2], "");
        EXPECT_NE(lines[3], "");
        // One empty line before the end marker, the end marker, a final line break and nothing more.
        EXPECT_NE(lines[lines.size() - 4], "");
        EXPECT_EQ(lines[lines.size() - 3], "");
        EXPECT_EQ(lines[lines.size() - 2], "<!-- zentik-managed-end -->");
        EXPECT_EQ(lines.back(), "");
        // This holds because the names used here contain no braces; a name with "{{" in it would
        // stay in the text, as the last test shows.
        EXPECT_EQ(file.body.find("{{"), std::string::npos) << "a placeholder was left in";
        EXPECT_EQ(file.body.find('\r'), std::string::npos);
        // Reads the number back through the service's own parser, so the written form and the form
        // the parser understands cannot drift apart.
        EXPECT_EQ(ZentikWorkspaceService::guidanceVersion(file.body), 12);
    }
}

// The version comment, the start marker and an empty line come first, so the front matter starts
// at index 3 and not at the top of the file.
TEST(AgentGuidanceTextsTest, SkillFilesOpenWithTheirFrontMatterAndTitle) {
    struct Row {
        const char* name;
        const char* description;
        const char* title;
    };
    // Each description is one line in the file. Neighbouring literals without a comma are joined
    // by the compiler, so a row still has three values.
    const std::vector<Row> rows{
        {"zentik-design-protocol",
         "Improve Zentik visual designs with strong composition, hierarchy, typography, spacing, color, and "
         "responsive judgment.",
         "# Zentik Design Protocol"},
        {"zentik-document-editing",
         "Edit `.zentik` files safely while preserving Zentik document structure, ids, assets, comments, and "
         "layout intent.",
         "# Zentik Document Editing"},
        {"zentik-format-recipes",
         "Create Zentik decks, slides, prototypes, logos, icons, posters, dashboards, landing pages, and "
         "campaigns "
         "with correct document structure.",
         "# Zentik Format Recipes"},
        {"zentik-brand-identity",
         "Plan and create professional brand briefs, logo systems, app icons, visual identity routes, and "
         "mini "
         "brand books in Zentik.",
         "# Zentik Brand Identity"},
        {"zentik-review-workflow",
         "Use Zentik comments, pins, and review context as actionable design tasks for local AI agents.",
         "# Zentik Review Workflow"},
    };
    const std::vector<AgentGuidanceFile> files = guidanceFiles();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        // AGENTS.md has no row and is skipped: row 0 belongs to files[1] and row 4 to files[5].
        const AgentGuidanceFile& file = files[index + 1];
        SCOPED_TRACE(row.name);
        // The folder that holds SKILL.md and the name in the front matter must be the same.
        EXPECT_EQ(file.url.parent_path().filename().native(), row.name);
        const std::vector<std::string> lines = linesOf(file.body);
        // Keeps the reads below in range, the highest of which is lines[8].
        ASSERT_GT(lines.size(), 9u);
        EXPECT_EQ(lines[3], "---");
        EXPECT_EQ(lines[4], std::string("name: ") + row.name);
        EXPECT_EQ(lines[5], std::string("description: ") + row.description);
        // The closing dashes are expected right after the description, so a further front matter
        // entry would fail here.
        EXPECT_EQ(lines[6], "---");
        EXPECT_EQ(lines[7], "");
        EXPECT_EQ(lines[8], row.title);
    }
}

// Each file's headings, in order, and the sentences whose wording is fixed.
TEST(AgentGuidanceTextsTest, HeadingsAndFixedSentences) {
    struct Row {
        std::vector<std::string> lines; // whole lines, in this order
    };
    // One row per file, in list order. The lines must match whole and in this order, but others
    // may stand between them, so a section can gain text without a change here, while a renamed or
    // moved heading fails.
    const std::vector<Row> rows{
        {{"# Agents Guide For My Deck", "This is a Zentik design workspace. Work inside this folder only.",
          "## Primary Files", "## How To Work", "## Safety"}},
        {{"Use this skill when editing the visual design for `My Deck`.", "## Principles",
          "## Format Checklist", "## Before Finishing"}},
        {{"Use this skill before editing `My Deck.zentik` or any `.zentik` file.", "## Rules",
          "## Validation"}},
        {{"Use this skill when the user asks for a specific output format in `My Deck` or any `.zentik` "
          "document.",
          "## Slides And Decks", "## Prototypes", "## Logos And Icons",
          "## Posters, Campaigns, Landing Pages, Dashboards", "## Final Check"}},
        {{"## First Classify Intent", "## Discovery Before Design (MANDATORY GATE)",
          "## Concept Routes (Use the Seeded Ones)", "## Logo And App Icon Rules", "## Zentik Structure",
          "## Export And Review"}},
        {{"Use this skill when the document contains comments, pins, review notes, or freeform annotations.",
          "## Workflow"}},
    };
    const std::vector<AgentGuidanceFile> files = guidanceFiles();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(files[index].url.native());
        const std::vector<std::string> lines = linesOf(files[index].body);
        std::size_t searchFrom = 0;
        for (const std::string& expected : rows[index].lines) {
            // The search only goes forward, so a heading that stands before the previous match
            // counts as missing. found ends at lines.size() when nothing matches.
            std::size_t found = searchFrom;
            while (found < lines.size() && lines[found] != expected) {
                ++found;
            }
            EXPECT_LT(found, lines.size()) << "missing or out of order: " << expected;
            // After a hit the search continues behind the matched line. After a miss it stays
            // where it was, so one missing heading gives one failure and the headings after it can
            // still be found.
            searchFrom = found < lines.size() ? found + 1 : searchFrom;
        }
    }
    // The brand file's opening paragraph and sentence.
    const std::vector<std::string> brand = linesOf(files[4].body);
    // The title is at index 8, as the front matter test fixes, so 9 is the empty line below it, 10
    // the opening paragraph and 12 the sentence that follows.
    EXPECT_EQ(brand[9], "");
    EXPECT_TRUE(brand[10].starts_with("Brand Expert Mode means")) << brand[10];
    EXPECT_TRUE(brand[12].starts_with("Use this skill for `My Deck`")) << brand[12];
}

// Every command, option, file name, operation name and status name the texts must quote exactly.
TEST(AgentGuidanceTextsTest, QuotedCommandsAndNames) {
    // One row per file, in list order; an entry may occur anywhere in that file's body and more
    // than once. Backticks inside an entry are part of the match, so they fix where a quoted
    // command starts and ends, while an entry without them, such as 4-8, would also be found
    // inside a longer text. Neighbouring literals without a comma form one entry, so a command
    // split over several source lines is still searched for as a whole.
    const std::vector<std::vector<std::string>> rows{
        // AGENTS.md
        {"`My Deck.zentik`",
         "`.zentik/skills/`",
         "`.zentik/skills/zentik-design-protocol/SKILL.md`",
         "`.zentik/skills/zentik-document-editing/SKILL.md`",
         "`.zentik/skills/zentik-format-recipes/SKILL.md`",
         "`.zentik/skills/zentik-brand-identity/SKILL.md`",
         "`.zentik/skills/zentik-review-workflow/SKILL.md`",
         "`document.pages`",
         "`./.zentik/tools/zentik`",
         "`./.zentik/tools/zentik --version`",
         "`./.zentik/tools/zentik comments list --document <open-file>.zentik --json`",
         "`addCommentReply`",
         "`addressed`",
         "`resolved`",
         "`./.zentik/tools/zentik assets list --document <open-file>.zentik --json`",
         "`./.zentik/tools/zentik export`",
         "`Brand Brief`",
         "public open-source icon sets",
         "`ZENTIK_CLI`",
         "`jq`",
         "`node`",
         "Python",
         "`cp`",
         "`.zentik/patches/zentik.patch.json`",
         "`updateText`",
         "`updateStyle`",
         "`updateLayout`",
         "`createElement`",
         "`createSlidePage`",
         "`moveAfter`",
         "`reparentNode`",
         "`deleteNode`",
         "ZezezeZA",
         "`./.zentik/tools/zentik validate --all .`",
         "`node .zentik/tools/zentik-lint.mjs --all`",
         "`./.zentik/tools/zentik patch validate --document <open-file>.zentik --patch "
         ".zentik/patches/zentik.patch.json`",
         "`./.zentik/tools/zentik patch apply --document <open-file>.zentik --patch "
         ".zentik/patches/zentik.patch.json --message \"<clear checkpoint message>\"`",
         "`--message`",
         "`./.zentik/tools/zentik patch apply --message`",
         "`./.zentik/tools/zentik recover <workspace-or-file>`",
         "\"#F7F3EA\"",
         "\"#F7F3EAFF\"",
         "`./.zentik/tools/zentik export --document My Deck.zentik --page \"Zentik App Icon\" --format png "
         "--width "
         "1024 --out exports/zentik-icon.png`",
         "`./.zentik/tools/zentik export --document My Deck.zentik --node zentik-app-icon-root --format svg "
         "--out "
         "exports/zentik-icon.svg`",
         "`./.zentik/tools/zentik brand create --name \"Exact Brand Name\" --dir ~/Documents`",
         "`./.zentik/tools/zentik brand preview --document <the-app-icon-or-exploration>.zentik --page \"App "
         "Icon\" --out exports --json`",
         "report.json",
         "`git reset --hard`",
         "`zentik recover`"},
        // zentik-design-protocol
        {"`row`/`column`", "`inFlow`", "`gap`", "`padding`", "`Background`", "`Glass Surface`", "`Tool Rail`",
         "`Selection Handles`", "`Glyph`", "`Highlights`", "`Accent Layers`", "8-10", "128, 64, 32 and 16 px",
         "public open-source icon sets"},
        // zentik-document-editing
        {"`./.zentik/tools/zentik patch apply --message`",
         "`./.zentik/tools/zentik --version`",
         "`./.zentik/tools/zentik comments list --document My Deck.zentik --json`",
         "`./.zentik/tools/zentik assets list --document My Deck.zentik --json`",
         "`./.zentik/tools/zentik export --document My Deck.zentik --format png|svg --out <path> --page "
         "<page-id-or-name>`",
         "`--node <node-id-or-name>`",
         "`ZENTIK_CLI`",
         "`jq`",
         "`node`",
         "Python",
         "`cp`",
         "`.zentik/patches/zentik.patch.json`",
         "`updateLayout`",
         "`x`",
         "`y`",
         "`width`",
         "`height`",
         "`positioning`",
         "`direction`",
         "`gap`",
         "`padding`",
         "`alignItems`",
         "`justifyContent`",
         "`constraints`",
         "`\"x\": null`",
         "`\"y\": null`",
         "`positioning: \"inFlow\"`",
         "`document.pages`",
         "`addCommentReply`",
         "`setCommentStatus`",
         "`updateCommentBody`",
         "ZezezeZA",
         "`./.zentik/tools/zentik validate <file>.zentik`",
         "`jq empty`",
         "`./.zentik/tools/zentik validate --all .`",
         "`schemaVersion`",
         "`metadata`",
         "`document.nodesById`",
         "\"#111827\"",
         "\"#111827FF\"",
         "`{ \"op\": \"updateLayout\", \"targetId\": \"title\", \"layout\": { \"x\": 96, \"y\": 72, "
         "\"width\": { "
         "\"kind\": \"fixed\", \"value\": 720 }, \"height\": { \"kind\": \"hug\" }, \"positioning\": "
         "\"absolute\" } "
         "}`",
         "`./.zentik/tools/zentik patch validate --document My Deck.zentik --patch "
         ".zentik/patches/zentik.patch.json`",
         "`./.zentik/tools/zentik patch apply --document My Deck.zentik --patch "
         ".zentik/patches/zentik.patch.json "
         "--message \"zentik: <specific change summary>\"`",
         "`--message`",
         "`node .zentik/tools/zentik-lint.mjs`",
         "`./.zentik/tools/zentik recover My Deck.zentik`"},
        // zentik-format-recipes
        {"`Problem`",
         "`Solution`",
         "`Pricing`",
         "`Closing`",
         "`Home - Empty`",
         "`Home - Filled`",
         "`Checkout - Error`",
         "quick-icon",
         "app-icon",
         "logo-mark",
         "brand-system",
         "brand-book",
         "refinement",
         "1024, 128, 64, 32 and 16 px",
         "public open-source icon sets",
         "`Background`",
         "`Glass Surface`",
         "`Tool Rail`",
         "`Selection Handles`",
         "`Glyph`",
         "`Highlights`",
         "`Accent Layers`",
         "`Strategy Notes`",
         "`Core Mark`",
         "`Supporting Shape`",
         "`Color System`",
         "`Small Size Tests`",
         "`Do Dont`",
         "`path`",
         "`icon`",
         "`svg`"},
        // zentik-brand-identity
        {"`quick-icon`",
         "`app-icon`",
         "`logo-mark`",
         "`brand-system`",
         "`brand-book`",
         "`refinement`",
         "`./.zentik/tools/zentik brand create --name \"The Name\" --dir <parent>`",
         "Brand Brief",
         "Logo Exploration (3 routes)",
         "App Icon",
         "Guidelines",
         "\"Assumptions\"",
         "\"Open Questions\"",
         "\"Warm Companion\"",
         "\"Precise System\"",
         "\"Organic Intelligence\"",
         "\"Core Mark\"",
         "\"Strategy Notes\"",
         "`brand preview`",
         "report.json",
         "128, 64, 32 and 16 px",
         "Small Size Tests",
         "`./.zentik/tools/zentik brand preview --document ... --page \"App Icon\" --out exports --json`",
         "4-8",
         "`addCommentReply`",
         "`setCommentStatus`",
         "`addressed`",
         "`rect`",
         "`ellipse`",
         "`text`",
         "`image`",
         "`path`",
         "`icon`",
         "`svg`",
         "`Brand Brief`",
         "`Logo Exploration`",
         "`App Icon`",
         "`Small Size Tests`",
         "`Guidelines`",
         "`Do Dont`",
         "`Strategy Notes`",
         "`Core Mark`",
         "8-10",
         "`./.zentik/tools/zentik export --document <file>.zentik --page \"App Icon\" --format png --width "
         "1024 "
         "--out exports/icon.png`",
         "`./.zentik/tools/zentik export --document <file>.zentik --page \"App Icon\" --format svg --out "
         "exports/icon.svg`",
         "`./.zentik/tools/zentik brand preview --document <file>.zentik --page \"App Icon\" --out exports "
         "--json`"},
        // zentik-review-workflow
        {"`./.zentik/tools/zentik comments list --document <open-file>.zentik --json`",
         "`./.zentik/tools/zentik assets list --document <open-file>.zentik --json`", "`DeleteNodeCommand`",
         "`open`", "`addressed`", "`resolved`", "`addCommentReply`", "`setCommentStatus`",
         "`updateCommentBody`"},
    };
    const std::vector<AgentGuidanceFile> files = guidanceFiles();
    // Rows and files are paired by index, so with unequal sizes a row could be read against a file
    // that is not there.
    ASSERT_EQ(files.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(files[index].url.native());
        for (const std::string& quoted : rows[index]) {
            // A miss does not end the loop, so one run names each text that is missing.
            EXPECT_NE(files[index].body.find(quoted), std::string::npos) << "missing: " << quoted;
        }
    }
}

// Names are inserted as given: the document's file name keeps its spaces wherever a command names it.
TEST(AgentGuidanceTextsTest, TheDocumentNameIsInsertedVerbatimInEveryCommandNamingIt) {
    struct Row {
        // Index into the list from guidanceFiles().
        std::size_t file;
        std::size_t documentOptions; // "--document My Deck.zentik " occurrences
    };
    // In AGENTS.md the two export examples name the document. The editing skill names it in
    // comments list, assets list, export, patch validate and patch apply, which makes five; its
    // recover command names it too, but without the option, so it is not counted.
    const std::vector<Row> rows{{0, 2}, {2, 5}};
    const std::vector<AgentGuidanceFile> files = guidanceFiles();
    for (const Row& row : rows) {
        const std::string& body = files[row.file].body;
        std::size_t named = 0;
        for (std::size_t at = body.find("--document "); at != std::string::npos;
             at = body.find("--document ", at + 1)) {
            // "--document " has 11 characters and "My Deck.zentik " has 15, so the piece is just
            // long enough for the name and the space behind it. That space shows that the name
            // ends there.
            const std::string argument = body.substr(at + 11, 15);
            if (argument == "My Deck.zentik ") {
                ++named;
            } else {
                // Commands for whichever file is open use a placeholder in angle brackets, such as
                // <open-file>.zentik, and do not count as naming the document.
                EXPECT_EQ(argument.front(), '<') << "a command names another document: " << argument;
            }
        }
        EXPECT_EQ(named, row.documentOptions) << files[row.file].url.native();
    }

    // Names that look like placeholders or markdown are not interpreted.
    const std::string odd = ZentikWorkspaceService::documentSkillTemplate("{{PROJECT_NAME}} & $1.zentik");
    // The braces would be replaced if inserted text were searched for placeholders again, and $1
    // would be taken as a group reference if the name were used as a std::regex_replace format.
    EXPECT_NE(odd.find("--document {{PROJECT_NAME}} & $1.zentik --json"), std::string::npos);
    // Here the project name looks like the placeholder for the other argument. If the two names
    // were replaced one after the other over the whole text, the heading could end up with
    // a.zentik in it.
    const std::string agents = ZentikWorkspaceService::agentsTemplate("{{DOCUMENT_FILE_NAME}}", "a.zentik");
    EXPECT_NE(agents.find("# Agents Guide For {{DOCUMENT_FILE_NAME}}\n"), std::string::npos);
}

} // namespace
} // namespace zentik
