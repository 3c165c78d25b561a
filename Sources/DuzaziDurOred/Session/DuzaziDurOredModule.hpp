/*
 * Gathers the names of the editor core and its modules as compile-time constants, so a reader of
 * this struct needs no other module descriptor.
 */
#pragma once

#include "DesignAnimation/DesignAnimationModule.hpp"
#include "DesignCommands/DesignCommandsModule.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/DesignInteractionModule.hpp"
#include "DesignLayout/DesignLayoutModule.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPrototype/DesignPrototypeModule.hpp"

#include <string_view>

namespace zentik {

// Descriptor of the editor core and the modules it builds on; each name is the module's own.
struct DuzaziDurOredModule {
    // The struct serves as a scope for constants, so creating an instance is a compile error.
    DuzaziDurOredModule() = delete;

    static constexpr std::string_view name = "DuzaziDurOred";
    // Taken from the module's own constant, so a renamed module changes here without an edit.
    // These are views of static text and own nothing.
    static constexpr std::string_view animationModuleName = DesignAnimationModule::name;
    static constexpr std::string_view commandsModuleName = DesignCommandsModule::name;
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    static constexpr std::string_view interactionModuleName = DesignInteractionModule::name;
    static constexpr std::string_view layoutModuleName = DesignLayoutModule::name;
    static constexpr std::string_view persistenceModuleName = DesignPersistenceModule::name;
    static constexpr std::string_view prototypeModuleName = DesignPrototypeModule::name;
};

} // namespace zentik
