/*
 * Covers LColorizer::Create and CreateNamed, which intern fills in a shared registry: equal
 * content returns the object already there, generated names start with "*" and encode type,
 * colours and gradient points, and released fills leave the registry. The fixture's TearDown
 * expects the registry to be empty, so every test must drop each colorizer it holds.
 */
#include "ControlBase/Skin/Colorizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvo {
namespace {

const ColorF kRed(1, 0, 0, 1);
const ColorF kBlack(0, 0, 0, 1);
const ColorF kWhite(1, 1, 1, 1);

// End colour and points are zero here, but Create ignores them for solid fills anyway.
RCPtr<LColorizer> Solid(const ColorF& color) { return LColorizer::Create(color, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0); }

// A black-to-white gradient from (0, 0) to (0, endY).
RCPtr<LColorizer> Gradient(int32_t type, float endY = 1) {
    return LColorizer::Create(kBlack, type, kWhite, 0, 0, 0, endY);
}

class ColorizerTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(LColorizer::Registry::GetCount(), 0); }
};

TEST_F(ColorizerTest, SolidColorizersShareOneObjectNamedByColour) {
    RCPtr<LColorizer> red = Solid(kRed);
    // Generated name: "*", the type index, then the colour in hex.
    EXPECT_TRUE(red->GetName() == u"*0:0xffff0000");
    RCPtr<LColorizer> noisy = LColorizer::Create(kRed, COLORIZER_SOLID, kWhite, 0.5f, 0.25f, 1, 1);
    // A solid fill with extra gradient data is the same object, and its end colour and points read
    // back as zero.
    EXPECT_EQ(noisy, red);
    EXPECT_TRUE(red->GetEndColor() == ColorF());
    EXPECT_EQ(red->GetEndX(), 0.0f);
}

TEST_F(ColorizerTest, GradientNameCarriesEndColourAndPoints) {
    RCPtr<LColorizer> linear = Gradient(COLORIZER_LINEAR_GRADIENT);
    // A gradient name adds the end colour and the four points, each with six decimals.
    EXPECT_TRUE(linear->GetName() == u"*1:0xff000000:0xffffffff:0.000000:0.000000:0.000000:1.000000");
    RCPtr<LColorizer> radial = Gradient(COLORIZER_RADIAL_GRADIENT);
    EXPECT_NE(linear, radial);
    EXPECT_TRUE(radial->GetName() == u"*2:0xff000000:0xffffffff:0.000000:0.000000:0.000000:1.000000");
    // A different end point makes a distinct object.
    EXPECT_NE(Gradient(COLORIZER_LINEAR_GRADIENT, 0.5f), linear);
}

TEST_F(ColorizerTest, OpaqueColoursSortBeforeTransparentOnes) {
    RCPtr<LColorizer> faint = Solid(ColorF(1, 0, 0, 0.25f));
    RCPtr<LColorizer> opaque = Solid(kRed);
    EXPECT_TRUE(opaque->IsLessThan(faint.Get()));
    EXPECT_FALSE(faint->IsLessThan(opaque.Get()));
    // The opaque red sits at index 0, ahead of the transparent one, so the registry is kept in
    // this order.
    EXPECT_EQ(LColorizer::Registry::IndexOf(opaque.Get()), 0);
    // Any comparison against null answers false.
    EXPECT_FALSE(opaque->IsLessThan(nullptr));
    EXPECT_FALSE(opaque->HasSameContent(nullptr));
    EXPECT_FALSE(opaque->IsIdentical(nullptr));
}

TEST_F(ColorizerTest, SubStepColourDifferencesAreDifferentObjectsWithEqualNames) {
    RCPtr<LColorizer> a = Solid(ColorF(0.5f, 0, 0, 1));
    // The 0.001 difference is finer than the name's hex step: two objects with one name.
    RCPtr<LColorizer> b = Solid(ColorF(0.5f + 0.001f, 0, 0, 1));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->GetName() == b->GetName());
    // The order must stay consistent: the two can't each sort before the other.
    EXPECT_FALSE(a->IsLessThan(b.Get()) && b->IsLessThan(a.Get()));
}

TEST_F(ColorizerTest, NamedCreationSharesEqualContentAndRefusesConflicts) {
    RCPtr<LColorizer> named = LColorizer::CreateNamed(u"accent", kRed, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0);
    ASSERT_TRUE(named);
    // The same name with the same content returns the existing object.
    EXPECT_EQ(LColorizer::CreateNamed(u"accent", kRed, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0), named);
    // The same name with other content is refused, as is an empty name and one starting with "*"
    // like the generated names.
    EXPECT_FALSE(LColorizer::CreateNamed(u"accent", kWhite, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0));
    EXPECT_FALSE(LColorizer::CreateNamed(u"", kRed, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0));
    EXPECT_FALSE(LColorizer::CreateNamed(u"*x", kRed, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0));
    // An unnamed request for the same content now finds the named object.
    EXPECT_EQ(Solid(kRed), named);
    EXPECT_TRUE(named->GetName() == u"accent");
}

TEST_F(ColorizerTest, NamingAnUnnamedFillRenamesIt) {
    RCPtr<LColorizer> unnamed = Gradient(COLORIZER_LINEAR_GRADIENT);
    RCPtr<LColorizer> named =
        LColorizer::CreateNamed(u"fade", kBlack, COLORIZER_LINEAR_GRADIENT, kWhite, 0, 0, 0, 1);
    // Naming content that already exists returns that object and renames it to the given name.
    EXPECT_EQ(named, unnamed);
    EXPECT_TRUE(unnamed->GetName() == u"fade");
}

TEST_F(ColorizerTest, NanColourNeverMatches) {
    const ColorF nan(std::nanf(""), 0, 0, 1);
    RCPtr<LColorizer> a = Solid(nan);
    RCPtr<LColorizer> b = Solid(nan);
    // NaN never equals itself, so each request registers a new object.
    EXPECT_NE(a, b);
    EXPECT_EQ(LColorizer::Registry::GetCount(), 2);
}

TEST_F(ColorizerTest, ReleasedColorizerIsMadeAnew) {
    RCPtr<LColorizer> white = Solid(kWhite);
    white = nullptr;
    // Releasing the last holder removes the fill from the registry.
    EXPECT_EQ(LColorizer::Registry::GetCount(), 0);
    white = Solid(kWhite);
    // The fill made again is a fresh object with an internal count of 1.
    EXPECT_EQ(white->GetInternalReferenceCount(), 1);
}

}  // namespace
}  // namespace Orvo
