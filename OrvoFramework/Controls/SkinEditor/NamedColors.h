#pragma once
// The 141 named colours the colour selector offers, and the list of their swatch items that every colour
// selector shares.
#include <cstdint>
#include <span>

#include "Controls/ListBox.h"

namespace Orvo {

struct NamedColor {
    const char16_t* name;
    uint32_t argb;
};

// The named colours in their display order: alphabetical, but "Transparent" between "Tomato" and
// "Turquoise". Each name is also the name of its colorizer in the skin model.
std::span<const NamedColor> GetNamedColors();

// The process-wide list of named-colour items: when filled, one LTaggableConstWrapper per named colour
// around a swatch bitmap made from the colour's named colorizer. Empty until a colour selector fills it.
RCPtr<LListBox::ItemArray>& NamedColorItems();

}  // namespace Orvo
