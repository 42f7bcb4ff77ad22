#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// These tests start SDL's video subsystem; whatever the environment, they must never reach a
// real display, so the dummy driver is forced for the whole program.
class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE); }
};

const auto* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}  // namespace
