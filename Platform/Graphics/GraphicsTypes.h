#pragma once
// The plain values that drawing with the graphics library is described with: points and the modes of a
// graphics object, numbered as the framework's code passes them.
#include <cstdint>

namespace Platform::Graphics {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct PointF {
    float x = 0;
    float y = 0;
};

// How edges of lines and shapes are drawn. The fast modes draw hard edges; the quality modes anti-alias.
enum class SmoothingMode : int32_t { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };

// How an image is sampled when it is drawn at another size.
enum class InterpolationMode : int32_t {
    Default = 0,
    LowQuality = 1,
    HighQuality = 2,
    Bilinear = 3,
    Bicubic = 4,
    NearestNeighbor = 5,
    HighQualityBilinear = 6,
    HighQualityBicubic = 7,
};

// Where pixel centres lie: at whole coordinates (the fast modes and None) or half a pixel further on.
enum class PixelOffsetMode : int32_t { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, Half = 4 };

// Whether drawing blends over what is there or replaces it, alpha included.
enum class CompositingMode : int32_t { SourceOver = 0, SourceCopy = 1 };

// Recorded for text drawing, which reads it.
enum class TextRenderingHint : int32_t {
    SystemDefault = 0,
    SingleBitPerPixelGridFit = 1,
    SingleBitPerPixel = 2,
    AntiAliasGridFit = 3,
    AntiAlias = 4,
    ClearTypeGridFit = 5,
};

// Which points a path fills: Alternate is the even-odd rule.
enum class FillMode : int32_t { Alternate = 0, Winding = 1 };

// Whether a transformation applies before (Prepend) or after (Append) the one already held.
enum class MatrixOrder : int32_t { Prepend = 0, Append = 1 };

// How a gradient continues past its two points: Tile starts it over.
enum class WrapMode : int32_t { Tile = 0, TileFlipX = 1, TileFlipY = 2, TileFlipXY = 3, Clamp = 4 };

// How a new clip rectangle meets the clip already held.
enum class CombineMode : int32_t { Replace = 0, Intersect = 1 };

// When a flush returns; drawing here is finished when each call returns, so both mean the same.
enum class FlushIntention : int32_t { Flush = 0, Sync = 1 };

}  // namespace Platform::Graphics
