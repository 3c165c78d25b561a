/*
 * Pins the static name constants of DuzaziDurOredModule, its own and those of seven Design
 * modules, to literal strings. EXPECT_EQ carries on after a mismatch, so a single run reports
 * every name that differs.
 */
#include "DuzaziDurOred/Session/DuzaziDurOredModule.hpp"

#include <gtest/gtest.h>

namespace zentik {
namespace {

TEST(DuzaziDurOredModuleTest, NamesTheEditorCoreAndTheModulesItBuildsOn) {
    EXPECT_EQ(DuzaziDurOredModule::name, "DuzaziDurOred");
    EXPECT_EQ(DuzaziDurOredModule::animationModuleName, "DesignAnimation");
    EXPECT_EQ(DuzaziDurOredModule::commandsModuleName, "DesignCommands");
    EXPECT_EQ(DuzaziDurOredModule::documentModuleName, "DesignDocument");
    EXPECT_EQ(DuzaziDurOredModule::interactionModuleName, "DesignInteraction");
    EXPECT_EQ(DuzaziDurOredModule::layoutModuleName, "DesignLayout");
    EXPECT_EQ(DuzaziDurOredModule::persistenceModuleName, "DesignPersistence");
    EXPECT_EQ(DuzaziDurOredModule::prototypeModuleName, "DesignPrototype");
}

} // namespace
} // namespace zentik
