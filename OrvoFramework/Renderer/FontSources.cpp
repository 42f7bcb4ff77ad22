/*
 * Keeps the process-wide font metrics and font family sources as atomic pointers, null until set;
 * each setter swaps in its source and returns the one it replaced.
 */
#include <atomic>

#include "Renderer/FontFamilySource.h"
#include "Renderer/FontMetricsSource.h"

namespace Orvo {

namespace {
std::atomic<IFontMetricsSource*> g_metricsSource{nullptr};
std::atomic<IFontFamilySource*> g_familySource{nullptr};
}  // namespace

IFontMetricsSource* GetFontMetricsSource() { return g_metricsSource.load(); }
IFontMetricsSource* SetFontMetricsSource(IFontMetricsSource* source) { return g_metricsSource.exchange(source); }
IFontFamilySource* GetFontFamilySource() { return g_familySource.load(); }
IFontFamilySource* SetFontFamilySource(IFontFamilySource* source) { return g_familySource.exchange(source); }

}  // namespace Orvo
