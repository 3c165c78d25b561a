#include "DuzaziDurOred/Session/KeptLayoutMemory.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace zentik {
namespace {

constexpr Size kViewport{1440, 900};

ResolvedLayout freshLayout(const DesignDocument& document) {
    return LayoutEngine().layout(document, kViewport);
}

// The kept table is written again only once no copy of the state shows it; a refused document leaves no
// entry of the table's earlier layout behind.
TEST(KeptLayoutMemory, ReusesOnlyATableNoCopyHolds) {
    const DesignDocument wide = test_support::wide(50);
    const DesignDocument minimal = test_support::minimalValid();
    KeptLayoutMemory memory;

    SharedValue<ResolvedLayout> first = memory.layoutOrEmpty(wide, kViewport);
    ASSERT_EQ(*first, freshLayout(wide));
    const SharedValue<ResolvedLayout> heldByACopy = first;
    memory.reclaim(std::move(first));
    const SharedValue<ResolvedLayout> second = memory.layoutOrEmpty(minimal, kViewport);
    EXPECT_EQ(*second, freshLayout(minimal));
    EXPECT_EQ(*heldByACopy, freshLayout(wide));

    memory.reclaim(second);
    EXPECT_EQ(*memory.layoutOrEmpty(wide, kViewport), freshLayout(wide));
    EXPECT_EQ(*second, freshLayout(minimal));

    memory.reclaim(memory.layoutOrEmpty(wide, kViewport));
    EXPECT_TRUE(memory.layoutOrEmpty(DesignDocument::empty("0.1"), kViewport)->empty());
}

} // namespace
} // namespace zentik
