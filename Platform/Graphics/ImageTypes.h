#pragma once
// The plain values that images of the graphics library are described and locked with: pixel formats,
// lock modes, rectangles and the lock record.
#include <cstdint>

namespace Platform::Graphics {

using PixelFormat = int32_t;
// 32-bit pixels in the byte order blue, green, red, alpha; colours not multiplied by alpha.
constexpr PixelFormat PixelFormat32bppARGB = 0x26200A;
// The same layout with colours multiplied by alpha: the format of bitmaps made for drawing into, which cairo
// draws into directly.
constexpr PixelFormat PixelFormat32bppPARGB = 0xE200B;

// Lock modes, combined as flags.
constexpr uint32_t ImageLockModeRead = 0x1;
constexpr uint32_t ImageLockModeWrite = 0x2;
constexpr uint32_t ImageLockModeUserInputBuf = 0x4;

// The unit of image bounds.
enum class Unit : int32_t { World = 0, Display = 1, Pixel = 2 };

// A rectangle of whole pixels: origin and size.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// What a lock hands out: the locked rectangle's size, the bytes from one row to the next, the format and
// the address of its first pixel. reserved identifies the lock; the unlock must pass the same record.
struct BitmapData {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t stride = 0;
    PixelFormat pixelFormat = 0;
    void* scan0 = nullptr;
    uintptr_t reserved = 0;
};

}  // namespace Platform::Graphics
