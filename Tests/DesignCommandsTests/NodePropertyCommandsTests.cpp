/*
 * Checks the commands that change a single node's own properties: its text, name, flags, metadata,
 * style, fill, stroke or effects. A row names a start document, a command and what should come of
 * it, and the loop at the end of a test passes the rows to runCase or, for inverse commands, to
 * runInverseCase. Success rows carry an EditCheck that receives the documents before and after the
 * command, while refusal rows are built by refused and carry an error instead. Start documents
 * come from commandFixture, or from styledFixture where clearing or replacing a style needs
 * something to remove.
 */
#include "CommandTesting.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// NaN compares false with every number, so a check written as width < 0 would let it through. The
// stroke rows use it to show that the width check turns down NaN as well as -1.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The three entries differ in colour and in each of their numbers, so a dropped, repeated or
// reordered one breaks a vector comparison. The style table relies on that when it takes
// threeShadows[2] on its own.
const std::vector<StyleEffect> threeShadows{
    StyleEffect{StyleEffect::Kind::shadow, ColorValue("#00000040"), 0, 4, 12, 0.3},
    StyleEffect{StyleEffect::Kind::shadow, ColorValue::black, -2, 2, 0, 1},
    StyleEffect{StyleEffect::Kind::shadow, ColorValue("#FF0000"), 1, 1, 1, 0.5},
};

// Builds an equal Paint on each call, so a row can call it once for the command and again for the
// expected value.
Paint gradient() {
    return Paint::linearGradient(
        {GradientStop{ColorValue("#FF0000"), 0}, GradientStop{ColorValue("#0000FF"), 1}}, Point{0, 0},
        Point{1, 1});
}

// The fixture with rect-1 under a gradient fill, a stroke and three shadows.
DesignDocument styledFixture() {
    DesignDocument document = commandFixture();
    // Each property gets a value that the style rows can see disappear. The fill is a gradient
    // where the replacing style has a plain colour, and the stroke width is 3 where the commands
    // write 0, -0 or 9, so the inverse row can tell the old width from the new one.
    document.nodesById.update(NodeID("rect-1"), [](DesignNode& node) {
        node.authored.style.fill = gradient();
        node.authored.style.stroke = Paint(ColorValue("#00FF00"));
        node.authored.style.strokeWidth = 3;
        node.authored.style.effects = threeShadows;
    });
    return document;
}

// Checks one field of `nodeId` after the edit and that nothing else of the document changed.
template <class Read, class Value> EditCheck changes(const char* nodeId, Read read, Value expected) {
    // The check runs after this function has returned, so everything is captured by value. For
    // nodeId that copies only the pointer, so callers must pass a string that outlives the check,
    // as the string literals in the tables do.
    return [=](const DesignDocument& before, const DesignDocument& after) {
        EXPECT_EQ(read(nodeIn(after, nodeId)), expected);
        DesignDocument restored = after;
        // Puts the old node back into a copy of the result. If the command touched only this node,
        // the copy now equals the start document; another node that was edited, added or removed
        // still shows up. The whole node is swapped, so what changed inside it is judged by the
        // field comparison above and not by this one.
        restored.nodesById.insertOrAssign(NodeID(nodeId), nodeIn(before, nodeId));
        EXPECT_TRUE(sameDocument(restored, before)) << "only " << nodeId << " may change";
    };
}

// The readers passed to changes. Without a declared return type a lambda returns a plain value, so
// each gives back a copy of the field and no reference into a document.
const auto textOf = [](const DesignNode& node) { return node.authored.text; };
const auto nameOf = [](const DesignNode& node) { return node.name; };
const auto hiddenOf = [](const DesignNode& node) { return node.authored.isHidden; };
const auto lockedOf = [](const DesignNode& node) { return node.authored.isLocked; };
// Reads the complete style, so a row using it checks fill, stroke, width, opacity and effects in
// one comparison. The fill and effects readers below are for commands that write just that part.
const auto styleOf = [](const DesignNode& node) { return node.authored.style; };
const auto fillOf = [](const DesignNode& node) { return node.authored.style.fill; };
const auto effectsOf = [](const DesignNode& node) { return node.authored.style.effects; };
const auto metadataOf = [](const DesignNode& node) { return node.metadata; };

// For a command that succeeds but has nothing to alter, such as hiding a node that is hidden
// already. Such a row still expects an inverse, which sets it apart from a refusal.
const EditCheck unchanged = [](const DesignDocument& before, const DesignDocument& after) {
    EXPECT_TRUE(sameDocument(after, before));
};

// Builds a row for a command that must fail. The start document is fixed to commandFixture(), so a
// row that needs another document has to be written out by hand. The label is still given, because
// a command has its label whether or not it can be applied. The message text may be left out.
CommandCase refused(std::string name, AnyEditorCommand command, std::string label, CommandError error,
                    std::string text = {}) {
    return {.name = std::move(name),
            .before = commandFixture(),
            .command = std::move(command),
            .label = std::move(label),
            .error = std::move(error),
            .errorText = std::move(text)};
}

// A text update needs a text node and takes an empty string, while a rename also works on a page
// but needs a name with something besides white space. The node is looked up first: an empty name
// for ghost reports nodeNotFound, the same name for rect-1 reports invalidNodeType. White space
// counts only for the blank test and is not trimmed away, so " a " is stored with both spaces.
TEST(NodeTextAndNameCommandsTest, Table) {
    // Serves as both the command's input and the expected result. The row compares the complete
    // metadata, so a tag or userInfo entry kept from the old value would make it fail.
    NodeMetadata taggedMetadata;
    taggedMetadata.tags = {"hero"};
    taggedMetadata.userInfo.insertOrAssign(CanonicalText("componentInstanceId"), "card-instance");
    const DesignDocument fixture = commandFixture();
    // Not const, because the loop below appends the rows for nodes that are not texts.
    std::vector<CommandCase> rows{
        {.name = "text",
         .before = fixture,
         .command = UpdateTextCommand(NodeID("text-1"), "Bye"),
         .label = "Update text",
         .edit = changes("text-1", textOf, std::optional<std::string>("Bye")),
         .inverseKind = typeid(UpdateTextCommand),
         .inverseLabel = "Update text"},
        {.name = "empty text is stored",
         .before = fixture,
         .command = UpdateTextCommand(NodeID("text-1"), ""),
         .label = "Update text",
         .edit = changes("text-1", textOf, std::optional<std::string>("")),
         .inverseKind = typeid(UpdateTextCommand),
         .inverseLabel = "Update text"},
        {.name = "a name is stored with its spaces",
         .before = fixture,
         .command = RenameNodeCommand(NodeID("rect-1"), " a "),
         .label = "Rename node",
         .edit = changes("rect-1", nameOf, std::string(" a ")),
         .inverseKind = typeid(RenameNodeCommand),
         .inverseLabel = "Rename node"},
        {.name = "a page may be renamed",
         .before = fixture,
         .command = RenameNodeCommand(NodeID("page-1"), "Cover"),
         .label = "Rename node",
         .edit = changes("page-1", nameOf, std::string("Cover")),
         .inverseKind = typeid(RenameNodeCommand),
         .inverseLabel = "Rename node"},
        {.name = "metadata is replaced whole",
         .before = fixture,
         .command = UpdateMetadataCommand(NodeID("rect-1"), taggedMetadata),
         .label = "Update metadata",
         .edit = changes("rect-1", metadataOf, taggedMetadata),
         .inverseKind = typeid(UpdateMetadataCommand),
         .inverseLabel = "Update metadata"},
        refused("metadata of a missing node", UpdateMetadataCommand(NodeID("ghost"), taggedMetadata),
                "Update metadata", CommandError::nodeNotFound(NodeID("ghost"))),
        refused("missing text node", UpdateTextCommand(NodeID("ghost"), "x"), "Update text",
                CommandError::nodeNotFound(NodeID("ghost")), "Node 'ghost' does not exist."),
        refused("empty name", RenameNodeCommand(NodeID("rect-1"), ""), "Rename node",
                CommandError::invalidNodeType(NodeID("rect-1")),
                "Node 'rect-1' cannot be used for this command."),
        refused("blank name", RenameNodeCommand(NodeID("rect-1"), " \t\n"), "Rename node",
                CommandError::invalidNodeType(NodeID("rect-1"))),
        // No-break space and line separator: Unicode white space, not just ASCII.
        refused("Unicode blank name", RenameNodeCommand(NodeID("rect-1"), "\xC2\xA0\xE2\x80\xA8"),
                "Rename node", CommandError::invalidNodeType(NodeID("rect-1"))),
        refused("missing node before a blank name", RenameNodeCommand(NodeID("ghost"), ""), "Rename node",
                CommandError::nodeNotFound(NodeID("ghost"))),
    };
    // These ids name nodes of other kinds, so the expected error is invalidNodeType, where an
    // unknown id gives nodeNotFound. The rows differ only in the id, which also goes into the row
    // name, as in "text on button-1".
    for (const char* notText : {"button-1", "frame-1", "page-1", "image-1"}) {
        rows.push_back(refused(std::string("text on ") + notText, UpdateTextCommand(NodeID(notText), "x"),
                               "Update text", CommandError::invalidNodeType(NodeID(notText))));
    }
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// The inverse carries the flag the node had before, not the opposite of the new one. Hiding the
// visible rect-1 gives an inverse labelled "Show node", but hiding button-1, which is hidden
// already, gives "Hide node", so undoing it leaves the node hidden. Pages are turned down for both
// values of both flags.
TEST(NodeFlagCommandsTest, Table) {
    const DesignDocument fixture = commandFixture();
    // Hide and show share one command type, as do lock and unlock, and the label follows the flag
    // passed in. The inverse kind alone therefore cannot tell which way an inverse goes; its label
    // does.
    const std::vector<CommandCase> rows{
        {.name = "hide",
         .before = fixture,
         .command = SetNodeHiddenCommand(NodeID("rect-1"), true),
         .label = "Hide node",
         .edit = changes("rect-1", hiddenOf, true),
         .inverseKind = typeid(SetNodeHiddenCommand),
         .inverseLabel = "Show node"},
        {.name = "hiding a hidden node leaves an equal document",
         .before = fixture,
         .command = SetNodeHiddenCommand(NodeID("button-1"), true),
         .label = "Hide node",
         .edit = unchanged,
         .inverseKind = typeid(SetNodeHiddenCommand),
         .inverseLabel = "Hide node"},
        {.name = "show",
         .before = fixture,
         .command = SetNodeHiddenCommand(NodeID("button-1"), false),
         .label = "Show node",
         .edit = changes("button-1", hiddenOf, false),
         .inverseKind = typeid(SetNodeHiddenCommand),
         .inverseLabel = "Hide node"},
        {.name = "lock",
         .before = fixture,
         .command = SetNodeLockedCommand(NodeID("rect-1"), true),
         .label = "Lock node",
         .edit = changes("rect-1", lockedOf, true),
         .inverseKind = typeid(SetNodeLockedCommand),
         .inverseLabel = "Unlock node"},
        {.name = "unlock",
         .before = fixture,
         .command = SetNodeLockedCommand(NodeID("button-1"), false),
         .label = "Unlock node",
         .edit = changes("button-1", lockedOf, false),
         .inverseKind = typeid(SetNodeLockedCommand),
         .inverseLabel = "Lock node"},
        refused("hide a page", SetNodeHiddenCommand(NodeID("page-1"), true), "Hide node",
                CommandError::invalidNodeType(NodeID("page-1")),
                "Node 'page-1' cannot be used for this command."),
        refused("show a page", SetNodeHiddenCommand(NodeID("page-2"), false), "Show node",
                CommandError::invalidNodeType(NodeID("page-2"))),
        refused("lock a page", SetNodeLockedCommand(NodeID("page-1"), true), "Lock node",
                CommandError::invalidNodeType(NodeID("page-1"))),
        refused("unlock a page", SetNodeLockedCommand(NodeID("page-1"), false), "Unlock node",
                CommandError::invalidNodeType(NodeID("page-1"))),
        refused("hide a missing node", SetNodeHiddenCommand(NodeID("ghost"), true), "Hide node",
                CommandError::nodeNotFound(NodeID("ghost"))),
        refused("lock a missing node", SetNodeLockedCommand(NodeID("ghost"), true), "Lock node",
                CommandError::nodeNotFound(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(NodeStyleCommandsTest, Table) {
    // The success rows start from this document, but refused starts from the plain command
    // fixture. A refusal row in this table therefore cannot count on the gradient, stroke or
    // shadows of rect-1.
    const DesignDocument styled = styledFixture();
    // Sets only fill and opacity. On rect-1 it meets a gradient, a green stroke of width 3 and
    // three shadows, and the whole style must equal this value afterwards, so a leftover stroke or
    // shadow would show that the command had merged.
    StyleProperties solidWithoutEffects;
    solidWithoutEffects.fill = Paint(ColorValue("#123456"));
    solidWithoutEffects.opacity = 0.7;
    // A copy that differs only in opacity, so the refusal can be traced to 7 lying outside 0 to 1;
    // the 0.7 it started from is accepted.
    StyleProperties opaqueBeyondOne = solidWithoutEffects;
    opaqueBeyondOne.opacity = 7;
    // Equal to none of threeShadows, so the row that stores {threeShadows[2], oneShadow} would
    // fail if the two were swapped or one were lost.
    const StyleEffect oneShadow{StyleEffect::Kind::shadow, ColorValue::white, 5, 6, 7, 0.8};

    // Zero is the lowest stroke width accepted: 0 and -0.0 pass, -1 and NaN are refused. A missing
    // node is reported before a bad width, so ghost with -1 or NaN gives nodeNotFound, not
    // invalidNodeType.
    const std::vector<CommandCase> rows{
        {.name = "a style replaces, never merges",
         .before = styled,
         .command = UpdateStyleCommand(NodeID("rect-1"), solidWithoutEffects),
         .label = "Update style",
         .edit = changes("rect-1", styleOf, solidWithoutEffects),
         .inverseKind = typeid(UpdateStyleCommand),
         .inverseLabel = "Update style"},
        {.name = "a style on a page",
         .before = styled,
         .command = UpdateStyleCommand(NodeID("page-1"), solidWithoutEffects),
         .label = "Update style",
         .edit = changes("page-1", styleOf, solidWithoutEffects),
         .inverseKind = typeid(UpdateStyleCommand),
         .inverseLabel = "Update style"},
        {.name = "paint none clears the fill",
         .before = styled,
         .command = UpdatePaintCommand(NodeID("rect-1")),
         .label = "Update paint",
         .edit = changes("rect-1", fillOf, std::optional<Paint>()),
         .inverseKind = typeid(UpdatePaintCommand),
         .inverseLabel = "Update paint"},
        {.name = "paint a gradient",
         .before = styled,
         .command = UpdatePaintCommand(NodeID("text-1"), gradient()),
         .label = "Update paint",
         .edit = changes("text-1", fillOf, std::optional<Paint>(gradient())),
         .inverseKind = typeid(UpdatePaintCommand),
         .inverseLabel = "Update paint"},
        {.name = "stroke width 0",
         .before = styled,
         .command = UpdateStrokeCommand(NodeID("rect-1"), std::nullopt, 0),
         .label = "Update stroke",
         .edit =
             [](const DesignDocument&, const DesignDocument& after) {
                 // A stroke command writes two fields, so this check is written out instead of
                 // using changes, which reads one. Here std::nullopt takes away the green stroke
                 // and 0 replaces the width of 3.
                 EXPECT_EQ(nodeIn(after, "rect-1").authored.style.stroke, std::nullopt);
                 EXPECT_EQ(nodeIn(after, "rect-1").authored.style.strokeWidth, 0);
             },
         .inverseKind = typeid(UpdateStrokeCommand),
         .inverseLabel = "Update stroke"},
        {.name = "stroke width -0 is stored as it is",
         .before = styled,
         .command = UpdateStrokeCommand(NodeID("rect-1"), Paint(ColorValue("#ABCDEF")), -0.0),
         .label = "Update stroke",
         .edit =
             [](const DesignDocument&, const DesignDocument& after) {
                 EXPECT_EQ(nodeIn(after, "rect-1").authored.style.stroke, Paint(ColorValue("#ABCDEF")));
                 // -0.0 == 0 is true, so an equality check could not tell them apart. Only the
                 // sign bit shows that the width was stored unaltered.
                 EXPECT_TRUE(std::signbit(nodeIn(after, "rect-1").authored.style.strokeWidth));
             },
         .inverseKind = typeid(UpdateStrokeCommand),
         .inverseLabel = "Update stroke"},
        {.name = "effects [] clears",
         .before = styled,
         .command = UpdateEffectsCommand(NodeID("rect-1"), {}),
         .label = "Update effects",
         .edit = changes("rect-1", effectsOf, std::vector<StyleEffect>{}),
         .inverseKind = typeid(UpdateEffectsCommand),
         .inverseLabel = "Update effects"},
        {.name = "effects keep their order",
         .before = styled,
         .command = UpdateEffectsCommand(NodeID("text-1"), {threeShadows[2], oneShadow}),
         .label = "Update effects",
         .edit = changes("text-1", effectsOf, std::vector<StyleEffect>{threeShadows[2], oneShadow}),
         .inverseKind = typeid(UpdateEffectsCommand),
         .inverseLabel = "Update effects"},
        refused("stroke width -1", UpdateStrokeCommand(NodeID("rect-1"), std::nullopt, -1), "Update stroke",
                CommandError::invalidNodeType(NodeID("rect-1")),
                "Node 'rect-1' cannot be used for this command."),
        refused("stroke width NaN", UpdateStrokeCommand(NodeID("rect-1"), std::nullopt, notANumber),
                "Update stroke", CommandError::invalidNodeType(NodeID("rect-1"))),
        refused("stroke on a missing node, width -1", UpdateStrokeCommand(NodeID("ghost"), std::nullopt, -1),
                "Update stroke", CommandError::nodeNotFound(NodeID("ghost"))),
        refused("stroke on a missing node, width NaN",
                UpdateStrokeCommand(NodeID("ghost"), std::nullopt, notANumber), "Update stroke",
                CommandError::nodeNotFound(NodeID("ghost"))),
        refused("an opacity beyond 1", UpdateStyleCommand(NodeID("rect-1"), opaqueBeyondOne), "Update style",
                CommandError::invalidStyle(NodeID("rect-1"), "opacity must be between 0 and 1."),
                "Node 'rect-1' has invalid style. opacity must be between 0 and 1."),
        refused("style on a missing node", UpdateStyleCommand(NodeID("ghost"), {}), "Update style",
                CommandError::nodeNotFound(NodeID("ghost"))),
        refused("paint on a missing node", UpdatePaintCommand(NodeID("ghost")), "Update paint",
                CommandError::nodeNotFound(NodeID("ghost"))),
        refused("effects on a missing node", UpdateEffectsCommand(NodeID("ghost"), {}), "Update effects",
                CommandError::nodeNotFound(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// Neither flag stops a property command: a locked and hidden node can still be edited, and the
// flags themselves can be cleared.
TEST(NodePropertyCommandsTest, LockedAndHiddenNodeAcceptsAllEight) {
    DesignDocument lockedAndHidden = commandFixture();
    // The node has to be a text, since UpdateTextCommand refuses the other kinds tried above.
    // Setting both flags to true also gives the two flag commands, which pass false, something to
    // change.
    lockedAndHidden.nodesById.update(NodeID("text-1"), [](DesignNode& node) {
        node.authored.isHidden = true;
        node.authored.isLocked = true;
    });
    const NodeID id("text-1");
    // Each command must bring a value that text-1 does not have yet, because the check below
    // demands a changed node. UpdateMetadataCommand is not in this list; it has its row in the
    // first table.
    const AnyEditorCommand commands[] = {
        UpdateTextCommand(id, "New"),
        RenameNodeCommand(id, "Title"),
        SetNodeHiddenCommand(id, false),
        SetNodeLockedCommand(id, false),
        UpdateStyleCommand(id, StyleProperties::withColors(ColorValue("#111111"))),
        UpdatePaintCommand(id, Paint(ColorValue("#000000"))),
        UpdateStrokeCommand(id, gradient(), 2),
        UpdateEffectsCommand(id, threeShadows),
    };
    // Each command starts from the same locked and hidden document, not from the result of the one
    // before. Otherwise the unlocking command would clear the way for those after it.
    for (const AnyEditorCommand& command : commands) {
        // An inverse is expected to have the command's own kind, and its label too, except for the
        // two flag commands. Those show and unlock the node, so their inverses must hide and lock
        // it again.
        runCase({.name = command.label(),
                 .before = lockedAndHidden,
                 .command = command,
                 .label = command.label(),
                 .edit =
                     [](const DesignDocument& before, const DesignDocument& after) {
                         // The eight commands write different fields, so the shared check asks
                         // only for some difference in the node. Exact values are checked in the
                         // tables above.
                         EXPECT_NE(nodeIn(after, "text-1"), nodeIn(before, "text-1"));
                     },
                 .inverseKind = kindOf(command),
                 .inverseLabel = command.as<SetNodeHiddenCommand>()   ? "Hide node"
                                 : command.as<SetNodeLockedCommand>() ? "Lock node"
                                                                      : command.label()});
    }
}

// An inverse is made from the document as it was before the command. Text, name, flag, style and
// stroke commands have no inverse when the node is missing and give the "can no longer be applied"
// message. Paint and effects commands still give one, with no fill or an empty list.
TEST(NodePropertyCommandsTest, InverseTable) {
    const DesignDocument fixture = commandFixture();
    const DesignDocument styled = styledFixture();
    // Builds a row whose inverse cannot be made, so it sets the expected message and leaves out
    // kind, label and fields. The command is copied into the row, and its label is read for the
    // row name.
    const auto stale = [&](AnyEditorCommand command, std::string text) {
        return InverseCase{.name = command.label() + " stale",
                           .before = fixture,
                           .command = command,
                           .staleText = std::move(text)};
    };
    const NodeID ghost("ghost");
    // The first row uses text-empty and not ghost, yet expects the same message as the missing
    // nodes.
    const std::vector<InverseCase> rows{
        stale(UpdateTextCommand(NodeID("text-empty"), "x"),
              "Command 'Update text' can no longer be applied to the current document."),
        stale(UpdateTextCommand(ghost, "x"),
              "Command 'Update text' can no longer be applied to the current document."),
        stale(RenameNodeCommand(ghost, "x"),
              "Command 'Rename node' can no longer be applied to the current document."),
        stale(SetNodeHiddenCommand(ghost, true),
              "Command 'Hide node' can no longer be applied to the current document."),
        stale(SetNodeHiddenCommand(ghost, false),
              "Command 'Show node' can no longer be applied to the current document."),
        stale(SetNodeLockedCommand(ghost, true),
              "Command 'Lock node' can no longer be applied to the current document."),
        stale(SetNodeLockedCommand(ghost, false),
              "Command 'Unlock node' can no longer be applied to the current document."),
        stale(UpdateStyleCommand(ghost, {}),
              "Command 'Update style' can no longer be applied to the current document."),
        stale(UpdateStrokeCommand(ghost, std::nullopt, 1),
              "Command 'Update stroke' can no longer be applied to the current document."),
        {.name = "paint of a missing node has no fill",
         .before = fixture,
         .command = UpdatePaintCommand(ghost, gradient()),
         .kind = typeid(UpdatePaintCommand),
         .label = "Update paint",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 EXPECT_EQ(held<UpdatePaintCommand>(inverse).nodeId, NodeID("ghost"));
                 // The command carries a gradient, so a missing fill here shows that the inverse
                 // did not take its value from the command.
                 EXPECT_EQ(held<UpdatePaintCommand>(inverse).fill, std::nullopt);
             }},
        {.name = "effects of a missing node are empty",
         .before = fixture,
         .command = UpdateEffectsCommand(ghost, threeShadows),
         .kind = typeid(UpdateEffectsCommand),
         .label = "Update effects",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 EXPECT_TRUE(held<UpdateEffectsCommand>(inverse).effects.empty());
             }},
        {.name = "stroke restores paint and width",
         .before = styled,
         .command = UpdateStrokeCommand(NodeID("rect-1"), std::nullopt, 9),
         .kind = typeid(UpdateStrokeCommand),
         .label = "Update stroke",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 EXPECT_EQ(held<UpdateStrokeCommand>(inverse).stroke, Paint(ColorValue("#00FF00")));
                 // 3 is the width set by styledFixture; the command itself carries 9. Paint and
                 // width must both come back, because one stroke command overwrites both.
                 EXPECT_EQ(held<UpdateStrokeCommand>(inverse).strokeWidth, 3);
             }},
        {.name = "text restores the old text",
         .before = fixture,
         .command = UpdateTextCommand(NodeID("text-1"), "Bye"),
         .kind = typeid(UpdateTextCommand),
         .label = "Update text",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 // The inverse holds the fixture's text, not the "Bye" that the command brings.
                 EXPECT_EQ(held<UpdateTextCommand>(inverse).text, "Hello");
             }},
    };
    for (const InverseCase& row : rows) {
        runInverseCase(row);
    }
}

} // namespace
} // namespace zentik
