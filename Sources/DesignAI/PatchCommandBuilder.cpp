/*
 * Turns an operation into an editing command by visiting its payload with a function object that
 * holds the document, the clock and the UUID source. Some overloads pass the payload's values
 * straight to a command; others look up a target, check values or merge them with what the node
 * stores, and the rest hand over to helper functions. The document is only read, so a command
 * reflects its state at the time of the call, and the caller must apply earlier operations before
 * asking for the next command.
 */
#include "DesignAI/PatchCommandBuilder.hpp"

#include "DesignAI/GeneratedIds.hpp"
#include "DesignAI/PatchCommentCommands.hpp"
#include "DesignAI/PatchMoveCommands.hpp"
#include "DesignAI/PatchTargets.hpp"
#include "DesignAI/PatchValidation.hpp"
#include "DesignAI/SlidePageCommand.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "DesignCommands/NodeCommands.hpp"

#include <optional>
#include <string>
#include <utility>

namespace zentik {

namespace {

// The parent is not recorded on the node here; it travels beside the node in the command.
// `uniqueNodeId` is consulted only when the payload brings no id.
DesignNode elementNode(const CreateElementPayload& payload, const DesignDocument& document) {
    DesignNode node;
    node.id = payload.id ? *payload.id : uniqueNodeId(payload.name, std::nullopt, document);
    node.type = payload.type;
    node.name = payload.name;
    std::optional<std::string> text = payload.text;
    // A text element without text shows its name: type text and name "Title" give the text
    // "Title". An empty string counts as given and is kept, and other types stay without text.
    if (!text && payload.type == NodeType::text) {
        text = payload.name;
    }
    node.authored = AuthoredProperties(payload.layout, payload.style, std::move(text));
    return node;
}

// A created node's values are judged only after the operation's own refusals, so a patch with several
// faults reports the one the operation names first (a missing parent, a taken id).
AnyEditorCommand creationCommand(CreateNodeCommand command, const std::string& op,
                                 const DesignDocument& document) {
    command.validate(document);
    validateCreated(command.node, op);
    return command;
}

// Holds references only, so it must not outlive the call that creates it. `std::visit` needs an
// overload for each payload type the operation can hold; a new type without one does not compile.
struct OperationCommand {
    const DesignDocument& document;
    const Clock& clock;
    const UUIDTextSource& newUUIDText;

    AnyEditorCommand operator()(const CreateNodePayload& payload) const {
        return creationCommand(CreateNodeCommand(payload.node, payload.parentId, payload.index), payload.op,
                               document);
    }
    AnyEditorCommand operator()(const CreateElementPayload& payload) const {
        // Called only for its exception: a missing parent is reported as targetNotFound before an
        // id is generated or the node is built.
        requiredTarget(document, payload.parentId);
        return creationCommand(
            CreateNodeCommand(elementNode(payload, document), payload.parentId, payload.index), payload.op,
            document);
    }
    AnyEditorCommand operator()(const CreateSlidePagePayload& payload) const {
        return createSlidePageCommand(payload, document);
    }
    AnyEditorCommand operator()(const UpdateLayoutPayload& payload) const {
        // The lookup comes first, so a patch with a missing target and bad values reports the
        // missing target.
        const DesignNode& node = requiredTarget(document, payload.targetId);
        validate(payload.layout, payload.targetId);
        // Merging uses the layout the node has in `document` now. If an earlier operation changed
        // that layout but was not yet applied, this command would be built from outdated values.
        return UpdateLayoutCommand(payload.targetId, payload.layout.merged(node.authored.layout));
    }
    AnyEditorCommand operator()(const UpdateStylePayload& payload) const {
        const DesignNode& node = requiredTarget(document, payload.targetId);
        validate(payload.style, payload.targetId);
        return UpdateStyleCommand(payload.targetId, payload.style.merged(node.authored.style));
    }
    AnyEditorCommand operator()(const UpdateTextPayload& payload) const {
        return UpdateTextCommand(payload.targetId, payload.text);
    }
    AnyEditorCommand operator()(const UpdateCommentBodyPayload& payload) const {
        return UpdateCommentBodyCommand(payload.commentId, payload.body);
    }
    AnyEditorCommand operator()(const SetCommentStatusPayload& payload) const {
        return SetCommentStatusCommand(payload.commentId, payload.status, payload.resolvedAt);
    }
    AnyEditorCommand operator()(const AddCommentReplyPayload& payload) const {
        return addCommentReplyCommand(payload, document);
    }
    AnyEditorCommand operator()(const CreateCommentPayload& payload) const {
        // The time is taken when the command is built, not when it is later dispatched.
        return createCommentCommand(payload, document, iso8601Text(clock.now()), newUUIDText);
    }
    AnyEditorCommand operator()(const DeleteNodePayload& payload) const {
        return DeleteNodeCommand(payload.nodeId);
    }
    AnyEditorCommand operator()(const InsertIntoLayoutPayload& payload) const {
        return InsertIntoLayoutCommand(payload.nodeId, payload.targetParentId, payload.index);
    }
    AnyEditorCommand operator()(const MoveAfterPayload& payload) const {
        return moveAfterCommand(payload, document);
    }
    AnyEditorCommand operator()(const ReparentNodePayload& payload) const {
        return reparentNodeCommand(payload, document);
    }
};

} // namespace

// An empty source is replaced by `randomUUIDText`, so the stored one can be called. The clock is
// kept by address, not copied.
PatchCommandBuilder::PatchCommandBuilder(const Clock& clock, UUIDTextSource newUUIDText)
    : clock_(&clock), newUUIDText_(newUUIDText ? std::move(newUUIDText) : UUIDTextSource(randomUUIDText)) {}

AnyEditorCommand PatchCommandBuilder::command(const AICommand& operation,
                                              const DesignDocument& document) const {
    return std::visit(OperationCommand{document, *clock_, newUUIDText_}, operation.payload);
}

} // namespace zentik
