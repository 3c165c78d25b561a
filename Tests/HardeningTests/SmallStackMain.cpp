// The hardening tests run on a thread with a small stack, so that the deep chain (HostileDocuments.hpp) only
// has to be deeper than this stack could hold at one small frame a level: any walk that recurses once per
// level crashes here, at a fraction of the work a chain deeper than a process's main stack takes under the
// sanitizers.

#include "HostileDocuments.hpp"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdio>

namespace {

void* runAllTests(void* result) {
    *static_cast<int*>(result) = RUN_ALL_TESTS();
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, zentik::test_support::testStackBytes);
    int result = 1;
    pthread_t thread;
    if (pthread_create(&thread, &attributes, runAllTests, &result) != 0) {
        std::fputs("cannot start the test thread\n", stderr);
        return 1;
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return result;
}
