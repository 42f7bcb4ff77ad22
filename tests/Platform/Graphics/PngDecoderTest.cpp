#include "Platform/Graphics/PngDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Platform/Graphics/ImageFunctions.h"
#include "support/PngFixture.h"

namespace Platform::Graphics {
namespace {

// Opaque colours, full transparency and half transparency, laid out as 3 x 2.
const std::vector<uint32_t> kPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                       0xFFFFFFFFu, 0x00000000u, 0x80FF8000u};

ImagePtr Decode(const std::vector<std::byte>& bytes, Status expected = Status::Ok) {
    Image* image = nullptr;
    EXPECT_EQ(CreateBitmapFromStream(bytes, &image), expected);
    return ImagePtr(image);
}

uint32_t PixelAt(Image* image, int32_t x, int32_t y) {
    uint32_t argb = 0xDEADBEEFu;
    EXPECT_EQ(BitmapGetPixel(image, x, y, &argb), Status::Ok);
    return argb;
}

TEST(PngDecoder, DecodesIntoStraightColoursInBlueGreenRedAlphaOrder) {
    ImagePtr image = Decode(OrvoTest::EncodePng(3, 2, kPixels));
    ASSERT_TRUE(image);
    uint32_t width = 0;
    uint32_t height = 0;
    EXPECT_EQ(GetImageWidth(image.get(), &width), Status::Ok);
    EXPECT_EQ(GetImageHeight(image.get(), &height), Status::Ok);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(PixelAt(image.get(), i % 3, i / 3), kPixels[i]) << "pixel " << i;
    }
    // A half transparent colour comes back within the rounding of its premultiplied form.
    const uint32_t half = PixelAt(image.get(), 2, 1);
    EXPECT_EQ(half >> 24, 0x80u);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 0xFF, 1);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 0x80, 1);
    EXPECT_EQ(half & 0xFF, 0u);

    BitmapData data;
    ASSERT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Status::Ok);
    const auto* bytes = static_cast<const uint8_t*>(data.scan0);
    EXPECT_EQ(bytes[0], 0x00);  // red: blue, green, red, alpha
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(BitmapUnlockBits(image.get(), &data), Status::Ok);
}

TEST(PngDecoder, ImageWithoutAlphaChannelIsOpaque) {
    const std::vector<uint32_t> pixels = {0x00123456u, 0x00ABCDEFu};
    ImagePtr image = Decode(OrvoTest::EncodePng(2, 1, pixels, false));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(image.get(), 0, 0), 0xFF123456u);
    EXPECT_EQ(PixelAt(image.get(), 1, 0), 0xFFABCDEFu);
}

// A damaged image is refused when it is loaded, not when it is first drawn.
struct Damage {
    const char* name;
    std::function<void(std::vector<std::byte>&)> apply;
    Status expected;
};

class DamagedPng : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPng, FailsAtLoadWithoutAnImage) {
    // Large enough that its pixel data is a real compressed stream.
    std::vector<uint32_t> pixels(16 * 16);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203u);
    }
    std::vector<std::byte> bytes = OrvoTest::EncodePng(16, 16, pixels);
    GetParam().apply(bytes);
    Image* image = nullptr;
    EXPECT_EQ(CreateBitmapFromStream(bytes, &image), GetParam().expected);
    EXPECT_EQ(image, nullptr);
    ImagePtr owned(image);
}

// Offset of the first byte of a chunk's data.
size_t ChunkData(const std::vector<std::byte>& bytes, const char* type) {
    for (size_t i = 8; i + 4 <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], type, 4) == 0) {
            return i + 4;
        }
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

void PutBigEndian32(std::vector<std::byte>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<std::byte>(value >> (24 - 8 * i));
    }
}

// The checksum a chunk of `length` data bytes at `chunk` must end with (covering its type and data).
uint32_t ChunkChecksum(const std::vector<std::byte>& bytes, size_t chunk, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = chunk + 4; i < chunk + 8 + length; ++i) {
        crc ^= static_cast<uint32_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A header claiming another size, with a checksum that matches it: only the size gives it away.
void ClaimSize(std::vector<std::byte>& bytes, uint32_t width, uint32_t height) {
    const size_t data = ChunkData(bytes, "IHDR");
    PutBigEndian32(bytes, data, width);
    PutBigEndian32(bytes, data + 4, height);
    PutBigEndian32(bytes, data + 13, ChunkChecksum(bytes, data - 8, 13));
}

// A text chunk after the header that claims two gigabytes and holds nothing.
void InsertHugeTextChunk(std::vector<std::byte>& bytes) {
    std::vector<std::byte> chunk(12);
    PutBigEndian32(chunk, 0, 0x7FFFFFFFu);
    std::memcpy(chunk.data() + 4, "tEXt", 4);
    const size_t afterHeader = ChunkData(bytes, "IHDR") + 13 + 4;
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(afterHeader), chunk.begin(), chunk.end());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPng,
    ::testing::Values(
        Damage{"Empty", [](auto& b) { b.clear(); }, Status::UnknownImageFormat},
        Damage{"NotAnImage", [](auto& b) { b.assign(40, std::byte{'x'}); }, Status::UnknownImageFormat},
        Damage{"SignatureOnly", [](auto& b) { b.resize(8); }, Status::InvalidParameter},
        Damage{"CutInHeader", [](auto& b) { b.resize(20); }, Status::InvalidParameter},
        Damage{"CutInPixelData", [](auto& b) { b.resize(ChunkData(b, "IDAT") + 10); }, Status::InvalidParameter},
        Damage{"HeaderChecksumWrong", [](auto& b) { b[ChunkData(b, "IHDR") + 13] ^= std::byte{0xFF}; },
               Status::InvalidParameter},
        Damage{"PixelDataScrambled",
               [](auto& b) {
                   const size_t data = ChunkData(b, "IDAT");
                   for (size_t i = data + 2; i < data + 12; ++i) {
                       b[i] ^= std::byte{0x5A};
                   }
               },
               Status::InvalidParameter},
        Damage{"ChunkLongerThanTheFile", InsertHugeTextChunk, Status::InvalidParameter},
        Damage{"PixelDataLongerThanTheFile",
               [](auto& b) { PutBigEndian32(b, ChunkData(b, "IDAT") - 8, 0x10000u); }, Status::InvalidParameter},
        Damage{"ClaimsTwentyThousandSquare", [](auto& b) { ClaimSize(b, 20000, 20000); }, Status::InvalidParameter},
        Damage{"ClaimsMoreThanTheDecodedLimit", [](auto& b) { ClaimSize(b, 16384, 4097); },
               Status::InvalidParameter}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits are on what an image decodes to, before any of it is decoded: a side up to the limit decodes.
TEST(PngDecoder, DecodesSidesUpToTheLimitAndRefusesLonger) {
    const std::vector<uint32_t> longest(static_cast<size_t>(kMostPngSide), 0xFF336699u);
    ImagePtr image = Decode(OrvoTest::EncodePng(kMostPngSide, 1, longest));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(image.get(), kMostPngSide - 1, 0), 0xFF336699u);
    std::vector<uint32_t> tooLong(longest);
    tooLong.push_back(0xFF336699u);
    EXPECT_FALSE(Decode(OrvoTest::EncodePng(1, kMostPngSide + 1, tooLong), Status::InvalidParameter));
}

TEST(PngDecoder, RefusesMissingArguments) {
    const std::vector<std::byte> bytes = OrvoTest::EncodePng(1, 1, {0xFF000000u});
    EXPECT_EQ(CreateBitmapFromStream(bytes, nullptr), Status::InvalidParameter);
}

}  // namespace
}  // namespace Platform::Graphics
