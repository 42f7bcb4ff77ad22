/*
 * Tests LGLDisplayList on an off-screen OpenGL context from OffscreenGLFixture. The tests cover
 * compiling drawing into a list chosen by index, calling a range of lists, refusing indices and
 * counts outside the range, and deleting the lists on release. The fixture's FillRect and Pixel
 * draw into and read the framebuffer, which reads black where nothing was drawn.
 */
#include "Renderer/OpenGL/GLDisplayList.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/OffscreenGLFixture.h"

namespace Orvo {
namespace {

using GLDisplayListTest = OrvoTest::OffscreenGLFixture;

TEST_F(GLDisplayListTest, CompiledListDrawsWhenCalledAndNotBefore) {
    RCPtr<LGLDisplayList> list = LGLDisplayList::Create(1);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->BeginCompile(0), S_OK);
    FillRect(0, 0, 10, 10, 0xFFFF0000u);
    ASSERT_EQ(list->EndCompile(), S_OK);
    // Compiling records the fill without drawing it, so the pixel stays black until Call runs the
    // list.
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(list->Call(0, 1), S_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
}

TEST_F(GLDisplayListTest, EachListOfARangeHoldsItsOwnDrawing) {
    RCPtr<LGLDisplayList> list = LGLDisplayList::Create(2);
    ASSERT_EQ(list->BeginCompile(0), S_OK);
    FillRect(0, 0, 10, 10, 0xFFFF0000u);
    ASSERT_EQ(list->EndCompile(), S_OK);
    ASSERT_EQ(list->BeginCompile(1), S_OK);
    FillRect(20, 0, 30, 10, 0xFF00FF00u);
    ASSERT_EQ(list->EndCompile(), S_OK);
    // Calling list 1 alone draws only the green rectangle, leaving the red area black; Call(0, 2)
    // then runs both lists.
    EXPECT_EQ(list->Call(1, 1), S_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(Pixel(25, 5), 0xFF00FF00u);
    EXPECT_EQ(list->Call(0, 2), S_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
}

TEST_F(GLDisplayListTest, CallsOutsideTheRangeAreRefused) {
    // A count of zero yields no object.
    EXPECT_FALSE(LGLDisplayList::Create(0));
    RCPtr<LGLDisplayList> list = LGLDisplayList::Create(1);
    EXPECT_EQ(list->Call(0, 1), E_FAIL);  // never generated
    EXPECT_EQ(list->EndCompile(), E_FAIL);
    // Compiling past the range would overwrite lists of other objects.
    EXPECT_EQ(list->BeginCompile(1), E_INVALIDARG);
    EXPECT_EQ(list->BeginCompile(-1), E_INVALIDARG);
    ASSERT_EQ(list->BeginCompile(0), S_OK);
    ASSERT_EQ(list->EndCompile(), S_OK);
    // With one list, a count of 2 from index 0 or a start at index 1 reaches past the range.
    EXPECT_EQ(list->Call(0, 2), E_INVALIDARG);
    EXPECT_EQ(list->Call(1, 1), E_INVALIDARG);
    EXPECT_EQ(list->Call(-1, 1), E_INVALIDARG);
}

TEST_F(GLDisplayListTest, ReleasingDeletesTheLists) {
    RCPtr<LGLDisplayList> list = LGLDisplayList::Create(2);
    ASSERT_EQ(list->BeginCompile(0), S_OK);
    ASSERT_EQ(list->EndCompile(), S_OK);
    const GLuint base = list->GetBase();
    EXPECT_TRUE(glIsList(base));
    // Releasing the object deletes both lists of the range, so neither name is a list any more.
    list = nullptr;
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 1));
}

}  // namespace
}  // namespace Orvo
