/*
 * Checks TrafficLight as a signal that stays set once green until SetRed, and LEvent as an
 * auto-reset event shared through RCPtr.
 */
#include <gtest/gtest.h>

#include "ObjectBase/Wrapper.h"
#include "Utilities/Storage/LEvent.h"
#include "Utilities/Storage/TrafficLight.h"

using namespace Orvo;

TEST(TrafficLightTest, StartsRedAndStaysGreenUntilSetRed) {
    RCPtr<LWrapper<TrafficLight, LRefCountedObject>> light(new LWrapper<TrafficLight, LRefCountedObject>());
    EXPECT_FALSE(light->IsSet());
    EXPECT_NE(light->SetGreen(), 0);
    EXPECT_TRUE(light->IsSet());
    EXPECT_TRUE(light->IsSet());
    EXPECT_NE(light->SetRed(), 0);
    EXPECT_EQ(light->Wait(1), WAIT_TIMEOUT);
}

TEST(LEventTest, IsAnAutoResetEventSharedByReference) {
    RCPtr<LEvent> event(new LEvent());
    RCPtr<LEvent> other = event;
    EXPECT_FALSE(other->IsSet());
    event->Set();
    EXPECT_TRUE(other->IsSet());
    // Reading the event through other consumed the signal, so it reads unset here.
    EXPECT_FALSE(event->IsSet());
    event->Set();
    event->Reset();
    EXPECT_EQ(other->Wait(1), WAIT_TIMEOUT);
}
