/*
 * Tests the free functions that send edit commands to the current edit focus: PerformEditOnFocus
 * and IsEditCommandAvailable. A recording target sits behind a fixed focus installed through
 * SetEditFocus. An edit reaches the target only when the focus yields a target that is editable
 * and whose CanPerformEdit accepts the code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "System/EditRequests.h"

using namespace Orvo;

namespace {

class RecordingEditTarget final : public IEditTarget {
public:
    bool IsEditable() const override { return editable; }
    bool CanPerformEdit(int32_t editCode) const override { return editCode == performable; }
    ORVORESULT PerformEdit(int32_t editCode) override {
        performed.push_back(editCode);
        return E_FAIL;  // not looked at
    }

    bool editable = true;
    int32_t performable = EDIT_COPY;
    std::vector<int32_t> performed;
};

class FixedEditFocus final : public IEditFocus {
public:
    IEditTarget* GetFocusEditTarget() override { return target; }
    IEditTarget* target = nullptr;
};

// SetEditFocus returns the focus it replaces, and the destructor puts that focus back, so nested
// scopes unwind in order and no test leaves its focus installed.
class ScopedEditFocus {
public:
    explicit ScopedEditFocus(IEditFocus* focus) : m_previous(SetEditFocus(focus)) {}
    ~ScopedEditFocus() { SetEditFocus(m_previous); }

private:
    IEditFocus* m_previous;
};

}  // namespace

class EditRequests : public ::testing::Test {
protected:
    RecordingEditTarget target;
    FixedEditFocus focus;
    ScopedEditFocus installed{&focus};
};

// Only EDIT_COPY is performable, so of the four codes tried only copy may be reported as available
// or recorded as performed.
TEST_F(EditRequests, ReachTheFocusTargetOnlyForWhatItCanDoNow) {
    focus.target = &target;
    for (int32_t code : {EDIT_DELETE, EDIT_CUT, EDIT_COPY, EDIT_PASTE}) {
        PerformEditOnFocus(code);
        EXPECT_EQ(IsEditCommandAvailable(code), code == EDIT_COPY);
    }
    EXPECT_EQ(target.performed, std::vector<int32_t>{EDIT_COPY});
}

TEST_F(EditRequests, NotEditableTargetIsLeftAlone) {
    focus.target = &target;
    target.editable = false;
    PerformEditOnFocus(EDIT_COPY);
    EXPECT_FALSE(IsEditCommandAvailable(EDIT_COPY));
    EXPECT_TRUE(target.performed.empty());
}

// This covers two cases: a focus whose target is null, and then no focus at all. Neither may
// perform an edit or report it as available.
TEST_F(EditRequests, DoNothingWithoutAFocusTarget) {
    PerformEditOnFocus(EDIT_COPY);
    EXPECT_FALSE(IsEditCommandAvailable(EDIT_COPY));
    ScopedEditFocus none(nullptr);
    PerformEditOnFocus(EDIT_COPY);
    EXPECT_FALSE(IsEditCommandAvailable(EDIT_COPY));
}
