#pragma once
// ControlSkinKey: the class, skin name and suffix list that identify one control skin in the JSON
// reader's maps, the external-file cache and the storage backend's map of control skins.
#include <compare>
#include <vector>

#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

struct ControlSkinKey {
    WString className;
    WString skinName;
    std::vector<WString> suffixes;

    ControlSkinKey() = default;
    ControlSkinKey(const WString& className, const WString& skinName, const StringArray& suffixArray)
        : className(className), skinName(skinName) {
        for (int32_t i = 0; i < suffixArray.GetCount(); ++i) {
            suffixes.push_back(suffixArray[static_cast<uint32_t>(i)]);
        }
    }

    // Class, then skin name (code-unit order), then the suffix lists element by element.
    bool operator<(const ControlSkinKey& other) const {
        if (className != other.className) {
            return className < other.className;
        }
        if (skinName != other.skinName) {
            return skinName < other.skinName;
        }
        return suffixes < other.suffixes;
    }
};

}  // namespace Orvo
