/*
 * Checks the registry of visual part descriptors. Unnamed parts are keyed by their content and get
 * a generated name starting with '*'. Naming such content takes over the existing object, and a
 * part leaves the registry once its last holder lets go. The tests also cover ordering by content,
 * listing names merged with the shared files a FakeFrameworkApp reports, renaming, and loading a
 * missing named part through a loader registered with that app.
 */
#include "ControlBase/Looks/VisualPartDescriptor.h"

#include <gtest/gtest.h>

#include "support/FakeFrameworkApp.h"

namespace Orvo {
namespace {

// Builds a NamedRect from a file name and x, y, width, height.
NamedRect Image(const char16_t* file, int32_t x, int32_t y, int32_t width, int32_t height) {
    return NamedRect{WString(file), x, y, width, height};
}

// Makes an unnamed, stretched image part with no colorizer, cut 20 by 30 at x 0, y 10.
ConstRCPtr<LVisualPartDescriptor> ImagePart(const char16_t* file, float alpha = 1.0f) {
    return LVisualPartDescriptor::CreateImagePart(Image(file, 0, 10, 20, 30), RESIZE_STRETCH, nullptr, alpha,
                                                  NamedRect());
}

TEST(VisualPartDescriptor, UnnamedPartOfEqualContentIsMadeOnce) {
    ConstRCPtr<LVisualPartDescriptor> a = ImagePart(u"Images\\vpd-once.png");
    ConstRCPtr<LVisualPartDescriptor> b = ImagePart(u"images\\VPD-ONCE.png", 1.0000005f);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_TRUE(a->GetName() == u"*vpd-once.png:10:0:40:20:20:30:0::1::0:0:0:0")
        << a->GetName().ToUTF8().GetString();
    EXPECT_EQ(a->GetWidth(), 20);
    EXPECT_EQ(a->GetHeight(), 30);
    EXPECT_NE(ImagePart(u"Images\\vpd-once.png", 0.5f).Get(), a.Get());
}

// The alpha written into the name is the float 0.8f widened to double, not the decimal 0.8.
TEST(VisualPartDescriptor, GeneratedNameWritesTheWidenedAlpha) {
    ConstRCPtr<LVisualPartDescriptor> part = ImagePart(u"vpd-alpha.png", 0.8f);
    EXPECT_TRUE(part->GetName() == u"*vpd-alpha.png:10:0:40:20:20:30:0::0.80000001192092895508::0:0:0:0")
        << part->GetName().ToUTF8().GetString();
}

// Naming content that already has an unnamed part renames that object in place, so the earlier
// holder sees the new name. Lookup by name is case-sensitive.
TEST(VisualPartDescriptor, NamingAnUnnamedPartKeepsTheObject) {
    ConstRCPtr<LVisualPartDescriptor> unnamed = ImagePart(u"vpd-named.png");
    ConstRCPtr<LVisualPartDescriptor> named = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"VpdButton"), Image(u"vpd-named.png", 0, 10, 20, 30), RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
    EXPECT_EQ(named.Get(), unnamed.Get());
    EXPECT_TRUE(unnamed->GetName() == u"VpdButton");
    EXPECT_EQ(LVisualPartDescriptor::Find(WString(u"VpdButton"), false).Get(), named.Get());
    EXPECT_FALSE(LVisualPartDescriptor::Find(WString(u"vpdbutton"), false));

    // The same name again: the same part for the same content, null for other content.
    EXPECT_EQ(LVisualPartDescriptor::CreateNamedImagePart(WString(u"VpdButton"), Image(u"vpd-named.png", 0, 10, 20, 30),
                                                          RESIZE_STRETCH, nullptr, 1.0f, NamedRect())
                  .Get(),
              named.Get());
    // A taken name with other content yields null rather than a second part.
    EXPECT_FALSE(LVisualPartDescriptor::CreateNamedImagePart(WString(u"VpdButton"), Image(u"other.png", 0, 0, 1, 1),
                                                             RESIZE_TILE, nullptr, 1.0f, NamedRect()));
}

// An empty name, a name starting with '*', an empty image rectangle and a null colorizer are each
// refused with null.
TEST(VisualPartDescriptor, RefusalsGiveNull) {
    const NamedRect image = Image(u"vpd-refuse.png", 0, 0, 4, 4);
    EXPECT_FALSE(LVisualPartDescriptor::CreateNamedImagePart(WString(), image, 0, nullptr, 1.0f, NamedRect()));
    EXPECT_FALSE(LVisualPartDescriptor::CreateNamedImagePart(WString(u"*x"), image, 0, nullptr, 1.0f, NamedRect()));
    EXPECT_FALSE(
        LVisualPartDescriptor::CreateNamedImagePart(WString(u"x"), NamedRect(), 0, nullptr, 1.0f, NamedRect()));
    EXPECT_FALSE(LVisualPartDescriptor::CreateImagePart(NamedRect(), 0, nullptr, 1.0f, NamedRect()));
    EXPECT_FALSE(LVisualPartDescriptor::CreateColorPart(nullptr, 4, 4, 0, 1.0f, NamedRect()));
    EXPECT_FALSE(
        LVisualPartDescriptor::CreateNamedColorPart(WString(u"c"), nullptr, 4, 4, 0, 1.0f, NamedRect()));
}

// The registry does not keep a part alive: once its only holder goes out of scope, Find without
// loading no longer sees it.
TEST(VisualPartDescriptor, LastHolderTakesThePartOutOfTheRegistry) {
    WString name;
    {
        ConstRCPtr<LVisualPartDescriptor> part = ImagePart(u"vpd-release.png");
        name = part->GetName();
        EXPECT_TRUE(LVisualPartDescriptor::Find(name, false));
    }
    EXPECT_FALSE(LVisualPartDescriptor::Find(name, false));
}

// Content decides first: the 2 by 2 part is less than the 3 by 3 one, although its name VpdB sorts
// after VpdA. At the same size, another resize type also orders by content. Against null, a part
// is neither less nor equal.
TEST(VisualPartDescriptor, OrderIsContentThenExactName) {
    ConstRCPtr<LVisualPartDescriptor> small = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"VpdB"), Image(u"vpd-order.png", 0, 0, 2, 2), RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
    ConstRCPtr<LVisualPartDescriptor> large = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"VpdA"), Image(u"vpd-order.png", 0, 0, 3, 3), RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
    ConstRCPtr<LVisualPartDescriptor> tiled = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"VpdC"), Image(u"vpd-order.png", 0, 0, 2, 2), RESIZE_TILE, nullptr, 1.0f, NamedRect());
    EXPECT_TRUE(small->IsLess(large.Get()));
    EXPECT_FALSE(large->IsLess(small.Get()));
    EXPECT_TRUE(small->IsLess(tiled.Get()));
    EXPECT_FALSE(small->IsLess(nullptr));
    EXPECT_FALSE(small->IsEqual(static_cast<const LVisualPartDescriptor*>(nullptr)));
    EXPECT_FALSE(small->IsEqual(large.Get()));
    EXPECT_TRUE(small->IsEqual(small.Get()));
}

// The app lists VpdListed, which is also registered, and aVpd, which is not. The merged list must
// hold VpdListed exactly once and also hold aVpd. It must leave out '*' names unless asked for
// with true, and be strictly ascending.
TEST(VisualPartDescriptor, NamesMergeSharedFilesWithoutGeneratedOnes) {
    Testing::FakeFrameworkApp app;
    app.SetFileNames(SharedComponentKind::Part, {u"VpdListed", u"aVpd"});
    ConstRCPtr<LVisualPartDescriptor> listed = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"VpdListed"), Image(u"vpd-names.png", 0, 0, 5, 5), RESIZE_CENTER, nullptr, 1.0f, NamedRect());
    ConstRCPtr<LVisualPartDescriptor> unnamed = ImagePart(u"vpd-names-unnamed.png");
    StringArray names;
    LVisualPartDescriptor::GetPartNames(names, false);
    // Both Find forms must land on the same index.
    EXPECT_EQ(names.Find(WString(u"VpdListed")), names.Find(WString(u"VpdListed"), true, 0));
    int32_t listedCount = 0;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        EXPECT_NE(names[i].GetString()[0], u'*');
        listedCount += names[i] == u"VpdListed" ? 1 : 0;
        if (i > 0) {
            EXPECT_TRUE(names[i - 1] < names[i]);
        }
    }
    EXPECT_EQ(listedCount, 1);
    EXPECT_GE(names.Find(WString(u"aVpd")), 0);
    LVisualPartDescriptor::GetPartNames(names, true);
    EXPECT_GE(names.Find(unnamed->GetName()), 0);
}

// A generated-looking or empty new name, or one already taken, gives E_INVALIDARG. An unknown old
// name gives E_FAIL. On success, the held object itself carries the new name.
TEST(VisualPartDescriptor, RenameRefusesGeneratedAndTakenNames) {
    Testing::FakeFrameworkApp app;
    ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"VpdOld"), Image(u"vpd-rename.png", 0, 0, 5, 5), RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
    ConstRCPtr<LVisualPartDescriptor> other = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"VpdTaken"), Image(u"vpd-rename.png", 0, 0, 6, 6), RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
    EXPECT_EQ(LVisualPartDescriptor::Rename(WString(u"VpdOld"), WString(u"*gen")), E_INVALIDARG);
    EXPECT_EQ(LVisualPartDescriptor::Rename(WString(u"VpdOld"), WString()), E_INVALIDARG);
    EXPECT_EQ(LVisualPartDescriptor::Rename(WString(u"VpdOld"), WString(u"VpdTaken")), E_INVALIDARG);
    EXPECT_EQ(LVisualPartDescriptor::Rename(WString(u"VpdMissing"), WString(u"VpdNew")), E_FAIL);
    EXPECT_EQ(LVisualPartDescriptor::Rename(WString(u"VpdOld"), WString(u"VpdNew")), S_OK);
    EXPECT_TRUE(part->GetName() == u"VpdNew");
}

// The loader builds a named part for the name it is asked for. Find with false looks only in the
// registry, while Find with true calls the loader once to fill the gap.
TEST(VisualPartDescriptor, FindLoadsMissingPartsThroughTheFactory) {
    Testing::FakeFrameworkApp app;
    app.SetLoader(SharedComponentKind::Part, WString(u"VpdShared"), [](const WString& name) {
        return RCPtr<LRefCountedObject>(RCPtr<LVisualPartDescriptor>(LVisualPartDescriptor::CreateNamedImagePart(
            name, NamedRect{WString(u"vpd-shared.png"), 0, 0, 3, 3}, RESIZE_STRETCH, nullptr, 1.0f, NamedRect())));
    });
    EXPECT_FALSE(LVisualPartDescriptor::Find(WString(u"VpdShared"), false));
    ConstRCPtr<LVisualPartDescriptor> loaded = LVisualPartDescriptor::Find(WString(u"VpdShared"), true);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->GetName() == u"VpdShared");
    EXPECT_EQ(app.GetLoadCount(), 1);
}

}  // namespace
}  // namespace Orvo
