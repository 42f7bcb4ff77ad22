#pragma once
// The installed font files that the OpenGL text path can index: the TrueType and OpenType files and the
// font collections that fontconfig lists. Paths are UTF-8.
#include <optional>
#include <string>
#include <vector>

namespace Platform::GL {

// Every listed ".ttf" and ".otf" file, then every ".ttc" file (extensions compared without regard to case),
// each path once, in name order within each group. Nothing when fontconfig cannot be initialised.
std::optional<std::vector<std::string>> ListSystemFontFiles();

}  // namespace Platform::GL
