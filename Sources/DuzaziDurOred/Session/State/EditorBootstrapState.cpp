/*
 * Prepares what an editor session starts from by running a document through the layout engine and
 * then the render command builder. Each stage has a wrapper that turns the model's Error into an
 * empty result, so one failed stage does not stop the session from opening. The wrappers come in
 * two forms: a plain one that allocates afresh, and one that reuses memory the caller passes in.
 * Layout must come first, because the commands are built from its result.
 */
#include "DuzaziDurOred/Session/State/EditorBootstrapState.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "Platform/Error.hpp"
#include "ZezezeZA/ZezezeZA.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace zentik {

namespace {

// Ids are left to the markup reader, which derives them from the names.
constexpr std::string_view kSampleMarkup =
    R"(<Page name="Poster" width="1080" height="1350" background="#F8FAFC">
  <Column name="Content" x="90" y="96" width="900" padding="64" gap="34" background="#FFFFFF" radius="36">
    <Text name="Badge" size="28" weight="700" color="#2563EB">DI DIDOZA ZUDARU</Text>
    <Text name="Headline" size="86" weight="900" color="#0F172A">Diseños editables para humanos e IA</Text>
    <Text name="Subtitle" size="34" color="#64748B">ZezezeZA, layout determinista y comandos semánticos en el mismo documento visual.</Text>
    <Row name="Stats" gap="24">
      <Card name="Stat One" width="250" height="130" background="#DBEAFE" radius="24">
        <Text name="Stat One Text" x="24" y="34" size="28" weight="800" color="#1E40AF">LLM-ready</Text>
      </Card>
      <Card name="Stat Two" width="250" height="130" background="#DCFCE7" radius="24">
        <Text name="Stat Two Text" x="24" y="34" size="28" weight="800" color="#166534">Editable</Text>
      </Card>
      <Card name="Stat Three" width="250" height="130" background="#FDE68A" radius="24">
        <Text name="Stat Three Text" x="24" y="34" size="28" weight="800" color="#92400E">Testeable</Text>
      </Card>
    </Row>
    <Button name="CTA" width="360" height="88" background="#2563EB" radius="30">
      <Text name="CTA Label" x="65.6" y="24.8" size="32" weight="800" color="#FFFFFF" horizontalConstraint="center" verticalConstraint="center" constraintRefWidth="360" constraintRefHeight="88">Empezar ahora</Text>
    </Button>
  </Column>
  <Ellipse name="Orb" positioning="overlay" x="760" y="60" width="180" height="180" background="#38BDF8" opacity="0.35" />
  <Rect name="Accent" positioning="overlay" x="90" y="1180" width="900" height="34" background="#0F172A" radius="17" />
</Page>)";

} // namespace

// The order of the members in the struct matters: document is set before resolvedLayout, and that
// before renderCommands, each reading the one before. The document is read through this-> because
// the parameter of the same name has already been moved from.
EditorBootstrapState::EditorBootstrapState(std::string title, DesignDocument document, Size viewportSize)
    : title(std::move(title)), document(std::move(document)),
      resolvedLayout(layoutOrEmpty(this->document, viewportSize)),
      renderCommands(renderCommandsOrEmpty(this->document, resolvedLayout)), viewportSize(viewportSize) {}

// Starts from an empty table and a scratch of its own, which is dropped on return; a caller that
// lays out repeatedly saves those allocations with the other overload.
ResolvedLayout layoutOrEmpty(const DesignDocument& document, Size viewportSize) {
    LayoutScratch scratch;
    return layoutOrEmpty(document, viewportSize, ResolvedLayout{}, scratch);
}

// The table is taken by value, so a caller moves its old one in and gets the same memory back
// filled with the new layout. Passing it without a move costs a copy.
ResolvedLayout layoutOrEmpty(const DesignDocument& document, Size viewportSize, ResolvedLayout resolved,
                             LayoutScratch& scratch) {
    try {
        LayoutEngine().layout(document, viewportSize, resolved, scratch);
    } catch (const Error&) {
        // The engine leaves the table empty on failure.
    }
    return resolved;
}

std::vector<RenderCommand> renderCommandsOrEmpty(const DesignDocument& document,
                                                 const ResolvedLayout& layout) {
    // The empty third argument stands for the storage and selects the longer overload; without it
    // this function would call itself.
    return renderCommandsOrEmpty(document, layout, {});
}

// The storage is moved into the builder, so after a refusal its memory is not handed back and the
// caller gets a new empty list.
std::vector<RenderCommand> renderCommandsOrEmpty(const DesignDocument& document, const ResolvedLayout& layout,
                                                 std::vector<RenderCommand> storage,
                                                 const LayoutScratch* layoutPass) {
    try {
        // With a layout pass the builder can reuse the child lists already read; without one it
        // works from the document and the layout alone. A pass from another document would not
        // match the layout given here.
        if (layoutPass != nullptr) {
            return RenderCommandBuilder().buildCommands(document, layout, std::move(storage), *layoutPass);
        }
        return RenderCommandBuilder().buildCommands(document, layout, std::move(storage));
    } catch (const Error&) {
        return {};
    }
}

// The markup is parsed at each call, so every caller owns a separate document. Only an Error leads
// to the empty document; anything else, such as running out of memory, reaches the caller.
DesignDocument EditorBootstrapState::sampleDocument() {
    try {
        return ZezezeZA::document(kSampleMarkup);
    } catch (const Error&) {
        return DesignDocument::empty(std::string(DesignPersistenceModule::currentZentikSchemaVersion));
    }
}

} // namespace zentik
