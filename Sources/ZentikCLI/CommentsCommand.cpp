/*
 * Lists the review comments of one project file. The command checks its sub-word, parses the
 * options, reads the project, filters the comments into payloads and only then renders them as
 * text or JSON with a single print. Both renderings start from the same payload list, so they
 * agree on which comments appear and in what order. In the text form, strings that come from the
 * file pass through shownText.
 */
#include "ZentikCLI/Commands.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Payloads.hpp"
#include "ZentikCLI/TextOutput.hpp"

#include <string>
#include <vector>

namespace zentik::cli {

namespace {

constexpr const char* commentsListWord = "list";

// The status needs no shownText because it is the text of an enum value. A target that is gone
// reads target=n1 name="(missing)" exists=false, with no page part after it.
std::string headLine(const CommentPayload& payload) {
    std::string line =
        shownText(payload.id) + " [" + payload.status + "] " + shownText(payload.anchor.summary);
    if (payload.target) {
        line += " target=" + shownText(payload.target->id) + " name=\"" + shownText(payload.target->name) +
                "\" exists=" + (payload.target->exists ? "true" : "false");
    }
    if (payload.page) {
        line += " page=" + shownText(payload.page->id) + " name=\"" + shownText(payload.page->name) + "\"";
    }
    return line;
}

std::string replyLine(const ReplyPayload& reply) {
    std::string line = "  reply " + shownText(reply.id) + ": ";
    if (reply.author) {
        line += shownText(*reply.author) + ": ";
    }
    return line + shownText(reply.body, LineFeeds::kept);
}

// The payloads are already filtered; all only picks the wording for an empty list. Line feeds go
// between entries and none after the last, so one comment with two replies and single-line bodies
// gives four lines.
std::string textReport(const std::vector<CommentPayload>& payloads, bool all) {
    if (payloads.empty()) {
        return all ? "Comments: none." : "Active comments: none.";
    }
    std::string text;
    for (const CommentPayload& payload : payloads) {
        // A head line is never empty, so empty text means this is the first comment.
        if (!text.empty()) {
            text += '\n';
        }
        text += headLine(payload) + "\n  " + shownText(payload.body, LineFeeds::kept);
        for (const ReplyPayload& reply : payload.replies) {
            text += '\n' + replyLine(reply);
        }
    }
    return text;
}

Json jsonReport(const std::vector<CommentPayload>& payloads) {
    Json array = Json::array();
    for (const CommentPayload& payload : payloads) {
        array.push_back(toJSON(payload));
    }
    return array;
}

} // namespace

void comments(const CLIArguments& arguments, CLIContext& context) {
    // The empty check must come first, since front() and the begin() + 1 below both need at least
    // one argument.
    if (arguments.empty() || arguments.front() != commentsListWord) {
        throw CLIError::usage(commentsUsageText);
    }
    const CLIOptions options = parseOptions(CLIArguments(arguments.begin() + 1, arguments.end()));
    const std::filesystem::path documentURL = context.resolvedPath(
        options.requiredValue("document", "Comments list requires --document <file.zentik>."));
    const ZentikProject project = ZentikProjectCodec{}.read(documentURL);

    const bool all = options.flag(CLIFlag::all);
    std::vector<CommentPayload> payloads;
    for (const DesignComment& comment : project.document.comments.all()) {
        // Every status other than resolved counts as active, so a status added to the enum later
        // would be listed without --all.
        if (all || comment.status != CommentStatus::resolved) {
            // native() fits the std::string parameter only where paths use narrow characters, as
            // on POSIX systems.
            payloads.push_back(commentPayload(comment, project.document, documentURL.native()));
        }
    }
    if (options.flag(CLIFlag::json)) {
        context.print(encodeJSON(jsonReport(payloads)));
    } else {
        context.print(textReport(payloads, all));
    }
}

} // namespace zentik::cli
