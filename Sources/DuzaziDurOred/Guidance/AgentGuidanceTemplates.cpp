/*
 * Builds the text of AGENTS.md and the five skill files from Markdown constants. Each template
 * function takes one constant, has filledTemplate insert the names it needs, and ends in
 * guidanceFileText, which adds the version comment and managed markers; skill texts pass through
 * skillFileText on the way to get a name and description header. No state is kept between calls,
 * so equal arguments give equal text. The wrapping must keep the form that guidanceVersion and
 * preservedNotes search for when an existing file is read back.
 */
#include "DuzaziDurOred/Guidance/AgentGuidanceTemplates.hpp"

#include "DuzaziDurOred/Guidance/AgentGuidanceFile.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceVersion.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"

#include <initializer_list>
#include <utility>

namespace zentik::agent_guidance {

namespace {

// Placeholders in the managed texts below. They are replaced in one pass, so a name that happens to contain
// a placeholder is inserted as it is.
constexpr std::string_view kProjectName = "{{PROJECT_NAME}}";
// Both placeholders must be spelled here just as in the texts below: one that matches no entry is
// not reported but copied into the file with its braces. Neither is the start of the other, so the
// order in which they are tried does not matter.
constexpr std::string_view kDocumentFileName = "{{DOCUMENT_FILE_NAME}}";

using Replacement = std::pair<std::string_view, std::string_view>;

// Walks the text from left to right and takes the first replacement that matches at each position.
// With "For {{PROJECT_NAME}}" and the value "Acme" it copies four characters, matches at position
// 4, appends "Acme", moves on by the placeholder's 16 characters to 20 and stops with "For Acme".
// A placeholder must not be empty, since it would match everywhere and never move the position on.
std::string filledTemplate(std::string_view text, std::initializer_list<Replacement> replacements) {
    std::string filled;
    filled.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        bool replaced = false;
        for (const auto& [placeholder, value] : replacements) {
            // Near the end of the text substr returns a shorter piece, so a placeholder that no
            // longer fits fails to match and needs no separate length check.
            if (text.substr(position, placeholder.size()) == placeholder) {
                filled.append(value);
                // The position counts in the template, not in the filled text, which is why an
                // inserted value is never searched again.
                position += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // Copying byte by byte leaves UTF-8 characters of several bytes and single braces
            // unchanged.
            filled.push_back(text[position]);
            ++position;
        }
    }
    return filled;
}

// The form every generated guidance file shares around its managed content.
std::string guidanceFileText(std::string_view managedContent) {
    std::string text;
    // The prefix ends in a colon, so the space is added here. For version 7, guidanceVersion finds
    // " 7 " between the prefix and the comment end, trims it and gets 7 back. The line stands
    // outside the managed block, but preservedNotes drops it as a marker line, so an old version
    // comment does not end up among the user's notes.
    text.append(guidanceVersionPrefix)
        .append(" ")
        .append(std::to_string(agentGuidanceVersion))
        .append(" -->\n");
    // The managed content must hold neither managed marker. preservedNotes cuts at the first end
    // marker it finds, so one inside the text would make everything after it count as user notes
    // and be carried into the next merge.
    text.append(managedStartMarker).append("\n\n");
    text.append(managedContent);
    // The texts below end without a line break, so exactly one empty line comes before the end
    // marker. The final break lies outside the block; in an untouched file only blank space and
    // the version comment are found there, and the notes come out empty.
    text.append("\n\n").append(managedEndMarker).append("\n");
    return text;
}

// Wraps header and body together, so the header lies inside the managed block and is renewed along
// with the text. Name and description are written as plain YAML values without quotes or escapes:
// each must stay on one line and must not contain a colon followed by a space, which a plain value
// cannot hold.
std::string skillFileText(std::string_view name, std::string_view description, std::string_view body) {
    std::string content = "---\nname: ";
    content.append(name).append("\ndescription: ").append(description).append("\n---\n\n").append(body);
    return guidanceFileText(content);
}

// The text starts right after the opening bracket and ends without a line break, because
// guidanceFileText adds the breaks around it; a break at either end would show as an extra empty
// line. The project name fills the title, and the document file name fills the primary file line
// and the two export examples. Pieces in angle brackets are not placeholders and reach the agent
// as written.
constexpr std::string_view kAgentsContent = R"TEXT(# Agents Guide For {{PROJECT_NAME}}

This is a Zentik design workspace. Work inside this folder only.

## Primary Files

- The main design document is `{{DOCUMENT_FILE_NAME}}`.
- Keep local assets inside this workspace and reference them with relative paths.
- Guidance for agents lives in `.zentik/skills/`.
- When the workspace holds several `.zentik` files, identify the exact file the user or the editor has open and work on that one; never guess another file name.

## How To Work

- Read `.zentik/skills/zentik-design-protocol/SKILL.md` before any visual design work.
- Read `.zentik/skills/zentik-document-editing/SKILL.md` before editing project files.
- Read `.zentik/skills/zentik-format-recipes/SKILL.md` for format requests: slides, decks, prototypes, logos, icons, posters, dashboards, landing pages and campaigns.
- Read `.zentik/skills/zentik-brand-identity/SKILL.md` for brand requests: logo, icon, app icon, brand book, visual identity, brand system, guidelines, refresh, naming visual and symbol.
- Read `.zentik/skills/zentik-review-workflow/SKILL.md` when the document has comments or review items.
- Preserve node ids.
- Treat comments and their pinned coordinates as spatial design tasks.
- Use auto layout by default for structured work.
- Treat `document.pages` as top-level artboards with logical positions on one global canvas.
- Treat `.zentik` files as the editor's internal persistence, not as a format to write by hand.
- Never edit `.zentik` files directly; `./.zentik/tools/zentik` is the only write path.
- Run `./.zentik/tools/zentik --version` at the start of every agent session and prefer its output over anything assumed.
- Read comments with `./.zentik/tools/zentik comments list --document <open-file>.zentik --json`.
- Comments are threads: reply with an `addCommentReply` patch and mark the thread `addressed`; never mark it `resolved` unless the user asks for it.
- Find images with `./.zentik/tools/zentik assets list --document <open-file>.zentik --json`.
- Make reviewable PNG or SVG output with `./.zentik/tools/zentik export`.
- For brand work, classify the intent first and keep the assumptions visible on a `Brand Brief` page.
- Use public open-source icon sets only as reference boards, never as finished artwork.
- When the command-line tool is missing, stop and tell the user to install it from the banner in the Zentik editor or to set `ZENTIK_CLI`; never fall back to editing with `jq`, `node`, Python or `cp`.
- Prefer semantic patches in `.zentik/patches/zentik.patch.json` with the operations `updateText`, `updateStyle`, `updateLayout`, `createElement`, `createSlidePage`, `moveAfter`, `reparentNode` and `deleteNode`.
- Use `updateLayout` for every layout change.
- Use ZezezeZA only as an authoring language inside a patch or a candidate workflow.
- Inspect large files first and patch narrowly.
- Run `./.zentik/tools/zentik validate --all .` before applying a patch.
- `node .zentik/tools/zentik-lint.mjs --all` is only a read-only fallback.
- Validate a patch with `./.zentik/tools/zentik patch validate --document <open-file>.zentik --patch .zentik/patches/zentik.patch.json`, then apply it with `./.zentik/tools/zentik patch apply --document <open-file>.zentik --patch .zentik/patches/zentik.patch.json --message "<clear checkpoint message>"`.
- Write a specific `--message` that says what changed.
- Never copy a candidate file over the real one: `./.zentik/tools/zentik patch apply --message` validates the patch, writes the file atomically, validates the workspace and makes the Git checkpoint.
- Git tracking is automatic. When the tool reports Git as unavailable or broken, stop and tell the user.
- Recover a broken project with `./.zentik/tools/zentik recover <workspace-or-file>`.
- Colors are plain strings such as `"#F7F3EA"` or `"#F7F3EAFF"`, never paint objects.
- Prefer small edits that can be verified.
- Export examples:
  - `./.zentik/tools/zentik export --document {{DOCUMENT_FILE_NAME}} --page "Zentik App Icon" --format png --width 1024 --out exports/zentik-icon.png`
  - `./.zentik/tools/zentik export --document {{DOCUMENT_FILE_NAME}} --node zentik-app-icon-root --format svg --out exports/zentik-icon.svg`
- Brand workflow (mandatory):
  - Start every logo, icon or brand request with `./.zentik/tools/zentik brand create --name "Exact Brand Name" --dir ~/Documents`; it seeds the Brand Brief, Logo Exploration, App Icon and Guidelines documents.
  - Never draw brand work in a plain project.
  - Improve the Core Mark of each seeded route rather than starting from nothing.
  - After each significant change run `./.zentik/tools/zentik brand preview --document <the-app-icon-or-exploration>.zentik --page "App Icon" --out exports --json` and address every warning in report.json.
  - Keep the three routes visually distinct.
- After `./.zentik/tools/zentik patch apply --message`, report the commit hash and ask the user to reload the editor.

## Safety

- Stay inside this workspace.
- Do not delete assets or comments unless the user asks.
- Do not rewrite the whole `.zentik` document when a focused patch is enough.
- Never use `git reset --hard`; use `zentik recover` instead.)TEXT";

// The project name is filled in once, in the opening sentence. Some rules are repeated in other
// texts and need to change together: the layer group names from Background to Accent Layers also
// stand in kFormatRecipesSkillBody, the limit of 8-10 primitives under a root frame also in
// kBrandIdentitySkillBody, and the test sizes from 128 down to 16 px in both.
constexpr std::string_view kDesignSkillBody = R"TEXT(# Zentik Design Protocol

Use this skill when editing the visual design for `{{PROJECT_NAME}}`.

## Principles

- Build a clear hierarchy: one focal point first, then supporting content in order of importance.
- Deliver the requested format first, at its real size, before any extras.
- Keep spacing consistent: choose a spacing scale and reuse it for every gap and padding.
- Keep type readable: sizes, weights and line lengths that suit the output.
- Use color with purpose: a restrained palette, contrast that carries meaning, accents only for emphasis.
- Build a visual system rather than one-off screens: repeated components, shared styles, aligned edges.
- Use auto layout by default: `row`/`column` containers with `inFlow` children, `gap` and `padding`.
- Use freeform placement only for icons, logos, posters and spatial art.
- Group layers semantically, for example `Background`, `Glass Surface`, `Tool Rail`, `Selection Handles`, `Glyph`, `Highlights` and `Accent Layers`.
- Keep no more than 8-10 primitives directly under a root frame; group the rest.
- For logos and app icons, settle the brand idea before the form.
- Avoid stock AI logo tropes such as sparkles, brains, circuit traces and glowing orbs.
- Improve the design surface itself, not only names and metadata.

## Format Checklist

- Slides and decks: one slide per page, all slides the same size, a clear title on each.
- Prototypes: real screens with their states, built with auto layout.
- Logos and icons: square root frames, a strong silhouette, variants side by side.
- Reference icon sets: public open-source icon sets serve as reference boards only.
- Concept routes: light, dark and mono variants, with a small-size strip at 128, 64, 32 and 16 px.
- Posters: one dominant image or headline and a clear reading order.
- Landing pages and dashboards: responsive sections, real content and aligned grids.

## Before Finishing

- Text fits its boxes at the final size.
- The structure stays editable: named groups, auto layout where it belongs.
- Nothing is hidden or clipped by accident.
- Existing assets are kept.
- Summarize what changed.)TEXT";

// The document file name goes into the opening sentence and into the comments, assets, export,
// patch and recover commands, so these name the main document directly. The sample patch is copied
// as it stands, since its single braces match no placeholder. Its layout fields come from the
// updateLayout rule further up, so a change to those fields has to reach both.
constexpr std::string_view kDocumentSkillBody = R"TEXT(# Zentik Document Editing

Use this skill before editing `{{DOCUMENT_FILE_NAME}}` or any `.zentik` file.

## Rules

- The `.zentik` format is the editor's persistence, not a free-form design language.
- Make real writes only through `./.zentik/tools/zentik patch apply --message`.
- Start with `./.zentik/tools/zentik --version`.
- Read comments with `./.zentik/tools/zentik comments list --document {{DOCUMENT_FILE_NAME}} --json` and images with `./.zentik/tools/zentik assets list --document {{DOCUMENT_FILE_NAME}} --json`.
- Produce deliverables with `./.zentik/tools/zentik export --document {{DOCUMENT_FILE_NAME}} --format png|svg --out <path> --page <page-id-or-name>` or `--node <node-id-or-name>`.
- If the command-line tool is unavailable, stop and report that it must be installed from the app's banner or exposed through `ZENTIK_CLI`; never modify the file with `jq`, `node`, Python, shell redirection or `cp`.
- Keep patch files in `.zentik/patches/zentik.patch.json`.
- Use `updateLayout` for `x`, `y`, `width`, `height`, `positioning`, `direction`, `gap`, `padding`, `alignItems`, `justifyContent` and `constraints`.
- Set `"x": null` and `"y": null` when switching a child back to `positioning: "inFlow"`.
- Identify the exact file the user or the editor has open before editing.
- `document.pages` is the page order.
- Pages are artboards placed on one global canvas; root frames inside a page start at x 0, y 0.
- Preserve ids, comments and assets.
- Reply to comments with `addCommentReply`, `setCommentStatus` and `updateCommentBody`.
- Prefer structured patches over rewrites.
- Use ZezezeZA only for new subtrees, and only through a patch.
- Summarize the plan before broad edits.
- Validate with `./.zentik/tools/zentik validate <file>.zentik` (`jq empty` proves only the JSON syntax) and `./.zentik/tools/zentik validate --all .`.
- Keep `schemaVersion`, `metadata`, `document.pages` and `document.nodesById`.
- Colors are plain strings such as `"#111827"` or `"#111827FF"`.
- Build interfaces from row and column containers with in-flow children.
- Use freeform placement only for icon, logo and poster art, and keep it grouped.
- Keep the spatial context of pinned comments.
- Never use absolute asset paths.
- Put one slide on each page.

## Validation

- Write a patch first. An example layout patch:

  `{ "op": "updateLayout", "targetId": "title", "layout": { "x": 96, "y": 72, "width": { "kind": "fixed", "value": 720 }, "height": { "kind": "hug" }, "positioning": "absolute" } }`

- Run `./.zentik/tools/zentik patch validate --document {{DOCUMENT_FILE_NAME}} --patch .zentik/patches/zentik.patch.json`.
- Then run `./.zentik/tools/zentik patch apply --document {{DOCUMENT_FILE_NAME}} --patch .zentik/patches/zentik.patch.json --message "zentik: <specific change summary>"`.
- `--message` is required and becomes the Git checkpoint message.
- Git is managed by the program; never run destructive Git commands.
- `node .zentik/tools/zentik-lint.mjs` is only a read-only fallback when the command-line tool is unavailable.
- Recover a broken file with `./.zentik/tools/zentik recover {{DOCUMENT_FILE_NAME}}`.
- Validate again after every change.
- Check before finishing:
  - the document structure is intact;
  - colors are plain color strings;
  - the page count and page order are what was asked for;
  - each slide has one root frame;
  - structured content uses auto layout;
  - every reference points to an existing node or asset;
  - nothing overlaps by accident;
  - a short summary of the changes is ready.)TEXT";

// The six intents, from quick-icon to refinement, are the ones kBrandIdentitySkillBody explains
// one by one, and the brand group names from Strategy Notes to Do Dont also appear there. Changing
// one text alone would give agents two sets of names for the same work.
constexpr std::string_view kFormatRecipesSkillBody = R"TEXT(# Zentik Format Recipes

Use this skill when the user asks for a specific output format in `{{PROJECT_NAME}}` or any `.zentik` document.

## Slides And Decks

- A deck of N slides is exactly N pages.
- Each slide page holds one root frame at x 0, y 0.
- Place the pages in a row on the global canvas.
- Give every slide the same size.
- Name slides by purpose, such as `Problem`, `Solution`, `Pricing` and `Closing`.

## Prototypes

- Build each screen as a page or a root frame.
- Use auto layout for the screen structure.
- Name states clearly, such as `Home - Empty`, `Home - Filled` and `Checkout - Error`.

## Logos And Icons

- Use square root frames; put variants in sibling frames.
- Classify the request as one of the intents quick-icon, app-icon, logo-mark, brand-system, brand-book or refinement.
- Explore three distinct routes, each with a rationale, a mood, a palette, a shape idea, its risk and the criteria for discarding it.
- Test app icons at 1024, 128, 64, 32 and 16 px.
- Keep text out of app icons.
- Avoid stock tropes.
- Use public open-source icon sets only as reference boards.
- Group icon layers as `Background`, `Glass Surface`, `Tool Rail`, `Selection Handles`, `Glyph`, `Highlights` and `Accent Layers`.
- Group brand layers as `Strategy Notes`, `Background`, `Core Mark`, `Supporting Shape`, `Color System`, `Small Size Tests` and `Do Dont`.
- Build exported icons from primitive shapes, because `path`, `icon` and `svg` nodes are placeholders.

## Posters, Campaigns, Landing Pages, Dashboards

- Posters: one dominant idea, a strong headline and a clear reading order.
- Campaigns: one system of type, color and layout carried across every size.
- Landing pages: sections in a column with auto layout, a clear call to action and real copy.
- Dashboards: a grid of cards with aligned edges, consistent spacing and readable numbers.

## Final Check

- The output is the format the user asked for, at its size and page count.
- Names, groups and auto layout keep the result editable.
- Validate before reporting.)TEXT";

// The sections follow the order of work: classify the request, run brand create and read the
// brief, improve the seeded routes, then export. The page name "App Icon" returns in the page
// list, in the export and preview commands and in the preview command of kAgentsContent, so
// renaming it means changing all of those.
constexpr std::string_view kBrandIdentitySkillBody = R"TEXT(# Zentik Brand Identity

Brand Expert Mode means working like a brand designer: strategy before form, several distinct routes, and marks that hold up at every size.

Use this skill for `{{PROJECT_NAME}}` when the user asks for a logo, icon, app icon, brand book, visual identity, brand system, guidelines, refresh, naming visual or symbol.

## First Classify Intent

- `quick-icon`: one simple icon, fast.
- `app-icon`: an application icon that must work from 1024 px down to 16 px.
- `logo-mark`: a logo mark or symbol for the brand.
- `brand-system`: a mark with color, type and usage rules.
- `brand-book`: a mini brand book with guidelines.
- `refinement`: improving an existing mark without changing its idea.

## Discovery Before Design (MANDATORY GATE)

- First run `./.zentik/tools/zentik brand create --name "The Name" --dir <parent>`. It creates the Brand Brief, Logo Exploration (3 routes), App Icon and Guidelines documents.
- Then read the "Assumptions" and "Open Questions" pages of the brief.
- Iterate on the seeded routes instead of starting over.
- Capture in the brief: what the brand does, its audience, its personality, the emotion it should carry, where the mark is used first, references, metaphors to explore and to avoid, the risk level and any constraints.

## Concept Routes (Use the Seeded Ones)

- The seeded routes are "Warm Companion", "Precise System" and "Organic Intelligence".
- Each route has a "Core Mark" group to improve and "Strategy Notes" that explain it.
- Run `brand preview` on the App Icon and exploration documents and read report.json.

## Logo And App Icon Rules

- Build on one metaphor.
- Design the silhouette first.
- Test at 128, 64, 32 and 16 px on the seeded Small Size Tests page.
- No text unless a monogram is asked for.
- Keep light, dark and mono variants on the App Icon document's pages.
- Run `./.zentik/tools/zentik brand preview --document ... --page "App Icon" --out exports --json` before finalizing.
- Keep 4-8 shapes in the Core Mark group.
- Answer review comments with `addCommentReply` and use `setCommentStatus` to set them to `addressed`.
- Use the primitives `rect`, `ellipse`, `text` and `image`, not `path`, `icon` or `svg`.

## Zentik Structure

- Pages: `Brand Brief`, `Logo Exploration`, `App Icon`, `Small Size Tests`, `Guidelines` and `Do Dont`.
- Semantic groups: `Strategy Notes`, `Background`, `Core Mark`, `Supporting Shape`, `Color System`, `Small Size Tests` and `Do Dont`.
- At most 8-10 primitives directly under a root frame.

## Export And Review

- `./.zentik/tools/zentik export --document <file>.zentik --page "App Icon" --format png --width 1024 --out exports/icon.png`
- `./.zentik/tools/zentik export --document <file>.zentik --page "App Icon" --format svg --out exports/icon.svg`
- `./.zentik/tools/zentik brand preview --document <file>.zentik --page "App Icon" --out exports --json`
- Then summarize the routes, the chosen direction, what changed and the open questions.)TEXT";

// Holds no placeholder, so it goes to skillFileText without passing through filledTemplate. The
// rule that a comment becomes resolved only at the user's request also stands in kAgentsContent,
// and the three comment operations also in kDocumentSkillBody; the texts have to keep agreeing.
constexpr std::string_view kReviewWorkflowSkillBody = R"TEXT(# Zentik Review Workflow

Use this skill when the document contains comments, pins, review notes, or freeform annotations.

## Workflow

- Read the open comments first.
- Prefer `./.zentik/tools/zentik comments list --document <open-file>.zentik --json` and `./.zentik/tools/zentik assets list --document <open-file>.zentik --json`.
- The exact point or region a comment is anchored to comes before node ids.
- Deleting a node removes the comments anchored to it (through `DeleteNodeCommand`); older files may still hold orphaned comments, so report them instead of guessing their place.
- A comment is a thread, not a single note.
- `open` means work is requested, `addressed` means the work is claimed done and awaits acceptance, `resolved` means it was accepted and closed.
- After a change, reply and mark the comment `addressed`; never mark it `resolved` unless the user asks.
- Change review state only through `addCommentReply`, `setCommentStatus` and `updateCommentBody`.
- Resolve only what was asked.
- Never delete comments as cleanup.
- Report what was addressed and what remains open.)TEXT";

} // namespace

// The five skill paths in kAgentsContent are written out, not built from skillNames, so renaming a
// skill needs a change in both places, or the guide sends agents to a folder that is not there.
std::string agentsTemplate(std::string_view projectName, std::string_view documentFileName) {
    // The outer braces form the replacement list, and each inner pair is one placeholder with its
    // value. The filled string is a temporary that lives to the end of the statement, by which
    // time guidanceFileText has copied it.
    return guidanceFileText(
        filledTemplate(kAgentsContent, {{kProjectName, projectName}, {kDocumentFileName, documentFileName}}));
}

// Entry 0 of skillNames belongs to path 1, as AGENTS.md takes path 0. Header name and folder thus
// come from the same entry, but description and body are fixed here and would not follow a
// reordering.
std::string designSkillTemplate(std::string_view projectName) {
    // The two pieces of the description are joined into one string, so the space at the end of the
    // first is what separates "spacing," from "color".
    return skillFileText(
        workspace_layout::skillNames[0],
        "Improve Zentik visual designs with strong composition, hierarchy, typography, spacing, "
        "color, and responsive judgment.",
        filledTemplate(kDesignSkillBody, {{kProjectName, projectName}}));
}

// Takes the document file name, not the project name. Both have the same type, so a mix-up would
// compile and put the project name into every command of the text.
std::string documentSkillTemplate(std::string_view documentFileName) {
    return skillFileText(
        workspace_layout::skillNames[1],
        "Edit `.zentik` files safely while preserving Zentik document structure, ids, assets, "
        "comments, and layout intent.",
        filledTemplate(kDocumentSkillBody, {{kDocumentFileName, documentFileName}}));
}

// An empty project name is not refused; the opening sentence then has nothing between its
// backticks.
std::string formatRecipesSkillTemplate(std::string_view projectName) {
    return skillFileText(
        workspace_layout::skillNames[2],
        "Create Zentik decks, slides, prototypes, logos, icons, posters, dashboards, landing "
        "pages, and campaigns with correct document structure.",
        filledTemplate(kFormatRecipesSkillBody, {{kProjectName, projectName}}));
}

// The project name goes into the body alone, so the header description is the same for every
// project.
std::string brandIdentitySkillTemplate(std::string_view projectName) {
    return skillFileText(
        workspace_layout::skillNames[3],
        "Plan and create professional brand briefs, logo systems, app icons, visual identity "
        "routes, and mini brand books in Zentik.",
        filledTemplate(kBrandIdentitySkillBody, {{kProjectName, projectName}}));
}

// Depends on no argument. A placeholder added to the body would need a parameter here, a
// filledTemplate call and a matching argument in agentGuidanceFiles.
std::string reviewWorkflowSkillTemplate() {
    return skillFileText(
        workspace_layout::skillNames[4],
        "Use Zentik comments, pins, and review context as actionable design tasks for local AI "
        "agents.",
        kReviewWorkflowSkillBody);
}

} // namespace zentik::agent_guidance
