#pragma once
// The process-wide bitmap cache: loaded bitmaps by cache key, so that every load of one image shares one
// decoded copy. The cache's reference to a bitmap counts as an internal reference of it, so a bitmap
// leaves the cache when its last outside holder lets go. Used on the UI thread only; it takes no lock.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LBitmap;

class BitmapCache {
public:
    // The cached bitmap of that key, or null.
    static ConstRCPtr<LBitmap> Find(const WString& key);
    // Caches the bitmap under the key, which must be free.
    static void Add(const WString& key, const ConstRCPtr<LBitmap>& bitmap);
    // Whether the key holds exactly that bitmap.
    static bool Holds(const WString& key, const LBitmap* bitmap);
    // Drops the key's entry and the internal reference it counted.
    static void Remove(const WString& key);
    static int32_t GetCount();
};

}  // namespace Orvo
