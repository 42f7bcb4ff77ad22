#pragma once
// LControl: the base of every control, panel and dialog, one node of the control tree that a root window
// owns. A control holds its children (each once, in creation order, with a drawing and a tab order kept
// beside it), holds its parent, receives notifications through its handler table and distributes its own.
//
// Lifetime: the parent holds one reference to each child; the reference a child holds to its parent is
// counted as an internal reference of the parent. So a tree lives while something outside holds its
// top-level control, and when that last outside reference goes, ReleaseInternalReferences takes the tree
// apart: every control drops its children and its notification registrations.
#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/UITarget.h"
#include "Notification/ConditionsParam.h"
#include "Notification/NotificationClient.h"
#include "Notification/NotificationDistributor.h"
#include "Notification/NotificationHandler.h"
#include "ObjectBase/TaggableObject.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/ArrayBuffer.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

class LControlDescriptor;
class LFont;
class LRootWindow;
class LStringTable;

class LControl : public LNotificationClient,
                 public UITarget,
                 public LNotificationDistributor,
                 public LTaggableObject {
public:
    // The orders in which children are visited (GetAt, GetChildIndex).
    enum ChildOrder : int32_t {
        CHILD_ORDER_CREATION = 0,
        CHILD_ORDER_DRAWING = 1,
        CHILD_ORDER_TAB = 2,
    };

    // The children of one control: each held once in creation order, with the drawing order and the tab
    // order kept as index arrays beside them. The two orders are re-sorted lazily, the first time one is read
    // after a change, so a batch of changes costs one sort.
    class ChildControlList {
    public:
        explicit ChildControlList(LControl* owner) : owner(owner) {}
        virtual ~ChildControlList();
        ChildControlList(const ChildControlList&) = delete;
        ChildControlList& operator=(const ChildControlList&) = delete;

        int32_t GetCount() const { return controls.GetCount(); }
        // The child at index in order (a ChildOrder). Throws a Runtime Error for an index past the children
        // or another order. The two forms differ only in the line their error names.
        const RCPtr<LControl>& GetAt(uint32_t index, int32_t order);
        const RCPtr<LControl>& GetAt(uint32_t index, int32_t order) const;
        // The position of child in order, searched from the last one; -1 when absent. Throws like the const
        // GetAt for another order while there are children.
        int32_t IndexOf(const LControl* child, int32_t order) const;
        // The child named name exactly, searched from the last one, or a null pointer.
        const RCPtr<LControl>& FindByName(const WString& childName) const;
        // Removes every child, the last first, as SetParent(null) would; 1 when there were none.
        ORVORESULT RemoveAll();
        // Renames child and the references to its old name in the layouts of the siblings created after it.
        // 1 for the same name; E_FAIL when another child has newName; E_INVALIDARG when child is not here.
        ORVORESULT RenameChild(LControl* child, const WString& newName);
        // A child's sort key changed: the drawing and tab orders are sorted again when next read.
        void IncrementChangeCount() { ++changeCount; }
        int32_t GetChangeCount() const { return changeCount; }

    private:
        friend class LControl;

        // Only SetParent joins and leaves: E_INVALIDARG for null, E_FAIL for a name in use, else 0.
        ORVORESULT Add(const RCPtr<LControl>& child);
        // The child's former creation index, or -1 when it is not here.
        int32_t Remove(const LControl* child);
        void RemoveAt(uint32_t index);
        // GetAt, with the lines its errors name.
        const RCPtr<LControl>& CheckedAt(uint32_t index, int32_t order, int pastTheEndLine, int unknownOrderLine) const;
        int32_t FindIndex(const LControl* child) const;
        const ArrayBuffer<uint32_t>* SortedIndices(int32_t order) const;
        void SortIfChanged() const;

        RCPtrArray<LControl> controls;
        mutable ArrayBuffer<uint32_t> tabOrderIndices;
        mutable ArrayBuffer<uint32_t> drawOrderIndices;
        int32_t changeCount = 1;
        mutable int32_t sortedChangeCount = 0;
        LControl* const owner;
    };

    // A control named name under parent (none: a top-level control). When parent already has a child of
    // that name, the control is made without a parent.
    LControl(const RCPtr<LControl>& parent, const WString& name);
    ~LControl() override;
    LControl(const LControl&) = delete;
    LControl& operator=(const LControl&) = delete;

    const WString& GetName() const { return name; }

    // ---- Children and parent ----
    ChildControlList& GetChildren() { return children; }
    const ChildControlList& GetChildren() const { return children; }
    const RCPtr<LControl>& GetParent() const { return parent; }
    // The direct child named name exactly (letter case counts), or a null pointer.
    const RCPtr<LControl>& FindChild(const WString& childName) const;
    // The child's index in order (a ChildOrder), -1 when it is not a child. Throws for another order when
    // the control has children.
    int32_t GetChildIndex(const LControl* child, int32_t order) const;
    // Leaves the current parent and joins newParent (null: only leaves). 1 when newParent is the parent
    // already; E_FAIL when newParent has a child of this name; E_INVALIDARG when newParent is the control
    // itself or one of its descendants. A failed move changes nothing.
    ORVORESULT SetParent(const RCPtr<LControl>& newParent);
    // With a child: attaches it and applies descriptor (1 and nothing happens without a descriptor).
    // Without a child: has the control factory create one from descriptor under this control.
    virtual ORVORESULT AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& descriptor);
    // Hides child now and detaches it on the next idle pass; E_INVALIDARG when it is not a child.
    ORVORESULT RemoveChild(const RCPtr<LControl>& child);
    // Detaches the children that RemoveChild queued.
    ORVORESULT ProcessDeferredRemovals();
    // Takes the control out of its tree at once: hidden, no idle registration, no parent (a top-level
    // control loses its root window instead).
    virtual ORVORESULT Detach();
    // Called after child left the list from position index (creation order).
    virtual void ProcessChildLayoutChange(LControl* child, int32_t index);
    // How many descendants, at any depth, draw outside their parent (layout clip flag clear).
    int32_t GetNonClippingDescendants() const { return nonClippingDescendants; }

    // ---- Root window ----
    // The topmost ancestor, or the control itself.
    RCPtr<LControl> GetTopLevelControl();
    // The root window of the control's tree (kept by its top-level control), or a null pointer.
    const RCPtr<LRootWindow>& GetRootWindowRef() const;
    // Gives a top-level control its root window; E_FAIL for a control with a parent.
    ORVORESULT SetRootWindow(const RCPtr<LRootWindow>& window);
    // The tree lost its root window.
    virtual void ProcessRootWindowLost();
    // The tree gained a root window: an idle registration made without one is made now.
    virtual void ProcessRootWindowAquired();

    // ---- Notifications ----
    // Dispatches through the handler table once the control is created; before that, nothing is handled.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;
    // True once the control has been through its creation phases.
    bool IsCreated() const { return created; }

    // ---- Idle passes ----
    // Counted: the control stays registered for its root window's NID_IDLE while the count is above 0.
    ORVORESULT RegisterForIdle();
    ORVORESULT UnregisterForIdle();
    int32_t GetIdleRegistrations() const { return idleRegistrations; }
    // The NID_IDLE handler.
    int OnIdle(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    // Runs once per idle pass while the control is registered.
    virtual void ProcessIdle();

    // ---- Lifetime ----
    // Breaks the cycles of the tree: drops the clients registered with the control, its children and its
    // own registrations. S_OK when only the caller's reference is left.
    ORVORESULT ReleaseInternalReferences() override;

    // ---- Input (UITarget) ----
    ORVORESULT EndMouseCapture() override;
    // Passed to the parent: false without one.
    bool CanAcceptFiles(const StringArray& paths) override;
    // Passed to the parent: 1 without one.
    ORVORESULT DropFiles(const StringArray& paths) override;

    // ---- Descriptor, layout and visibility ----
    // Takes the descriptor the control is made from.
    virtual ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor);
    const ConstRCPtr<LLayoutDescriptor>& GetLayout() const { return layout; }
    const RectT<double>& GetRect() const { return rect; }
    // Shows or hides the control; whether it is displayed afterwards.
    virtual bool SetVisible(bool visible);
    // The layout's visible flag is set and the control has an area; withAncestors: the same for every ancestor.
    bool IsDisplayed(bool withAncestors) const;
    // Sets the layout's clip flag (the control draws only inside its parent); the flag afterwards.
    virtual bool SetClip(bool clip);
    // Asks for area (local coordinates) to be repainted.
    virtual ORVORESULT Invalidate(const RectT<double>& area, bool clip);

    // ---- Text, strings and font ----
    // 0 when the text changed, 1 when it was the same.
    virtual ORVORESULT SetText(const WString& newText);
    const WString& GetText() const { return text; }
    // A new reference to the control's string table (may be null).
    virtual RCPtr<LStringTable> GetStringTable();
    const ConstRCPtr<LFont>& GetFontRef() const { return font; }

protected:
    // The handler table, made on first use.
    LNotificationHandler<LControl>& GetHandlers();
    // Adds delta to the non-clipping descendants of this control and of every ancestor.
    void AddNonClippingDescendants(int32_t delta);

private:
    // Moves the control under newParent (or out of the tree for null) once the move is known to succeed.
    ORVORESULT MoveToParent(const RCPtr<LControl>& newParent);
    bool IsSelfOrAncestorOf(const LControl* control) const;

protected:
    // ---- Fields, grouped by concern ----
    // Notifications and identity.
    RCPtr<LNotificationHandler<LControl>> handlers;
    WString name;
    ConstRCPtr<LControlDescriptor> descriptor;
    ConstRCPtr<LLayoutDescriptor> layout;
    // Placement.
    RectT<double> rect;
    int32_t nonClippingDescendants = 0;
    // Conditions and input.
    ConstRCPtr<LConditionsParam> conditions;
    bool captured = false;
    // Tree.
    RCPtr<LControl> parent;
    RCPtr<LRootWindow> rootWindow;
    // Text, strings and font.
    ConstRCPtr<LStringTable> stringTable;
    ConstRCPtr<LFont> font;
    WString text;
    // Creation and idle passes.
    bool created = false;
    int32_t idleRegistrations = 0;
    RCPtrArray<LControl> pendingRemovals;
    // Last, so that it goes first: the children are released before the rest of the control.
    ChildControlList children;
};

}  // namespace Orvo
