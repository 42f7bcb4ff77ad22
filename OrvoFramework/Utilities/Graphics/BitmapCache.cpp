#include "Utilities/Graphics/BitmapCache.h"

#include <map>

#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

namespace {

// Keys in the order of their UTF-16 units, letter case included.
using Entries = std::map<WString, ConstRCPtr<LBitmap>>;

Entries& GetEntries() {
    static Entries& entries = *new Entries();  // never destroyed: bitmaps may leave it during static destruction
    return entries;
}

}  // namespace

ConstRCPtr<LBitmap> BitmapCache::Find(const WString& key) {
    const Entries& entries = GetEntries();
    const auto found = entries.find(key);
    return found != entries.end() ? found->second : nullptr;
}

void BitmapCache::Add(const WString& key, const ConstRCPtr<LBitmap>& bitmap) {
    if (GetEntries().emplace(key, bitmap).second) {
        bitmap->AddInternalRef();
    }
}

bool BitmapCache::Holds(const WString& key, const LBitmap* bitmap) {
    const Entries& entries = GetEntries();
    const auto found = entries.find(key);
    return found != entries.end() && found->second.Get() == bitmap;
}

void BitmapCache::Remove(const WString& key) {
    // Taken out of the map before its reference goes, so that the release never runs inside the map.
    Entries::node_type entry = GetEntries().extract(key);
    if (entry) {
        entry.mapped()->ReleaseInternalRef();
    }
}

int32_t BitmapCache::GetCount() { return static_cast<int32_t>(GetEntries().size()); }

}  // namespace Orvo
