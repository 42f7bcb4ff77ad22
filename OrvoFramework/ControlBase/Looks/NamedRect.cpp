/*
 * Compares and orders image rectangles so that parts and descriptors can be matched and sorted.
 * File names compare without regard to case, and a rectangle only counts when a file is named, so
 * all file-less rectangles are equal. Sizes order by their 32-bit area, then width, then height.
 */
#include "ControlBase/Looks/NamedRect.h"

namespace Orvo {

namespace {

// Identical text gives 0 at once, before the comparison without regard to case runs.
int32_t CompareFileNames(const WString& a, const WString& b) {
    return a.GetString() == b.GetString() ? 0 : a.Compare(b, false);
}

// The area as the 32-bit product the order was defined with (wrapping, not undefined, on overflow).
int32_t Area(int32_t width, int32_t height) {
    // The product wraps: 65536 by 65536 gives 0, so that size orders like an empty one.
    return static_cast<int32_t>(static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
}

int32_t WrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Both kinds of slash end a component, so "a\b/c.png" gives "c.png" and a trailing slash gives an
// empty string.
WString LastPathComponent(const WString& path) {
    const char16_t* text = path.GetString();
    const char16_t* last = text;
    for (const char16_t* p = text; *p != 0; ++p) {
        if (*p == u'\\' || *p == u'/') {
            last = p + 1;
        }
    }
    return WString(last);
}

}  // namespace

// Equal sizes are never less, which keeps the order strict. For 2x8 against 4x4 both areas are 16,
// so the smaller width puts 2x8 first.
bool IsSizeLess(int32_t width, int32_t height, int32_t otherWidth, int32_t otherHeight) {
    if (width == otherWidth && height == otherHeight) {
        return false;
    }
    const int32_t area = Area(width, height);
    const int32_t otherArea = Area(otherWidth, otherHeight);
    if (area != otherArea) {
        return area < otherArea;
    }
    if (width != otherWidth) {
        return width < otherWidth;
    }
    return height < otherHeight;
}

bool NamedRect::IsEqual(const NamedRect& other) const {
    if (CompareFileNames(fileName, other.fileName) != 0) {
        return false;
    }
    if (fileName.IsEmpty()) {
        return true;
    }
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

bool NamedRect::IsLess(const NamedRect& other) const {
    const int32_t names = CompareFileNames(fileName, other.fileName);
    if (names != 0) {
        return names < 0;
    }
    if (fileName.IsEmpty()) {
        return false;
    }
    if (width != other.width || height != other.height) {
        return IsSizeLess(width, height, other.width, other.height);
    }
    if (x != other.x) {
        return x < other.x;
    }
    return y < other.y;
}

WString NamedRect::ToString() const {
    // The order is y, x, bottom, right, so x 10, y 20, width 5, height 6 gives ":20:10:26:15".
    return LastPathComponent(fileName) + WString(u":%d:%d:%d:%d", y, x, WrappingSum(y, height), WrappingSum(x, width));
}

}  // namespace Orvo
