// LControl::ChildControlList: the child list, its two lazily sorted orders, joining, leaving and renaming.
#include "ControlBase/Control.h"
#include "Utilities/Storage/ArrayUtils.h"

namespace Orvo {

namespace {

// ThrowGetAtError builds every GetAt error message from this signature and file text together with
// the line value passed by the failing form.
constexpr const char* kGetAtSignature = "Orvo::LControl::ChildControlList::GetAt";
constexpr const char* kGetAtFile = "OrvoFramework\\ControlBase\\Control";

// The lines the two forms of GetAt name in their errors: (past the children, unknown order).
struct GetAtErrorLines {
    int pastTheEnd;
    int unknownOrder;
};
// Each form of GetAt passes its own pair, so the message tells the writable and const forms apart.
constexpr GetAtErrorLines kWritableGetAtLines{3444, 3464};
constexpr GetAtErrorLines kConstGetAtLines{3472, 3492};

[[noreturn]] void ThrowGetAtError(int line) {
    ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "", kGetAtSignature, kGetAtFile, line));
}

// What a child without a layout sorts as: a clipping, undocked control at tab stop and z order 0.
const LLayoutDescriptor& SortLayoutOf(const RCPtr<LControl>& child) {
    // Made on first use and never deleted, so the reference returned for a child without a layout
    // stays valid after the call returns.
    static const LLayoutDescriptor* const standIn = new LLayoutDescriptor();
    const ConstRCPtr<LLayoutDescriptor>& layout = child->GetLayout();
    return layout ? *layout : *standIn;
}

// The result is 0, 1 or 2; the drawing order puts fewer docked axes first, so a child docked on
// both axes draws after one docked on a single axis.
int DockedAxes(const LLayoutDescriptor& layout) { return (layout.xDocked ? 1 : 0) + (layout.yDocked ? 1 : 0); }

// A child without a layout is not counted as non-clipping, so Add and RemoveAt add and subtract
// the same amount for it.
bool IsNonClipping(const LControl* child) { return child->GetLayout() && !child->GetLayout()->clip; }

// CheckedAt rejects any other value before SortedIndices, which would otherwise treat every order
// that is neither creation nor drawing as tab order.
bool IsKnownOrder(int32_t order) {
    return order == LControl::CHILD_ORDER_CREATION || order == LControl::CHILD_ORDER_DRAWING ||
           order == LControl::CHILD_ORDER_TAB;
}

}  // namespace

LControl::ChildControlList::~ChildControlList() = default;

const RCPtr<LControl>& LControl::ChildControlList::GetAt(uint32_t index, int32_t order) {
    return CheckedAt(index, order, kWritableGetAtLines.pastTheEnd, kWritableGetAtLines.unknownOrder);
}

const RCPtr<LControl>& LControl::ChildControlList::GetAt(uint32_t index, int32_t order) const {
    return CheckedAt(index, order, kConstGetAtLines.pastTheEnd, kConstGetAtLines.unknownOrder);
}

// The index check runs first, so an out-of-range index with an unknown order reports the
// past-the-end line. In creation order the index is used as is; otherwise it goes through the
// sorted map, e.g. index 0 in drawing order with drawOrderIndices {2, 0, 1} returns controls[2].
const RCPtr<LControl>& LControl::ChildControlList::CheckedAt(uint32_t index, int32_t order, int pastTheEndLine,
                                                             int unknownOrderLine) const {
    if (index >= static_cast<uint32_t>(GetCount())) {
        ThrowGetAtError(pastTheEndLine);
    }
    if (!IsKnownOrder(order)) {
        ThrowGetAtError(unknownOrderLine);
    }
    const ArrayBuffer<uint32_t>* sorted = SortedIndices(order);
    return controls[sorted ? sorted->GetAt(index) : index];
}

// The result is a position in the given order, not the creation index; the scan runs from the end
// and yields -1 when the child is absent.
int32_t LControl::ChildControlList::IndexOf(const LControl* child, int32_t order) const {
    for (int32_t position = GetCount() - 1; position >= 0; --position) {
        if (GetAt(static_cast<uint32_t>(position), order).Get() == child) {
            return position;
        }
    }
    return -1;
}

// A miss returns a reference to the static empty pointer, which callers test as false; Add refuses
// duplicate names, so at most one child matches.
const RCPtr<LControl>& LControl::ChildControlList::FindByName(const WString& childName) const {
    static const RCPtr<LControl>* const none = new RCPtr<LControl>();
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        if (controls[i]->name == childName) {
            return controls[i];
        }
    }
    return *none;
}

// A null child gives E_INVALIDARG and a name a sibling already has gives E_FAIL, both leaving the
// list unchanged. The owner's count grows by the child's whole non-clipping subtree plus the child
// itself if it does not clip. Bumping changeCount makes the next sorted lookup re-sort.
ORVORESULT LControl::ChildControlList::Add(const RCPtr<LControl>& child) {
    if (!child) {
        return E_INVALIDARG;
    }
    if (FindByName(child->name)) {
        return E_FAIL;
    }
    owner->AddNonClippingDescendants(child->nonClippingDescendants + (IsNonClipping(child.Get()) ? 1 : 0));
    // The child's reference to its parent is an internal reference of the parent.
    child->parent = owner;
    owner->AddInternalRef();
    controls.Add(child);
    ++changeCount;
    return S_OK;
}

// Returns the child's former creation index, or -1 when it is not a child, in which case nothing
// changes.
int32_t LControl::ChildControlList::Remove(const LControl* child) {
    const int32_t index = FindIndex(child);
    if (index >= 0) {
        RemoveAt(static_cast<uint32_t>(index));
    }
    return index;
}

// Returns S_FALSE when already empty; removing the last child each time leaves the other creation
// indices unshifted.
ORVORESULT LControl::ChildControlList::RemoveAll() {
    if (GetCount() == 0) {
        return S_FALSE;
    }
    while (GetCount() > 0) {
        RemoveAt(static_cast<uint32_t>(GetCount() - 1));
    }
    return S_OK;
}

void LControl::ChildControlList::RemoveAt(uint32_t index) {
    // The child's parent reference may be the last one to the owner: the owner stays until the list is
    // consistent again.
    const RCPtr<LControl> keepOwner(owner);
    // Held by value so the child outlives its removal from controls until ProcessChildLayoutChange
    // has been told about it.
    const RCPtr<LControl> child = controls[index];
    owner->AddNonClippingDescendants(-(child->nonClippingDescendants + (IsNonClipping(child.Get()) ? 1 : 0)));
    // Balances the AddInternalRef made in Add.
    owner->ReleaseInternalRef();
    child->parent = nullptr;
    RCPtr<LControl> removed;
    controls.RemoveItem(index, removed);
    ++changeCount;
    owner->ProcessChildLayoutChange(child.Get(), static_cast<int32_t>(index));
}

// One pass both finds the child and checks that no other sibling already has newName: with
// children "a" and "b", renaming "b" to "a" returns E_FAIL, and a pointer that is not a child
// returns E_INVALIDARG.
ORVORESULT LControl::ChildControlList::RenameChild(LControl* child, const WString& newName) {
    if (child != nullptr && child->name == newName) {
        return S_FALSE;
    }
    int32_t index = -1;
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        if (controls[i].Get() == child) {
            index = i;
        } else if (controls[i]->name == newName) {
            return E_FAIL;
        }
    }
    if (index < 0) {
        return E_INVALIDARG;
    }
    const WString oldName = child->name;
    child->name = newName;
    // Siblings created later may be placed against the child by name; the size limits are not followed.
    for (int32_t i = index + 1; i < GetCount(); ++i) {
        LLayoutDescriptor* siblingLayout = controls[i]->layout.GetRaw();
        if (siblingLayout == nullptr) {
            continue;
        }
        for (WString* reference : {&siblingLayout->xPosition.referenceName, &siblingLayout->yPosition.referenceName,
                                   &siblingLayout->xSize.referenceName, &siblingLayout->ySize.referenceName}) {
            if (*reference == oldName) {
                *reference = newName;
            }
        }
    }
    return S_OK;
}

int32_t LControl::ChildControlList::FindIndex(const LControl* child) const {
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        if (controls[i].Get() == child) {
            return i;
        }
    }
    return -1;
}

// A null map tells CheckedAt to use the index itself.
const ArrayBuffer<uint32_t>* LControl::ChildControlList::SortedIndices(int32_t order) const {
    if (order == CHILD_ORDER_CREATION) {
        return nullptr;
    }
    SortIfChanged();
    return order == CHILD_ORDER_DRAWING ? &drawOrderIndices : &tabOrderIndices;
}

// Both maps are rebuilt only when changeCount has moved since the last sort, so repeated lookups
// between changes reuse them.
void LControl::ChildControlList::SortIfChanged() const {
    if (sortedChangeCount == changeCount) {
        return;
    }
    const uint32_t count = static_cast<uint32_t>(GetCount());
    const RCPtr<LControl>* first = controls.GetData();
    // The creation index is the last key of both orders, so no two children compare equal.
    const auto creationIndex = [first](const RCPtr<LControl>& child) { return &child - first; };
    // Ascending tab stop, ties by creation: tab stops {2, 0, 2} give the map {1, 0, 2}.
    ArrayUtils::SortIndecies(controls, count, tabOrderIndices, [&](const RCPtr<LControl>& a, const RCPtr<LControl>& b) {
        const int32_t tabA = SortLayoutOf(a).tabStop;
        const int32_t tabB = SortLayoutOf(b).tabStop;
        return tabA != tabB ? tabA < tabB : creationIndex(a) < creationIndex(b);
    });
    // Clipping children come first, then fewer docked axes, then lower zOrder, then creation: a
    // non-clipping child 0 and a clipping child 1 give {1, 0}.
    ArrayUtils::SortIndecies(controls, count, drawOrderIndices, [&](const RCPtr<LControl>& a, const RCPtr<LControl>& b) {
        const LLayoutDescriptor& layoutA = SortLayoutOf(a);
        const LLayoutDescriptor& layoutB = SortLayoutOf(b);
        if (layoutA.clip != layoutB.clip) {
            return layoutA.clip;
        }
        if (DockedAxes(layoutA) != DockedAxes(layoutB)) {
            return DockedAxes(layoutA) < DockedAxes(layoutB);
        }
        if (layoutA.zOrder != layoutB.zOrder) {
            return layoutA.zOrder < layoutB.zOrder;
        }
        return creationIndex(a) < creationIndex(b);
    });
    sortedChangeCount = changeCount;
}

}  // namespace Orvo
