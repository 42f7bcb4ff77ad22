/*
 * Tests LRenderer's render-target stack and per-target state stack through RecordingRenderer,
 * which logs each device call together with the origin, clip and opacity current at that moment.
 * RenderStart pushes a context and RenderFinish must pop the innermost one; misuse throws
 * runtime_error with a fixed message that is compared whole. Within a context, PushTranslation,
 * PushClipRect and PushRenderState save the state, and PopRenderState restores it and resends
 * translation, clip and stencil to the device. The Create factory is checked for which renderer
 * types it builds, returns null for or rejects.
 */
#include "Renderer/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Renderer/D3D9Renderer.h"
#include "support/RecordingRenderer.h"

namespace Orvo {

// Printers so gtest shows rectangles and points in failure messages; templated to cover every
// element type.
template <class T>
void PrintTo(const RectT<T>& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}
template <class T>
void PrintTo(const PointT<T>& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

using Op = RecordingRenderer::Op;

// Exact what() texts of the runtime errors; they are compared in full, so any change to the thrown
// message must be made here too.
constexpr const char* kNullContext =
    "Runtime Error : Render context is NULL : Orvo::LRenderer::RenderStart : OrvoFramework\\Renderer\\Renderer : "
    "Line 232";
constexpr const char* kReentered =
    "Runtime Error : Render context reentered. : Orvo::LRenderer::RenderStart : OrvoFramework\\Renderer\\Renderer : "
    "Line 238";
constexpr const char* kMismatch =
    "Runtime Error : RenderFinish context does not match RenderStart context : Orvo::LRenderer::RenderFinish : "
    "OrvoFramework\\Renderer\\Renderer : Line 251";

// The message of the runtime error the call throws; empty when it throws none.
std::string RuntimeErrorOf(const std::function<void()>& call) {
    // Only runtime_error is caught; any other exception leaves the call and fails the test, and an
    // empty result means nothing was thrown.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

// The stencil is held by raw pointer, so snapshots compare stencil identity, not contents; the
// defaulted operator compares every member.
struct StateSnapshot {
    PointD origin;
    RectD clip;
    float opacity;
    const LStencil* stencil;
    bool stencilInUse;

    bool operator==(const StateSnapshot&) const = default;
};

class RendererStates : public ::testing::Test {
protected:
    void SetUp() override {
        // Every fixture test begins with a 200x100 target already started.
        context = renderer->CreateContext({0, 0, 200, 100});
        renderer->RenderStart(context);
    }
    void TearDown() override {
        // Finishes only if the fixture's target is still current.
        if (renderer->GetCurrentContext() == context.Get()) {
            renderer->RenderFinish(context);
        }
    }

    // Returns the live state by reference, so writes through it, such as to opacity, change the
    // current target.
    RenderState& State() { return renderer->GetCurrentContext()->state; }
    StateSnapshot Snapshot() {
        const RenderState& state = State();
        return {state.origin, state.clipRect, state.opacity, state.stencil.Get(), state.stencilInUse};
    }

    RCPtr<RecordingRenderer> renderer{new RecordingRenderer()};
    ConstRCPtr<LRenderContextInfo> context;
};

TEST_F(RendererStates, FreshStateClipsNothingAndIsOpaque) {
    const RenderState& state = State();
    EXPECT_EQ(state.origin, (PointD{0, 0}));
    // A fresh clip is this fixed, very large rectangle centred on the origin, spanning
    // -5000000136282112 to 5000000136282112 on each axis.
    EXPECT_EQ(state.clipRect, (RectD{-5000000136282112.0, -5000000136282112.0, 10000000272564224.0,
                                     10000000272564224.0}));
    EXPECT_EQ(state.opacity, 1.0f);
    EXPECT_FALSE(state.stencilInUse);
    EXPECT_TRUE(state.stencil.IsNull());
}

TEST_F(RendererStates, IntersectingClipKeepsTheOverlapInTheFramesCoordinates) {
    renderer->SetClipRect({0, 0, 50, 50});
    // With intersect on, the clip becomes frame, given clip and current clip intersected:
    // {10,10,40,40} in the old coordinates, which the move to origin (10,10) turns into
    // {0,0,40,40}.
    renderer->PushClipRect({10, 10, 100, 100}, {10, 10, 100, 100}, nullptr, true);
    EXPECT_EQ(State().origin, (PointD{10, 10}));
    EXPECT_EQ(State().clipRect, (RectD{0, 0, 40, 40}));
    // The device saw the clip in the old coordinates, then the move.
    const std::vector<RecordingRenderer::Record> clips = renderer->RecordsOf(Op::SetClipRect);
    ASSERT_EQ(clips.size(), 2u);
    // The first record comes from SetClipRect, the second from the push.
    EXPECT_EQ(clips[1].clipArgument, (RectD{10, 10, 40, 40}));
    EXPECT_EQ(renderer->RecordsOf(Op::Translate).back().doublePoint, (PointD{10, 10}));
}

TEST_F(RendererStates, IntersectingClipsThatDoNotMeetGiveAnEmptyClip) {
    struct Case {
        RectD frame;
        RectD clip;
    };
    // Each case leaves no common area, so both sizes must come out as zero, never negative.
    const Case cases[] = {
        {{100, 100, 10, 10}, {100, 100, 10, 10}},  // beyond the current clip on both axes
        {{10, 80, 20, 20}, {10, 80, 20, 20}},      // beside it below: only the height is negative
        {{10, 10, 20, 20}, {40, 10, 20, 20}},      // frame and clip apart, each inside the current clip
        {{10, 10, 20, 20}, {30, 10, 20, 20}},      // frame and clip touching
    };
    for (const Case& c : cases) {
        renderer->SetClipRect({0, 0, 50, 50});
        renderer->PushClipRect(c.frame, c.clip, nullptr, true);
        EXPECT_EQ(State().clipRect.width, 0.0) << c.frame.x << ", " << c.frame.y;
        EXPECT_EQ(State().clipRect.height, 0.0) << c.frame.x << ", " << c.frame.y;
        // Restores the {0,0,50,50} clip's state before the next case sets it again.
        renderer->PopRenderState();
    }
}

TEST_F(RendererStates, ClipEdgesFloorRatherThanRound) {
    // Without intersect the clip is taken as given: edges 0.5, 0.7, 10.5 and 10.3 floor to 0, 0,
    // 10 and 10.
    renderer->PushClipRect({0, 0, 0, 0}, {0.5, 0.7, 10.0, 9.6}, nullptr, false);
    EXPECT_EQ(State().clipRect, (RectD{0, 0, 10, 10}));
    renderer->PopRenderState();

    renderer->SetClipRect({0, 0, 50, 50});
    renderer->PushClipRect({2.4, 2.6, 30.3, 30.3}, {2.4, 2.6, 30.3, 30.3}, nullptr, true);
    // The frame's position rounds to (2, 3); the clip's edges 2.4..32.7 and 2.6..32.9 floor to 2..32.
    EXPECT_EQ(State().origin, (PointD{2, 3}));
    // Relative to the origin (2,3), the floored clip 2..32 by 2..32 starts at (0,-1) and is 30
    // wide and high.
    EXPECT_EQ(State().clipRect, (RectD{0, -1, 30, 30}));
}

TEST_F(RendererStates, ClipWithoutIntersectPlacesTheFrameInTargetCoordinates) {
    renderer->PushTranslation({5, 5});
    // The frame's position is used as the origin directly, so the earlier translation by (5,5)
    // does not add to it.
    renderer->PushClipRect({20, 30, 100, 100}, {0, 0, 30, 40}, nullptr, false);
    EXPECT_EQ(State().origin, (PointD{20, 30}));
    EXPECT_EQ(State().clipRect, (RectD{0, 0, 30, 40}));
}

TEST_F(RendererStates, TranslationRoundsHalfAwayFromZeroAndLeavesTheClipInPlace) {
    renderer->SetClipRect({0, 0, 50, 50});
    renderer->PushTranslation({2.5, -2.5});
    EXPECT_EQ(State().origin, (PointD{3, -3}));
    // 2.5 and -2.5 round to 3 and -3, and the clip moves the opposite way so it keeps covering the
    // same area of the target.
    EXPECT_EQ(State().clipRect, (RectD{-3, 3, 50, 50}));
}

TEST_F(RendererStates, EveryPopRestoresTheStateItsPushSaved) {
    ConstRCPtr<LStencil> first = LStencil::Create(8, 9);
    ConstRCPtr<LStencil> second = LStencil::Create(20, 30);
    std::vector<StateSnapshot> before;
    // Five pushes of every kind, each expected to change the snapshot, so each pop can be checked
    // against the state its own push saved.
    const std::vector<std::function<void()>> pushes = {
        [&] { renderer->PushTranslation({4.4, 6.6}); },
        [&] { renderer->PushClipRect({1, 2, 50, 40}, {0, 0, 30, 30}, first, true); },
        [&] {
            renderer->PushRenderState();
            State().opacity *= 0.5f;
        },
        [&] { renderer->PushClipRect({15, 15, 30, 30}, {1.5, 1.5, 10, 10}, second, false); },
        [&] { renderer->PushTranslation({-7, 0.4}); },
    };
    for (const auto& push : pushes) {
        before.push_back(Snapshot());
        push();
        EXPECT_NE(Snapshot(), before.back());
    }
    ASSERT_EQ(State().stencil->width, 20);
    // The second stencil has the same width of 20, but the installed object is a different one.
    EXPECT_NE(State().stencil.Get(), second.Get()) << "a second stencil is stacked as a new one of its size";

    while (!before.empty()) {
        renderer->ClearRecords();
        // Every pop resends translation, clip and stencil in that order, carrying exactly the
        // saved clip and stencil.
        renderer->PopRenderState();
        EXPECT_EQ(Snapshot(), before.back()) << "after popping to depth " << before.size() - 1;
        EXPECT_EQ(renderer->GetOps(), (std::vector<Op>{Op::Translate, Op::SetClipRect, Op::SetStencil}));
        EXPECT_EQ(renderer->RecordsOf(Op::SetClipRect)[0].clipArgument, before.back().clip);
        EXPECT_EQ(renderer->RecordsOf(Op::SetStencil)[0].stencil, before.back().stencil);
        before.pop_back();
    }
    EXPECT_TRUE(context->savedStates.empty());
    // Counts back to 1 show that the popped states released every stencil reference they held.
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetReferenceCount(), 1);
}

TEST_F(RendererStates, FirstStencilIsInstalledAsGiven) {
    ConstRCPtr<LStencil> stencil = LStencil::Create(8, 9);
    renderer->PushClipRect({0, 0, 10, 10}, {0, 0, 10, 10}, stencil, true);
    EXPECT_EQ(State().stencil.Get(), stencil.Get());
    EXPECT_TRUE(State().stencilInUse);
    renderer->PushClipRect({0, 0, 10, 10}, {0, 0, 10, 10}, nullptr, true);
    EXPECT_EQ(State().stencil.Get(), stencil.Get()) << "no stencil given keeps the current one";
}

TEST_F(RendererStates, PopWithNothingSavedChangesNothing) {
    // Translate changes the current state without saving it, so the stack stays empty and the pop
    // that follows has nothing to restore.
    renderer->Translate({3, 4});
    const StateSnapshot snapshot = Snapshot();
    renderer->ClearRecords();
    renderer->PopRenderState();
    EXPECT_EQ(Snapshot(), snapshot);
    EXPECT_TRUE(renderer->GetRecords().empty());
}

TEST_F(RendererStates, ViewportAndStencilSettersChangeTheCurrentTarget) {
    EXPECT_EQ(renderer->SetViewport({1, 2, 3, 4}), S_OK);
    EXPECT_EQ(context->viewport, (RectL{1, 2, 3, 4}));

    ConstRCPtr<LStencil> stencil = LStencil::Create(1, 1);
    EXPECT_EQ(renderer->SetStencil(stencil), S_OK);
    // SetStencil holds one reference of its own and releases it when the stencil is cleared with
    // null.
    EXPECT_EQ(stencil->GetReferenceCount(), 2);
    EXPECT_EQ(renderer->SetStencil(nullptr), S_OK);
    EXPECT_EQ(stencil->GetReferenceCount(), 1);
}

TEST(Renderer, StateOperationsWithoutATargetChangeNothing) {
    RCPtr<RecordingRenderer> renderer(new RecordingRenderer());
    // With no target started, setters return E_FAIL and push and pop record no device call.
    EXPECT_EQ(renderer->SetViewport({0, 0, 1, 1}), E_FAIL);
    EXPECT_EQ(renderer->SetStencil(nullptr), E_FAIL);
    renderer->ClearRecords();
    renderer->PushTranslation({1, 1});
    renderer->PushClipRect({0, 0, 5, 5}, {0, 0, 5, 5}, nullptr, true);
    renderer->PushRenderState();
    renderer->PopRenderState();
    EXPECT_TRUE(renderer->GetRecords().empty());
    EXPECT_EQ(renderer->GetCurrentContext(), nullptr);
}

TEST(Renderer, StartMisuseThrowsAndLeavesTheStackAlone) {
    RCPtr<RecordingRenderer> renderer(new RecordingRenderer());
    ConstRCPtr<LRenderContextInfo> window = renderer->CreateContext({0, 0, 100, 100});
    ConstRCPtr<LRenderContextInfo> surface = renderer->CreateContext({0, 0, 10, 10}, true);
    renderer->RenderStart(window);
    renderer->RenderStart(surface);

    EXPECT_EQ(RuntimeErrorOf([&] { renderer->RenderStart(nullptr); }), kNullContext);
    EXPECT_EQ(RuntimeErrorOf([&] { renderer->RenderStart(surface); }), kReentered);
    EXPECT_EQ(RuntimeErrorOf([&] { renderer->RenderStart(window); }), kReentered) << "deeper in the stack";
    // Failed starts leave the stack as it was; each context has two references, the test's handle
    // and the stack's.
    EXPECT_EQ(renderer->GetContextDepth(), 2);
    EXPECT_EQ(renderer->GetCurrentContext(), surface.Get());
    EXPECT_EQ(window->GetReferenceCount(), 2);
    EXPECT_EQ(surface->GetReferenceCount(), 2);

    renderer->RenderFinish(surface);
    renderer->RenderFinish(window);
}

TEST(Renderer, FinishMustNameTheCurrentTarget) {
    RCPtr<RecordingRenderer> renderer(new RecordingRenderer());
    ConstRCPtr<LRenderContextInfo> window = renderer->CreateContext({0, 0, 100, 100});
    ConstRCPtr<LRenderContextInfo> surface = renderer->CreateContext({0, 0, 10, 10}, true);

    // Throws even when nothing was started, and null never matches the innermost target.
    EXPECT_EQ(RuntimeErrorOf([&] { renderer->RenderFinish(window); }), kMismatch) << "nothing started";
    renderer->RenderStart(window);
    renderer->RenderStart(surface);
    EXPECT_EQ(RuntimeErrorOf([&] { renderer->RenderFinish(window); }), kMismatch) << "not the innermost";
    EXPECT_EQ(RuntimeErrorOf([&] { renderer->RenderFinish(nullptr); }), kMismatch);
    EXPECT_EQ(renderer->GetContextDepth(), 2);
    EXPECT_EQ(renderer->GetCurrentContext(), surface.Get());

    EXPECT_EQ(renderer->RenderFinish(surface), S_OK);
    EXPECT_EQ(renderer->GetCurrentContext(), window.Get());
    EXPECT_EQ(renderer->RenderFinish(window), S_OK);
    EXPECT_EQ(renderer->GetCurrentContext(), nullptr);
    // Once finished, only the test's handles hold the contexts.
    EXPECT_EQ(window->GetReferenceCount(), 1);
    EXPECT_EQ(surface->GetReferenceCount(), 1);
}

TEST(Renderer, StateSurvivesBetweenPassesOnItsOwnTarget) {
    RCPtr<RecordingRenderer> renderer(new RecordingRenderer());
    ConstRCPtr<LRenderContextInfo> window = renderer->CreateContext({0, 0, 100, 100});
    ConstRCPtr<LRenderContextInfo> surface = renderer->CreateContext({0, 0, 10, 10}, true);
    renderer->RenderStart(window);
    renderer->Translate({5, 6});
    renderer->RenderStart(surface);
    renderer->FillRect({0, 0, 1, 1}, ColorF(0xFF000000u), false);
    // The surface started on top of the translated window still draws at origin (0,0).
    EXPECT_EQ(renderer->RecordsOf(Op::FillRect)[0].origin, (PointD{0, 0})) << "the surface has its own state";
    renderer->RenderFinish(surface);
    renderer->FillRect({0, 0, 1, 1}, ColorF(0xFF000000u), false);
    EXPECT_EQ(renderer->RecordsOf(Op::FillRect)[1].origin, (PointD{5, 6}));
    renderer->RenderFinish(window);

    renderer->RenderStart(window);
    // RenderStart does not reset a target's state, so the window's translation from the earlier
    // pass is still there.
    EXPECT_EQ(window->state.origin, (PointD{5, 6}));
    renderer->RenderFinish(window);
}

TEST(Renderer, CreateMakesTheBuiltTypesAndRejectsUnknownOnes) {
    RCPtr<LRenderer> d3d9 = LRenderer::Create(LRenderer::RENDERER_D3D9, nullptr);
    ASSERT_TRUE(d3d9);
    // The D3D9 type reports 2 and is an LD3D9Renderer; GDI+ reports 1; OpenGL gives null; 3 and -1
    // throw domain_error.
    EXPECT_EQ(d3d9->GetRendererType(), 2);
    EXPECT_NE(dynamic_cast<LD3D9Renderer*>(d3d9.Get()), nullptr);

    // Not part of this build yet: no renderer rather than a wrong one.
    EXPECT_FALSE(LRenderer::Create(LRenderer::RENDERER_OPENGL, nullptr));
    EXPECT_EQ(LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr)->GetRendererType(), 1);

    for (int32_t type : {3, -1}) {
        try {
            LRenderer::Create(type, nullptr);
            ADD_FAILURE() << type;
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), "Domain Error : Orvo::LRenderer::Create : OrvoFramework\\Renderer\\Renderer : Line 129");
        }
    }
}

TEST(RecordingRenderer, RecordsArgumentsWithTheStateOfTheMoment) {
    RCPtr<RecordingRenderer> renderer(new RecordingRenderer());
    ConstRCPtr<LRenderContextInfo> window = renderer->CreateContext({0, 0, 100, 100});
    renderer->RenderStart(window);
    renderer->PushClipRect({10, 20, 30, 30}, {0, 0, 30, 30}, nullptr, true);
    // Opacity set straight on the live state is what the record carries.
    renderer->GetCurrentContext()->state.opacity = 0.25f;
    PolylineT<float> line;
    line.AddPoint({1, 2});
    line.AddPoint({3, 4});
    renderer->DrawPolyline(line, ColorF(0xFF00FF00u), {0.5f, 0.5f}, {2, 2}, true);
    renderer->PopRenderState();
    renderer->RenderFinish(window);

    const std::vector<RecordingRenderer::Record> drawn = renderer->RecordsOf(Op::DrawPolyline);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].points, (std::vector<PointF>{{1, 2}, {3, 4}}));
    EXPECT_EQ(drawn[0].scale, (PointF{2, 2}));
    EXPECT_TRUE(drawn[0].flag);
    EXPECT_EQ(drawn[0].origin, (PointD{10, 20}));
    // Frame {10,20,30,30} and clip {0,0,30,30} meet in {10,20,20,10}, which in frame coordinates
    // is {0,0,20,10}; the record keeps it after the pop.
    EXPECT_EQ(drawn[0].clip, (RectD{0, 0, 20, 10}));
    EXPECT_EQ(drawn[0].opacity, 0.25f);
    EXPECT_EQ(renderer->GetOps().front(), Op::RenderStart);
    EXPECT_EQ(renderer->GetOps().back(), Op::RenderFinish);

    // In the recording renderer the three characters measure 21 by 14, and the font metrics report
    // a line height of 14.
    EXPECT_EQ(renderer->MeasureText(WString(u"abc"), nullptr), (RectF{0, 0, 21, 14}));
    int32_t lineHeight = 0, top = 0, bottom = 0;
    EXPECT_EQ(renderer->GetFontMetrics(nullptr, lineHeight, top, bottom), S_OK);
    EXPECT_EQ(lineHeight, 14);
    EXPECT_EQ(bottom - top, 14);
}

}  // namespace
}  // namespace Orvo
