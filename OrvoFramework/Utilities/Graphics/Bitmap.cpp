/*
 * Loads, shares and cuts the images that skins show. Load makes a cache key from the name and
 * returns the cached bitmap when there is one. Otherwise it decodes a resource or file through the
 * platform image functions and caches the result only when IsUsable accepts it. Sub-bitmaps hold
 * only an offset, a size and their root, so pixel reads, handles and locks all go through
 * GetRoot's image. GetWriteable copies a locked rectangle into a new root that owns its pixel
 * buffer.
 */
#include "Utilities/Graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Utilities/Graphics/BitmapCache.h"
#include "Utilities/Storage/FilePaths.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo {

namespace Gfx = Platform::Graphics;

namespace {

const char* const kBitmapErrorFile = "OrvoFramework\\Utilities\\Graphics\\Bitmap";

// Names that start with this prefix are resource names, which GetCacheKey upper-cases.
const char16_t kResourcePrefix[] = u"::";
const char16_t kImageResourceType[] = u"GDIPLUS";

// a + b held to the 32-bit range: a position that far out lies outside every image either way.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The sum is done in 64 bits and clamped, so 2147483600 + 100 gives INT32_MAX rather than
    // wrapping to a negative position.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Unlocks on every way out of a scope that locked.
class ScopedUnlock {
public:
    // The lock data is held by reference, so it must outlive this object. Copying is deleted so
    // that each lock is unlocked only once.
    ScopedUnlock(Gfx::Image* image, Gfx::BitmapData& data) : m_image(image), m_data(data) {}
    ~ScopedUnlock() { Gfx::BitmapUnlockBits(m_image, &m_data); }
    ScopedUnlock(const ScopedUnlock&) = delete;
    ScopedUnlock& operator=(const ScopedUnlock&) = delete;

private:
    Gfx::Image* m_image;
    Gfx::BitmapData& m_data;
};

}  // namespace

LBitmap::LBitmap(const WString& name, const WString& key) : m_name(name), m_key(key) {
    std::vector<uint8_t> bytes;
    // When loading or decoding fails, the constructor leaves m_image null and the sizes 0, and
    // Load then rejects the bitmap through IsUsable.
    if (FAILED(LoadResourceOrFile(name, WString(kImageResourceType), bytes))) {
        return;
    }
    Gfx::Image* image = nullptr;
    if (Gfx::CreateBitmapFromStream(std::as_bytes(std::span(bytes)), &image) != Gfx::Status::Ok) {
        return;
    }
    m_image.reset(image);
    m_width = image->GetWidth();
    m_height = image->GetHeight();
}

WString LBitmap::GetCacheKey(const WString& name) {
    // Resource names ignore case; file names do not, so a file is known by its canonical path as it is.
    return name.StartsWith(WString(kResourcePrefix)) ? name.ToUpper() : GetLongPath(name);
}

ConstRCPtr<LBitmap> LBitmap::Load(const WString& name) {
    const WString key = GetCacheKey(name);
    ConstRCPtr<LBitmap> bitmap = BitmapCache::Find(key);
    if (bitmap) {
        return bitmap;
    }
    bitmap = new LBitmap(name, key);
    // An unusable bitmap is never added to the cache, so a later Load of the same name tries to
    // decode it again.
    if (!bitmap->IsUsable()) {
        return nullptr;
    }
    BitmapCache::Add(key, bitmap);
    return bitmap;
}

bool LBitmap::IsUsable() const {
    // A sub-bitmap fails here, as does an image whose decoded size differs from the recorded width
    // and height.
    return m_image && !m_parent && m_image->GetWidth() == m_width && m_image->GetHeight() == m_height;
}

ConstRCPtr<LBitmap> LBitmap::CreateSubBitmap(int32_t x, int32_t y, int32_t width, int32_t height) const {
    // x and y are reset as well, so (5, 5, 0, 10) gives this whole bitmap at its own offset and
    // ignores the 5s.
    if (width <= 0 || height <= 0) {
        x = 0;
        y = 0;
        width = m_width;
        height = m_height;
    }
    auto* sub = new LBitmap();
    ConstRCPtr<LBitmap> result(sub);
    // Offsets add up into root coordinates: a cut at (10, 20) of a bitmap that lies at (100, 0) in
    // its root lies at (110, 20).
    sub->m_x = SaturatingAdd(m_x, x);
    sub->m_y = SaturatingAdd(m_y, y);
    sub->m_width = width;
    sub->m_height = height;
    // The parent is always the root, so cutting from a sub-bitmap never makes a chain deeper than
    // one level.
    sub->m_parent = m_parent ? m_parent : ConstRCPtr<LBitmap>(this);
    return result;
}

ConstRCPtr<LBitmap> LBitmap::CreateWithOwnPixels(int32_t width, int32_t height) {
    auto* made = new LBitmap();
    ConstRCPtr<LBitmap> result(made);
    made->m_width = width;
    made->m_height = height;
    // The zeroed buffer comes first because the image is built over its memory; this is why the
    // destructor drops m_image before m_data.
    made->m_data = LBitmapData::CreateWithBuffer(width, height, 0);
    LBitmapData& data = *made->m_data.GetRaw();
    Gfx::Image* image = nullptr;
    if (Gfx::CreateBitmapFromScan0(width, height, data.GetStride(), Gfx::PixelFormat32bppARGB,
                                   reinterpret_cast<uint8_t*>(data.GetPixel(0, 0)), &image) != Gfx::Status::Ok) {
        ThrowBitmapRuntimeError("Orvo::LBitmap::CreateWithOwnPixels", __LINE__);
    }
    made->m_image.reset(image);
    return result;
}

ConstRCPtr<LBitmap> LBitmap::GetWriteable() const {
    Gfx::Image* source = GetGdiplusBitmap();
    // The rectangle is in root coordinates, since m_x and m_y are offsets into the root's image.
    const Gfx::Rect rect{m_x, m_y, m_width, m_height};
    Gfx::BitmapData lock;
    if (Gfx::BitmapLockBits(source, &rect, Gfx::ImageLockModeRead, Gfx::PixelFormat32bppARGB, &lock) !=
        Gfx::Status::Ok) {
        ThrowBitmapRuntimeError("Orvo::LBitmap::GetWriteable", 409);
    }
    // The lock is released on every exit, including a throw from CreateWithOwnPixels.
    ScopedUnlock unlock(source, lock);
    ConstRCPtr<LBitmap> copy = CreateWithOwnPixels(m_width, m_height);
    LBitmapData& target = *copy->m_data.GetRaw();
    const auto* row = static_cast<const uint8_t*>(lock.scan0);
    // Source rows advance by the lock's stride, which can be wider than the m_width * 4 bytes
    // copied for each row.
    for (int32_t y = 0; y < m_height; ++y, row += lock.stride) {
        std::memcpy(target.GetPixel(0, y), row, static_cast<size_t>(m_width) * sizeof(int32_t));
    }
    return copy;
}

Gfx::Image* LBitmap::GetGdiplusBitmap() const { return GetRoot().m_image.get(); }

uintptr_t LBitmap::GetHandle(const ConstRCPtr<LBitmap>& bitmap) {
    return bitmap ? reinterpret_cast<uintptr_t>(bitmap->GetGdiplusBitmap()) : 0;
}

ConstRCPtr<LBitmapData> LBitmap::GetBitmapData() const {
    const LBitmap& root = GetRoot();
    // This locks the root's whole image, not just this bitmap's rectangle.
    return ConstRCPtr<LBitmapData>(new LBitmapData(ConstRCPtr<LBitmap>(&root), Gfx::ImageLockModeRead, nullptr));
}

ColorF LBitmap::GetPixelColor(int32_t x, int32_t y) const {
    uint32_t argb = 0;
    if (Gfx::BitmapGetPixel(GetGdiplusBitmap(), SaturatingAdd(m_x, x), SaturatingAdd(m_y, y), &argb) !=
        Gfx::Status::Ok) {
        // Any failure status from the platform call, such as a position outside the image, gives
        // transparent black.
        return ColorF(0, 0, 0, 0);
    }
    return ColorF(argb);
}

WString LBitmap::ToString() const {
    const WString& name = GetRoot().m_name;
    // The colorizer's name is used only when the root has no name.
    if (name.IsEmpty() && m_colorizer) {
        return m_colorizer->GetName();
    }
    return name;
}

ORVORESULT LBitmap::ReleaseInternalReferences() {
    // The Holds check keeps a different bitmap cached under the same key from being removed.
    if (!m_name.IsEmpty() && BitmapCache::Holds(m_key, this)) {
        m_name = WString();  // a repeated call finds nothing more to do
        BitmapCache::Remove(m_key);
    }
    return LRefCountedObject::ReleaseInternalReferences();
}

LBitmap::~LBitmap() {
    // The image may lie over the data's memory: it goes first.
    m_image.reset();
    m_colorizer = nullptr;
    m_data = nullptr;
}

void ThrowBitmapRuntimeError(const char* function, int line) {
    ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "", function, kBitmapErrorFile, line));
}

void ThrowBitmapDomainError(const char* function, int line) {
    ThrowDomainError(ComposeExceptionMessage("Domain Error", "", function, kBitmapErrorFile, line).c_str());
}

}  // namespace Orvo
