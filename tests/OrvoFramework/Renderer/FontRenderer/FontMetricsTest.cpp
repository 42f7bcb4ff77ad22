#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ControlBase/FrameworkAppServices.h"
#include "Renderer/D3D9Renderer.h"
#include "Renderer/FontRenderer/Font.h"
#include "support/FakeFrameworkApp.h"
#include "support/RecordingRenderer.h"

namespace Orvo {
namespace {

using Testing::FakeFrameworkApp;

// The recording renderer's metrics, counted; or, once a test scripts one, that answer instead.
class CountingRenderer : public RecordingRenderer {
public:
    struct Answer {
        ORVORESULT result = S_OK;
        // What the renderer writes to each output; nullopt leaves that output alone.
        std::optional<int32_t> lineHeight;
        std::optional<int32_t> topOffset;
        std::optional<int32_t> bottomOffset;
    };

    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset) override {
        ++calls;
        if (!answer) {
            return RecordingRenderer::GetFontMetrics(font, lineHeight, topOffset, bottomOffset);
        }
        lineHeight = answer->lineHeight.value_or(lineHeight);
        topOffset = answer->topOffset.value_or(topOffset);
        bottomOffset = answer->bottomOffset.value_or(bottomOffset);
        return answer->result;
    }

    int calls = 0;
    std::optional<Answer> answer;
};

class FontMetrics : public ::testing::Test {
protected:
    void SetUp() override { app.SetMeasurementRenderer(renderer); }

    FakeFrameworkApp app;
    RCPtr<CountingRenderer> renderer{new CountingRenderer()};
};

// Each test uses faces of its own, so no font arrives with metrics another test fetched.
TEST_F(FontMetrics, AreFetchedOnFirstDemandAndOnlyOnce) {
    RCPtr<LFont> font = LFont::Create(WString(u"FetchOnceFace"), 12.0f, 0);
    EXPECT_EQ(renderer->calls, 0);

    EXPECT_EQ(font->GetTopOffset(), RecordingRenderer::kTopOffset);
    EXPECT_EQ(renderer->calls, 1);
    EXPECT_EQ(font->GetLineHeight(), RecordingRenderer::kLineHeight);
    EXPECT_EQ(font->GetBottomOffset(), RecordingRenderer::kBottomOffset);
    EXPECT_EQ(LFont::Create(WString(u"fetchonceface"), 12.0f, 0)->GetLineHeight(), RecordingRenderer::kLineHeight);
    EXPECT_EQ(renderer->calls, 1);

    // Another key is another font, with metrics of its own.
    EXPECT_EQ(LFont::Create(WString(u"FetchOnceFace"), 13.0f, 0)->GetLineHeight(), RecordingRenderer::kLineHeight);
    EXPECT_EQ(renderer->calls, 2);
}

TEST_F(FontMetrics, StayUnknownWithoutARendererAndAreFetchedOnceThereIsOne) {
    RCPtr<LFont> font = LFont::Create(WString(u"NoRendererFace"), 12.0f, 0);
    app.SetMeasurementRenderer(nullptr);
    EXPECT_EQ(font->GetLineHeight(), -1);
    {
        IFrameworkAppServices* previous = SetCurrentFrameworkApp(nullptr);
        EXPECT_EQ(font->GetLineHeight(), -1);
        EXPECT_EQ(font->GetTopOffset(), 0);
        SetCurrentFrameworkApp(previous);
    }
    app.SetMeasurementRenderer(renderer);
    EXPECT_EQ(font->GetLineHeight(), RecordingRenderer::kLineHeight);
    EXPECT_EQ(renderer->calls, 1);
}

// The renderer's answer, and what the font reports after asking once.
struct MetricsCase {
    const char* name;
    CountingRenderer::Answer answer;
    int32_t lineHeight;
    int32_t topOffset;
    int32_t bottomOffset;
    bool asksAgain;
};

void PrintTo(const MetricsCase& c, std::ostream* out) { *out << c.name; }

class FontMetricsAnswer : public FontMetrics, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(FontMetricsAnswer, IsKeptWholeOrNotAtAll) {
    const MetricsCase& c = GetParam();
    renderer->answer = c.answer;
    // A face per case, so every case starts from a font that has not asked yet.
    RCPtr<LFont> font = LFont::Create(WString(c.name), 10.0f, 0);
    EXPECT_EQ(font->GetLineHeight(), c.lineHeight);
    EXPECT_EQ(font->GetTopOffset(), c.topOffset);
    EXPECT_EQ(font->GetBottomOffset(), c.bottomOffset);
    EXPECT_EQ(renderer->calls, c.asksAgain ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontMetricsAnswer,
    ::testing::Values(
        MetricsCase{"Answered", {S_OK, 16, -13, 4}, 16, -13, 4, false},
        // A face whose metrics are all zero is answered: no endless asking, no negative line height.
        MetricsCase{"ZeroMetrics", {S_OK, 0, 0, 0}, 0, 0, 0, false},
        // The result code is not what counts: a line height is an answer.
        MetricsCase{"FailedYetAnswered", {E_FAIL, 16, -13, 4}, 16, -13, 4, false},
        MetricsCase{"FailedWithoutWriting", {E_FAIL, std::nullopt, std::nullopt, std::nullopt}, -1, 0, 0, true},
        // Offsets written by a query that gave no line height are not taken.
        MetricsCase{"FailedAfterWritingOffsets", {E_FAIL, std::nullopt, -13, 4}, -1, 0, 0, true},
        MetricsCase{"NegativeLineHeight", {S_OK, -7, -13, 4}, -1, 0, 0, true},
        MetricsCase{"SucceededWithoutWriting", {S_OK, std::nullopt, std::nullopt, std::nullopt}, -1, 0, 0, true}),
    [](const ::testing::TestParamInfo<MetricsCase>& info) { return std::string(info.param.name); });

// The inert renderer, as the application would hand it out, reports success but no metrics.
TEST(FontMetricsThroughARealRenderer, InertRendererLeavesThemUnknown) {
    FakeFrameworkApp app;
    app.SetMeasurementRenderer(LRenderer::Create(LRenderer::RENDERER_D3D9, nullptr));
    RCPtr<LFont> font = LFont::Create(WString(u"InertRendererFace"), 12.0f, 0);
    EXPECT_EQ(font->GetLineHeight(), -1);
    EXPECT_EQ(font->GetTopOffset(), 0);
    EXPECT_EQ(font->GetBottomOffset(), 0);
}

}  // namespace
}  // namespace Orvo
