// How long controls live: a tree lives by the outside references to its top-level control, and the last
// of them takes it apart, cycles between parents and children included.
#include <gtest/gtest.h>

#include "Notification/NotificationQueue.h"
#include "OrvoFramework/ControlBase/ProbeControl.h"

namespace Orvo {
namespace {

using Testing::ProbeControl;

// top holds left and right, left holds leaf.
struct Tree {
    explicit Tree(int* live)
        : top(ProbeControl::Make(nullptr, u"top", live)),
          left(ProbeControl::Make(top, u"left", live)),
          right(ProbeControl::Make(top, u"right", live)),
          leaf(ProbeControl::Make(left, u"leaf", live)) {}

    RCPtr<ProbeControl> top;
    RCPtr<ProbeControl> left;
    RCPtr<ProbeControl> right;
    RCPtr<ProbeControl> leaf;
};

TEST(ControlLifetime, EachChildCountsAsAnInternalReferenceOfItsParent) {
    int live = 0;
    Tree tree(&live);
    EXPECT_EQ(live, 4);
    EXPECT_EQ(tree.top->GetInternalReferenceCount(), 2);
    EXPECT_EQ(tree.left->GetInternalReferenceCount(), 1);
    EXPECT_EQ(tree.leaf->GetInternalReferenceCount(), 0);
    // The test's own reference and the parent's list; left also has leaf's parent reference.
    EXPECT_EQ(tree.right->GetReferenceCount(), 2);
    EXPECT_EQ(tree.left->GetReferenceCount(), 3);
    // The test's reference and the two children's parent references.
    EXPECT_EQ(tree.top->GetReferenceCount(), 3);
}

TEST(ControlLifetime, TheLastOutsideReferenceToTheTopTakesTheWholeTreeAway) {
    int live = 0;
    {
        Tree tree(&live);
        tree.left = nullptr;
        tree.right = nullptr;
        tree.leaf = nullptr;
        EXPECT_EQ(live, 4);
    }
    EXPECT_EQ(live, 0);
}

TEST(ControlLifetime, AChildHeldElsewhereOutlivesItsTreeWithoutAParent) {
    int live = 0;
    RCPtr<ProbeControl> kept;
    {
        Tree tree(&live);
        kept = tree.left;
    }
    EXPECT_EQ(live, 2);  // left and its leaf
    EXPECT_FALSE(kept->GetParent());
    EXPECT_EQ(kept->GetChildren().GetCount(), 1);
    kept = nullptr;
    EXPECT_EQ(live, 0);
}

TEST(ControlLifetime, ReleasingInternalReferencesTakesTheTreeApart) {
    int live = 0;
    RCPtr<ProbeControl> top;
    {
        Tree tree(&live);
        top = tree.top;
    }
    ASSERT_EQ(live, 4);
    EXPECT_EQ(top->ReleaseInternalReferences(), S_OK);
    EXPECT_EQ(top->GetChildren().GetCount(), 0);
    EXPECT_EQ(top->GetInternalReferenceCount(), 0);
    EXPECT_EQ(top->GetReferenceCount(), 1);
    // The children had nothing else holding them.
    EXPECT_EQ(live, 1);
}

TEST(ControlLifetime, ReleasingInternalReferencesReportsOtherHolders) {
    int live = 0;
    Tree tree(&live);
    const RCPtr<ProbeControl> secondHolder = tree.top;
    EXPECT_EQ(tree.top->ReleaseInternalReferences(), E_FAIL);
    EXPECT_EQ(tree.top->GetChildren().GetCount(), 0);
    EXPECT_FALSE(tree.left->GetParent());
    EXPECT_EQ(tree.left->GetChildren().GetCount(), 1);  // only the top's own children were dropped
}

TEST(ControlLifetime, RegistrationsAndPendingRemovalsDoNotKeepATreeAlive) {
    int live = 0;
    const RCPtr<LRootWindow> window(new LRootWindow());
    // The window's own references (its queue's posting receiver) stay; the tree must add none.
    const int32_t internalBefore = window->GetInternalReferenceCount();
    const int32_t countBefore = window->GetReferenceCount();
    {
        Tree tree(&live);
        window->SetRootControl(tree.top);
        tree.left->MarkCreated();
        // left waits for the idle pass (registered on the window) with leaf queued.
        ASSERT_EQ(tree.left->RemoveChild(tree.leaf), S_OK);
        ASSERT_EQ(tree.right->RegisterForIdle(), S_OK);
        window->SetRootControl(nullptr);
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(window->GetInternalReferenceCount(), internalBefore);
    EXPECT_EQ(window->GetReferenceCount(), countBefore);
}

TEST(ControlLifetime, ClientsOfAControlLetGoWhenItGoes) {
    int live = 0;
    const RCPtr<ProbeControl> listener = ProbeControl::Make(nullptr, u"listener", &live);
    {
        const RCPtr<ProbeControl> source = ProbeControl::Make(nullptr, u"source", &live);
        ASSERT_TRUE(listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(source), u"NID_PING"));
        EXPECT_EQ(listener->LNotificationClient::GetRegistrationCount(), 1);
    }
    EXPECT_EQ(live, 1);
    EXPECT_EQ(listener->LNotificationClient::GetRegistrationCount(), 0);
}

}  // namespace
}  // namespace Orvo
