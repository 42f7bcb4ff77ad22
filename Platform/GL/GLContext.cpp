/*
 * Holds the program-wide GLContext factory in one atomic, so any thread may read or swap it.
 */
#include "Platform/GL/GLContext.h"

#include <atomic>

namespace Platform::GL {

namespace {
std::atomic<GLContextFactory> g_factory{nullptr};
}  // namespace

GLContextFactory GetGLContextFactory() { return g_factory.load(); }
GLContextFactory SetGLContextFactory(GLContextFactory factory) { return g_factory.exchange(factory); }

}  // namespace Platform::GL
