/*
 * Checks that a manual-reset KernelEvent stays signalled across waits, while an automatic one is
 * consumed by its first wait, even with the longest finite timeout.
 */
#include <gtest/gtest.h>

#include "Platform/Kernel/KernelEvent.h"

using Platform::KernelEvent;

TEST(KernelEventTest, InitialStateAndLongTimeoutsFollowTheKernel) {
    KernelEvent signalledManual(true, true);
    EXPECT_EQ(signalledManual.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(signalledManual.Wait(0), WAIT_OBJECT_0);

    KernelEvent signalledAuto(false, true);
    EXPECT_EQ(signalledAuto.Wait(0xFFFFFFFEu), WAIT_OBJECT_0);  // the longest finite wait is not overflowed
    EXPECT_EQ(signalledAuto.Wait(0), WAIT_TIMEOUT);
}
