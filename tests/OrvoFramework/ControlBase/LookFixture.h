/*
 * Shared helpers for look tests. The free functions wrap the skin factories, so a test can build a
 * look from a client part, non-client parts and a text box in one expression. LookFixture owns the
 * rendering setup around each test. SetUp makes the recording renderer the fake app's measurement
 * renderer and starts rendering on a 400 x 300 context before any look is drawn. TearDown finishes
 * rendering, drops the fixture's context and font, and then expects every skin registry to be
 * empty, so each test's looks must already be released.
 */
#pragma once
// Building blocks for look tests: solid colour parts, docked parts, look entries with or without text, and
// a recording renderer with one started target, measuring 7 px per character and 14 px per line.
#include <gtest/gtest.h>

#include <initializer_list>

#include "ControlBase/Looks/Look.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "Renderer/Renderer.h"
#include "Utilities/Storage/LRCPtrArray.h"
#include "support/FakeFrameworkApp.h"
#include "support/RecordingRenderer.h"

namespace Orvo::LookTesting {

// The colour is the only value set; the second colour and the trailing numeric arguments are
// passed as defaults.
inline ConstRCPtr<LColorizer> Solid(uint32_t argb) {
    return LColorizer::Create(ColorF(argb), COLORIZER_SOLID, ColorF(), 0, 0, 0, 0);
}

// A plain colour part of that size.
inline ConstRCPtr<LVisualPartDescriptor> ColorPart(uint32_t argb, int32_t width, int32_t height,
                                                   int32_t resizeType = RESIZE_STRETCH) {
    return LVisualPartDescriptor::CreateColorPart(Solid(argb), width, height, resizeType, 1.0f, NamedRect());
}

// Starts from a client-part docking record with the given offsets, then replaces its flags, so the
// flags alone pick the edges the part docks to.
inline RCPtr<LDockedPart> Docked(const ConstRCPtr<LVisualPartDescriptor>& part, int32_t flags, int32_t left = 0,
                                 int32_t top = 0, int32_t right = 0, int32_t bottom = 0) {
    DockingRecord record = DockingRecord::ClientPart(left, top, right, bottom);
    record.flags = flags;
    return LDockedPart::Create(part, record);
}

// Unlike Docked, this keeps the client-part record's own flags; the tests use it for a look's
// client part.
inline RCPtr<LDockedPart> ClientDocked(const ConstRCPtr<LVisualPartDescriptor>& part, int32_t left = 0,
                                       int32_t top = 0, int32_t right = 0, int32_t bottom = 0) {
    return LDockedPart::Create(part, DockingRecord::ClientPart(left, top, right, bottom));
}

// The parts are added in the order given, which is the order the non-client list holds them in.
inline RCPtr<LNonClientList> NonClient(std::initializer_list<RCPtr<LDockedPart>> parts) {
    LRCPtrArray<LDockedPart> array;
    for (const RCPtr<LDockedPart>& part : parts) {
        array.Add(part);
    }
    return LNonClientList::Create(array);
}

// A text box spanning the look between the absolute offsets, aligned by the factors, in the part's colour.
inline RCPtr<LLookTextDescriptor> TextBox(const ConstRCPtr<LVisualPartDescriptor>& part, int32_t leftAbs,
                                          int32_t topAbs, int32_t rightAbs, int32_t bottomAbs, float xAlignment,
                                          float yAlignment) {
    // With rightRel and bottomRel at 1, the right and bottom edges are measured from the look's
    // far edges, so a negative rightAbs or bottomAbs insets the box. For example, 4 and -4 on a
    // look 100 wide give a box 92 wide starting at x 4.
    TextLayoutRecord record;
    record.leftAbs = leftAbs;
    record.rightRel = 1.0f;
    record.rightAbs = rightAbs;
    record.topAbs = topAbs;
    record.bottomRel = 1.0f;
    record.bottomAbs = bottomAbs;
    record.xAlignment = xAlignment;
    record.yAlignment = yAlignment;
    // A null font gives the text descriptor its default font descriptor, as LookTextDescriptorTest
    // shows.
    return RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(record, part, nullptr));
}

// The non-client list and the text box default to none.
inline RCPtr<LLookDescriptor> Entry(const RCPtr<LDockedPart>& client, const RCPtr<LNonClientList>& nonClient = nullptr,
                                    const RCPtr<LLookTextDescriptor>& text = nullptr) {
    return LLookDescriptor::Create(LLookDescriptorBase::Create(client, nonClient, text));
}

inline RCPtr<LLook> MakeLook(const RCPtr<LLookDescriptor>& entry, int32_t width, int32_t height, bool wrap = false) {
    // wrap goes to LLook::Create. The size is set before the look is returned because the expected
    // rectangles in the tests are derived from it.
    RCPtr<LLook> look(LLook::Create(entry, wrap));
    look->SetSize(width, height);
    return look;
}

class LookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_app.SetMeasurementRenderer(m_renderer);
        m_renderer->RenderStart(m_context);
        // The repaint region covers the whole 400 x 300 target, so by default it cuts nothing.
        m_repaint.AddRect({0, 0, 400, 300});
    }
    void TearDown() override {
        m_renderer->RenderFinish(m_context);
        m_context = nullptr;
        m_font = nullptr;
        // Looks hold nothing after they are gone: every skin object leaves its registry.
        EXPECT_EQ(LLookDescriptorBase::Registry::GetCount(), 0);
        EXPECT_EQ(LNonClientList::Registry::GetCount(), 0);
        EXPECT_EQ(LDockedPart::Registry::GetCount(), 0);
        EXPECT_EQ(LColorizer::Registry::GetCount(), 0);
    }

    // Render states pushed on the fixture's context and not yet popped.
    size_t SavedStates() const { return m_context->savedStates.size(); }
    ConstRCPtr<LRenderer> Renderer() const { return ConstRCPtr<LRenderer>(m_renderer); }

    Testing::FakeFrameworkApp m_app;
    RCPtr<RecordingRenderer> m_renderer{new RecordingRenderer()};
    // Members are initialised in declaration order, so m_renderer, which this line calls, must
    // stay declared above it.
    ConstRCPtr<LRenderContextInfo> m_context = m_renderer->CreateContext({0, 0, 400, 300});
    RectRegion m_repaint;
    RCPtr<LFont> m_font = LFont::Create(WString(u"LookTestFace"), 10.0f, 0);
};

}  // namespace Orvo::LookTesting
