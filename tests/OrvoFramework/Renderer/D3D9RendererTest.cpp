/*
 * Checks that the D3D9 renderer is inert. It builds render context info objects and returns S_OK
 * when starting and finishing, yet it never makes a context current. It draws nothing, measures
 * nothing and leaves output arguments as they were. The first test also follows reference counts
 * while the same out-pointer is reused for a second target.
 */
#include "Renderer/D3D9Renderer.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(D3D9Renderer, MakesTargetsButNeverStartsOne) {
    RCPtr<LRenderer> renderer = LRenderer::Create(LRenderer::RENDERER_D3D9, nullptr);
    ASSERT_TRUE(renderer);
    // Only the address matters: the test compares it with the window the context reports.
    int windowStandIn = 0;
    ConstRCPtr<LRenderContextInfo> context;
    EXPECT_EQ(renderer->InitRenderContextInfo({1, 2, 300, 200}, &windowStandIn, false, context), S_OK);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->viewport, (RectL{1, 2, 300, 200}));
    EXPECT_EQ(context->window, &windowStandIn);
    EXPECT_FALSE(context->offScreen);
    EXPECT_EQ(context->GetMaxSurfaceSize().first, 0);
    EXPECT_EQ(context->GetMaxSurfaceSize().second, 0);

    // A second call replaces the target the pointer held.
    const LRenderContextInfo* first = context.Get();
    // keep holds a second reference to the first info so it outlives the reassignment. Its count
    // of 1 afterwards shows the renderer released the reference the out-pointer held.
    ConstRCPtr<LRenderContextInfo> keep = context;
    EXPECT_EQ(renderer->InitRenderContextInfo({0, 0, 1, 1}, nullptr, true, context), S_OK);
    EXPECT_NE(context.Get(), first);
    EXPECT_TRUE(context->offScreen);
    EXPECT_EQ(keep->GetReferenceCount(), 1);

    EXPECT_EQ(renderer->RenderStart(context), S_OK);
    // Starting with a context and starting with null both succeed, yet neither leaves a current
    // context. Finishing keep, which was never started, also succeeds, and the depth stays 0.
    EXPECT_EQ(renderer->RenderStart(nullptr), S_OK);
    EXPECT_EQ(renderer->GetCurrentContext(), nullptr);
    EXPECT_EQ(renderer->RenderFinish(keep), S_OK);
    EXPECT_EQ(renderer->GetContextDepth(), 0);
    // The renderer kept no reference of its own to the second info; only context holds it.
    EXPECT_EQ(context->GetReferenceCount(), 1);
}

TEST(D3D9Renderer, DrawsAndMeasuresNothing) {
    RCPtr<LRenderer> renderer = LRenderer::Create(LRenderer::RENDERER_D3D9, nullptr);
    ConstRCPtr<LRenderContextInfo> context;
    renderer->InitRenderContextInfo({0, 0, 10, 10}, nullptr, false, context);

    // Sentinel values: the call returns S_OK, and all three must come back unchanged.
    int32_t lineHeight = 5, top = 6, bottom = 7;
    EXPECT_EQ(renderer->GetFontMetrics(nullptr, lineHeight, top, bottom), S_OK);
    EXPECT_EQ(lineHeight, 5);
    EXPECT_EQ(top, 6);
    EXPECT_EQ(bottom, 7);
    EXPECT_EQ(renderer->MeasureText(WString(u"text"), nullptr), RectF());

    PolylineT<float> line;
    line.AddPoint({0, 0});
    renderer->DrawText(WString(u"text"), nullptr, {0, 0}, ColorF(0xFFFFFFFFu));
    renderer->FillAndFrameRect({0, 0, 5, 5}, ColorF(0xFFFFFFFFu), ColorF(0xFF000000u), 1);
    renderer->FillPolygon(line, ColorF(0xFFFFFFFFu), {0, 0}, {1, 1}, true);
    // AddPoint marks the polyline changed, and FillPolygon leaves that mark in place.
    EXPECT_TRUE(line.IsChanged());

    // The void draw calls above return nothing to check, but composing one context onto another
    // reports E_NOTIMPL.
    EXPECT_EQ(renderer->DrawRenderContext(context, {0, 0}), E_NOTIMPL);
    EXPECT_EQ(renderer->DrawRenderContextRect(context, {0, 0}, {0, 0, 5, 5}), E_NOTIMPL);
}

}  // namespace
}  // namespace Orvo
