/*
 * Keeps the process-wide font family source in one atomic pointer; setting it swaps the new source
 * in and returns the previous one.
 */
#include "Renderer/FontRenderer/FontFamilySource.h"

#include <atomic>

namespace Orvo {

namespace {
std::atomic<IFontFamilySource*> g_familySource{nullptr};
}  // namespace

IFontFamilySource* GetFontFamilySource() { return g_familySource.load(); }
IFontFamilySource* SetFontFamilySource(IFontFamilySource* source) { return g_familySource.exchange(source); }

}  // namespace Orvo
