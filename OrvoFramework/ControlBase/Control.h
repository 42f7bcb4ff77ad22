#pragma once
// LControl: the base of every control, panel and dialog, one node of the control tree that a root window
// owns. A control holds its children (each once, in creation order, with a drawing and a tab order kept
// beside it), holds its parent, receives notifications through its handler table and distributes its own.
//
// Lifetime: the parent holds one reference to each child; the reference a child holds to its parent is
// counted as an internal reference of the parent. So a tree lives while something outside holds its
// top-level control, and when that last outside reference goes, ReleaseInternalReferences takes the tree
// apart: every control drops its children and its notification registrations.
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/UITarget.h"
#include "Notification/ConditionsParam.h"
#include "Notification/NotificationClient.h"
#include "Notification/NotificationDistributor.h"
#include "Notification/NotificationCenter.h"
#include "Notification/NotificationHandler.h"
#include "ObjectBase/Pair.h"
#include "ObjectBase/TaggableObject.h"
#include "Notification/KeyParam.h"
#include "Notification/PointParam.h"
#include "System/HotKeyMap.h"
#include "Renderer/RectRegion.h"
#include "System/HotKeyMap.h"
#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/ArrayBuffer.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

class LControlDescriptor;
class LBitmap;
class LFont;
class LLookTextDescriptor;
class LMenuDescriptor;
class LMenuItemUpdater;
class LRenderer;
class LStringTable;
class LVisualPart;
struct ClipRequest;
struct MenuItemState;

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

    // ---- Creation ----
    // The create function the control factory registers for class T: makes a T named after the descriptor
    // under parent and runs the creation phases. Children are fully created before their parent's
    // Initialize; the control handles notifications only once every phase has run.
    template <class T>
    static RCPtr<LControl> Create(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& controlDescriptor,
                                  const RCPtr<LRootWindow>& window) {
        const RCPtr<LControl> control(new T(parent, GetDescriptorName(controlDescriptor)));
        RunCreationPhases(control, controlDescriptor, window);
        return control;
    }
    // The name a control made from descriptor takes; empty without identifier.
    static WString GetDescriptorName(const ConstRCPtr<LControlDescriptor>& controlDescriptor);
    // Creates the sub-controls of the descriptor's skin that are not deferred, in skin order.
    virtual ORVORESULT CreateChildren(const ConstRCPtr<LControlDescriptor>& controlDescriptor);
    // Second phase: handler table, create parameters, tool tip and local hot keys.
    virtual ORVORESULT Initialize();
    // Reads the create parameters (INITIAL_VALUE, NOT_FOCUSABLE, USE_PARENT_TOOLTIP, WANTS_TAB).
    virtual ORVORESULT ApplyCreateParams();
    // Last phase; nothing in LControl.
    virtual ORVORESULT InitializeComplete();
    // Offered the window rectangle (screen) of a top-level control whose descriptor is applied again; 1
    // when it changed it and the native window is to take it. 0 in LControl.
    virtual ORVORESULT AdjustWindowRect(RectD& windowRect);
    // The control's own copy of the descriptor's string table; none when the descriptor has none.
    void SetStringTableFromDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor);
    // The child named name exactly, created from the sub-control descriptor of that name (deferred or not)
    // when it does not exist yet; null when neither exists.
    RCPtr<LControl> FindOrCreateChild(const WString& childName);
    const ConstRCPtr<LControlDescriptor>& GetDescriptor() const { return descriptor; }
    bool WantsTab() const { return wantsTab; }
    bool IsNotFocusableFlag() const { return notFocusable; }
    const HotKeyMap& GetLocalHotKeys() const { return localHotKeys; }

    // ---- Conditions and idle animation ----
    // Condition bits of GetConditionFlags.
    enum ConditionFlag : int32_t {
        CONDITION_HAS_FOCUS = 0x1,
        CONDITION_CONTAINS_FOCUS = 0x2,
        CONDITION_HOVER = 0x4,
        CONDITION_CAPTURE = 0x8,
        CONDITION_LEFT_DOWN = 0x10,
        CONDITION_MIDDLE_DOWN = 0x20,
        CONDITION_RIGHT_DOWN = 0x40,
        CONDITION_LEFT_DRAG = 0x80,
        CONDITION_MIDDLE_DRAG = 0x100,
        CONDITION_RIGHT_DRAG = 0x200,
        CONDITION_ENABLED = 0x400,
        CONDITION_DISPLAYED = 0x800,
        CONDITION_HOVER_FOR_LOOKS = 0x1000,
    };
    // The control's interactive state as a word of ConditionFlag bits.
    int32_t GetConditionFlags() const;
    // Recomputes the word; on a change lets the control react and tells its clients
    // (NID_CONDITION_CHANGE and the notification of each changed group of bits).
    void UpdateConditions();
    const ConstRCPtr<LConditionsParam>& GetConditions() const { return conditions; }
    // The layout's enabled flag; withAncestors: that of every ancestor too.
    bool IsEnabled(bool withAncestors) const;
    virtual void SetEnabled(bool enabled);
    // Keeps the control looking hovered (bit 0x1000) while set.
    void SetForcedHover(bool forced);
    // Called by UpdateConditions with the changed conditions; nothing in LControl.
    virtual void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed);
    // Grow (expand) or shrink (collapse) the control on axis over the next idle passes, one layout unit
    // per millisecond, until its size limit stops it. 0 started, 1 already running, E_FAIL when the axis or
    // the layout's size and limit do not allow it.
    ORVORESULT StartExpand(int32_t axis);
    ORVORESULT StartCollapse(int32_t axis);
    bool IsExpanding(int32_t axis) const { return expanding[axis & 1]; }
    bool IsCollapsing(int32_t axis) const { return collapsing[axis & 1]; }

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

    // ---- Drawing and invalidation (ControlDrawing.cpp, ControlInvalidation.cpp) ----
    // Draws the control and its children over region (target coordinates). Controls whose clip flag is clear
    // belong to the overlay pass: the normal pass collects them into overlays instead. E_INVALIDARG for a
    // control of the other pass.
    virtual ORVORESULT Render(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                              RCPtrArray<LControl>& overlays, bool overlayPass);
    // What the looks cannot show, drawn under the children and over them; nothing in LControl.
    virtual ORVORESULT RenderContent(const ConstRCPtr<LRenderer>& renderer);
    virtual ORVORESULT RenderOverlay(const ConstRCPtr<LRenderer>& renderer);
    // Appends the controls of the subtree that draw outside their parents; how many were appended.
    int32_t CollectNonClippingControls(RCPtrArray<LControl>& overlays, bool visibleOnly, bool includeSelf);
    // Asks for area (local coordinates), grown by a pixel on every side, to be repainted.
    virtual ORVORESULT Invalidate(const RectT<double>& area, bool clip);
    // Passes rootArea (root coordinates) up to the root window, clipped by each clipping ancestor while clip
    // holds; localArea is the same area in this control's coordinates. 1 when nothing was invalidated.
    virtual ORVORESULT InvalidateUpward(const RectD& rootArea, bool clip, const RectD& localArea);
    // Repaints what this control and its non-clipping descendants draw outside their parents.
    ORVORESULT InvalidateNonClippingArea();
    // Scrolls the client area to offset rounded to whole pixels; the offset afterwards.
    virtual PointD SetScrollOffset(const PointD& offset);
    const PointD& GetScrollOffset() const { return scrollOffset; }
    // The scroll range (minimum, maximum); unlimited in LControl.
    virtual Pair<PointD, PointD> GetMaxScrollOffset(const LControl* control);
    // Hooks of controls that cache their client area; nothing in LControl.
    virtual void BeginClientAreaChange();
    virtual void EndClientAreaChange();
    virtual void ScrollCachedArea(const PointD& oldOffset, const PointD& newOffset);
    virtual void InvalidateChildArea(const ConstRCPtr<LControl>& child);
    float GetOpacity() const { return opacity; }

    // ---- Rectangle and font (ControlRectSetters.cpp) ----
    // Moves and sizes the control, repaints what changed and tells the children, the later siblings and the
    // parent. 0 when the rectangle changed, 1 when it was the same.
    ORVORESULT SetRect(const PointD& position, const PointD& size);
    // Gives the control and its looks a font; 0 when replaced, 1 when equal, E_INVALIDARG for null.
    ORVORESULT SetFont(const ConstRCPtr<LFont>& newFont);
    // Derives the font from a base font (the parent's or the skin's default), taking from it what is left
    // open: an empty family, a size of 0 or less (or any relative size), a style of -1.
    ORVORESULT ApplyFont(const WString& family, float size, int32_t style, bool sizeIsRelative);
    // Called after the control's own font was replaced; nothing in LControl.
    virtual void ProcessFontChange();

    // ---- Placement (ControlPlacement.cpp, ControlPlacementLimits.cpp, ControlPlacementAxes.cpp) ----
    // Recomputes the rectangle from the layout and sets it: 0 changed, 1 unchanged, E_FAIL when the control
    // has no layout or a top-level control finds no root window.
    ORVORESULT UpdatePlacement();
    // The rectangle layout gives against parent (a top-level control: against the screen frame, the client
    // size and the cursor); E_INVALIDARG without a layout.
    static ORVORESULT CalculatePlacement(const LLayoutDescriptor* layout, const LControl* parent,
                                         const RectD& screenFrame, const PointD& clientSize,
                                         const PointD& cursorPoint, float scale, RectD& out);
    // Grow or shrink position and size to the layout's size limits; 1 when something changed.
    ORVORESULT ApplyMinSize(PointD& position, PointD& size);
    ORVORESULT ApplyMaxSize(PointD& position, PointD& size);
    // The outer size that the children first..last (creation order) need on axis.
    double GetChildrenExtent(int32_t first, int32_t last, int32_t axis);
    // The display scale the layout's absolute values are multiplied by.
    float GetScaleFactor() const;
    // Scaled copies of one axis's placements; E_INVALIDARG for an axis other than 0 and 1.
    ORVORESULT GetAxisPlacement(int32_t axis, LPositionPlacement& position, LSizePlacement& size) const;
    ORVORESULT GetAxisSizeLimits(int32_t axis, LSizeLimitPlacement& minimum, LSizeLimitPlacement& maximum) const;
    // Store scaled placements and re-place the control; 1 when reading them back gives other values.
    ORVORESULT SetAxisPlacement(int32_t axis, const LPositionPlacement& position, const LSizePlacement& size);
    ORVORESULT SetPlacement(const LPositionPlacement& xPosition, const LSizePlacement& xSize,
                            const LPositionPlacement& yPosition, const LSizePlacement& ySize);
    ORVORESULT SetAxisSizeLimits(int32_t axis, const LSizeLimitPlacement& minimum, const LSizeLimitPlacement& maximum);
    // The smallest and largest size the layout lets the control take.
    virtual double GetMinSizeOnAxis(int32_t axis);
    virtual PointD GetMinSize();
    virtual double GetMaxSizeOnAxis(int32_t axis);
    virtual PointD GetMaxSize();
    // (0, 0, client width, client height).
    virtual RectD GetClientRect();
    // The part of the client area in view, in content coordinates.
    virtual RectD GetVisibleClientRect();
    // The control's position in its root window's client coordinates.
    PointD GetPositionInRoot() const;
    // Where this control's children are placed from, in root coordinates.
    PointD GetContentOriginInRoot() const;
    // point (from's coordinates) in this control's coordinates.
    PointD ConvertPointFrom(const LControl* from, const PointD& point) const;
    // Whether the point (own coordinates) lies in the rectangle; right and bottom edges excluded.
    virtual bool ContainsPoint(const PointL& point) const;
    // The parent (the native window for the top-level control) now has size.
    virtual void ProcessWindowPlacementChange(const PointL& size);
    virtual void ProcessChildPlacementChange(LControl* child);
    virtual ORVORESULT ProcessParentScrolled(const PointD& oldOffset, const PointD& newOffset);
    virtual ORVORESULT ProcessScaleChange(float oldScale, float newScale);
    virtual ORVORESULT ProcessParentFontChange();
    // Sets the text and, when relayout is set and the control sizes itself to its text, re-places it. False
    // when the text was the same.
    bool SetTextAndRelayout(const WString& newText, bool relayout);

    // ---- Looks (ControlLooks.cpp) ----
    // Appends a look with weight 0 (the control keeps one per entry of its skin's look list); its index.
    virtual int32_t AddLook(const ConstRCPtr<LLook>& look);
    // The look of index (may be null); for an index out of range the first shown look, else the first look.
    const RCPtr<LLook>& GetLook(int32_t index) const;
    // "Look Index NN:", or "Undefined Look Index NN:" past the looks.
    virtual WString GetLookIndexName(uint32_t index);
    // The client rectangle of the look of index (x, y, width, height, outer coordinates); (0, 0, width,
    // height) when there is no such look. An index out of range means the active look.
    RectD GetLookClientRect(int32_t index) const;
    // The shown look with the lowest index, -1 when none is shown.
    int32_t GetActiveLookIndex() const;
    // The weight of look index; 0 for one past the weights.
    float GetLookWeight(int32_t index) const;
    // Sets the weight of look index (a weight outside 0..1 is ignored); exclusive sets every other weight to 0.
    // Repaints when a weight changed. E_INVALIDARG for an index past the weights.
    ORVORESULT SetLookWeight(uint32_t index, float weight, bool exclusive);
    // Shows that look alone.
    virtual ORVORESULT ShowLook(int32_t index);
    // Lets the look draw only inside region (own coordinates); E_INVALIDARG without the look.
    ORVORESULT SetLookRegion(int32_t index, const RectRegion& region);
    // Lets the look draw only where the excluded look's region is not; E_INVALIDARG without either look.
    ORVORESULT SetLookRegionExcluding(int32_t index, int32_t excludedIndex);
    void ClearLookRegion(int32_t index);
    void ClearLookRegions();
    // Shows a run-time bitmap in the look's client area (null removes it); E_FAIL without the look.
    ORVORESULT SetLookBitmap(const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType, int32_t index,
                             bool bitmapReplacesClient);
    ORVORESULT SetBitmapForAllLooks(const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType, bool bitmapReplacesClient);
    // Replaces the part that paints the look's label; E_FAIL without the look, E_INVALIDARG for null.
    ORVORESULT SetLookVisualPart(const ConstRCPtr<LVisualPart>& part, int32_t index);
    // Whether the active look's label is wider than its text box.
    bool IsTextTruncated();

    // ---- Hit testing (ControlHitTesting.cpp) ----
    // The colour (0xAARRGGBB) of look index at point (own coordinates); 0xFFFFFF without a look.
    virtual uint32_t GetColorAtPoint(const PointL& point, int32_t lookIndex);
    // Whether every shown look is fully transparent at point (own coordinates).
    virtual bool IsTransparentAt(const PointL& point);
    // The control that takes point (own coordinates): the topmost child that does, controls drawn outside
    // their parents winning by their overlay z order, else this control; null when none does. found receives
    // the point in the answering control's coordinates; zOrder (start: INT32_MIN) the z order it won with.
    virtual ConstRCPtr<LControl> FindControlAtPoint(const PointL& point, bool searchInside, PointL& found,
                                                    int32_t& zOrder);
    // The largest z order of this control and its ancestors among those drawn outside their parents;
    // INT32_MIN when all of them clip.
    int32_t GetOverlayZOrder() const;
    // Hit tests pass through the control while set (its children still take points).
    void SetHitTestExcluded(bool excluded) { hitTestExcluded = excluded; }
    // A control that hands a held press to its child records the child found by its last hit test.
    const ConstRCPtr<LControl>& GetHitChild() const { return hitChild; }
    const PointL& GetHitPoint() const { return hitPoint; }

    // The label text as auto-sizing measures it: the font of the control merged with the text descriptor of
    // the last weighted look that has one; null when no look has one.
    ConstRCPtr<LLookTextDescriptor> GetLabelTextDescriptor() const;

    // ---- Text, value, strings and menus (ControlText.cpp, ControlMenus.cpp) ----
    // 0 when the text changed, 1 when it was the same.
    virtual ORVORESULT SetText(const WString& newText);
    const WString& GetText() const { return text; }
    // Sets the value (held to 0..1) and tells the NID_VALUE_CHANGE clients; the value afterwards.
    virtual double SetValue(double newValue);
    double GetValue() const { return value; }
    // Called by SetValue after the value changed; nothing in LControl.
    virtual void ProcessValueChange();
    // The real range the value maps to: mapping 0 linear, 1 logarithmic (both bounds above 0).
    virtual ORVORESULT SetValueRange(double minimum, double maximum, int32_t mapping);
    double NormalizedToRealValue(double normalized) const;
    double RealToNormalizedValue(double real) const;
    // SetValue with the real value's position; the real value afterwards.
    double SetRealValue(double real);
    ORVORESULT ApplyRealValue(double real);
    // A new reference to the control's string table (may be null).
    virtual RCPtr<LStringTable> GetStringTable();
    // The text of key in the control's string table; empty without table or key.
    WString GetString(const WString& key) const;
    virtual const ConstRCPtr<LMenuDescriptor>& GetMenuDescriptor() const;
    // Replaces the menu; the hot keys of its items reach the control while it is set.
    ORVORESULT SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu);
    // Asked by a menu before it shows an item; 1 (unchanged) in LControl.
    virtual ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex,
                                      const WString& itemIdentifier, MenuItemState& item);
    // The updater through which menus reach UpdateMenuItem; made on first use.
    const RCPtr<LMenuItemUpdater>& GetMenuItemUpdater();
    // The receiver handed to the control's context menus (null clears it).
    ORVORESULT SetNotificationReceiver(const ConstRCPtr<LNotificationReceiver>& receiver);
    const ConstRCPtr<LNotificationReceiver>& GetNotificationReceiver() const { return notificationReceiver; }
    // The handler of a menu item's hot key: sends the item's notification where the bound manager sends.
    int OnMenuItemHotKey(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    const ConstRCPtr<LFont>& GetFontRef() const { return font; }


    // ---- Keyboard and focus (ControlKeyboard.cpp, ControlFocus.cpp) ----
    // A key for the focus control: its own local hot keys, ProcessKey, then Tab navigation, or the local hot
    // keys of its siblings and the global hot keys. Dropped while the control takes no input.
    void DispatchKey(const ConstRCPtr<LKeyParam>& key) override;
    // 1 when the control did not handle the key.
    virtual ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key);
    // Offers the key to the children with local hot keys, nearest before the key's source first; 0 when one
    // took it, 1 when none did.
    virtual ORVORESULT ProcessSiblingKey(const ConstRCPtr<LKeyParam>& key);
    // A child did not handle the key: the siblings, then the window's and the application's hot keys.
    virtual void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key);
    // A child passed on a Tab: moves the focus to the next child in tab order, or out of this container.
    virtual void ProcessTabKey(const ConstRCPtr<LKeyParam>& key);
    // The first key bound to the notification name, or KEYCODE_NONE.
    KeyCode GetLocalHotKey(const WString& notificationName) const;
    bool QueryLocalHotKey(const WString& notificationName) const;
    // Hands a notification straight to receiver, without a distributor; nothing for a null receiver.
    static void SendNotificationTo(const ConstRCPtr<LNotificationReceiver>& receiver, const char16_t* notificationName,
                                   const ConstRCPtr<LRefCountedObject>& payload);
    // Binds the "LHK." entries of the string table; a control with any listens for its siblings' keys on
    // its parent. 1 when it has none.
    ORVORESULT LoadLocalHotKeys();
    // The NID_SIBLING_KEY handler: fires the local hot key bound to the offered key.
    int OnSiblingKey(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    // Gives the control (or, for a container, its first or last focusable descendant) the focus. Not
    // negative when the focus moved or was there already; E_FAIL when refused or nobody could take it.
    virtual ORVORESULT SetFocus(bool first);
    // A press asks for the focus: the control takes it, or passes the request to its parent. 0.
    virtual ORVORESULT RequestFocus(LControl* requester);
    // The control can pass the focus on to a descendant.
    virtual bool CanReceiveFocus();
    // The control itself can take the focus.
    bool IsFocusTarget();
    // The control takes the focus itself or passes it on to a descendant (IsFocusTarget or CanReceiveFocus).
    bool AcceptsFocus();
    // withAncestors: also when an ancestor up to the nearest focus scope is not focusable.
    bool IsNotFocusable(bool withAncestors) const;
    // Keeps the layout's tab stop sign in step (negative: not focusable) and moves the focus accordingly.
    virtual void SetNotFocusable(bool value);
    // The child that has or contains the focus, or null.
    RCPtr<LControl> GetFocusChild() const;
    // The first (last) child in tab order that can take or pass on the focus, or null.
    RCPtr<LControl> GetFirstFocusChild();
    RCPtr<LControl> GetLastFocusChild();
    // The next child after child in tab order that takes input, wrapping; null when child is not a child.
    virtual RCPtr<LControl> GetNextFocusChild(const LControl* child, bool backward);
    // child takes the focus into this subtree; non-zero when the previous holder let go.
    int32_t ClaimFocusFor(LControl* child);
    ORVORESULT ProcessFocusLost() override;
    bool CanLoseFocus() override;
    bool HasFocus() const { return hasFocus; }
    bool ContainsFocus() const { return containsFocus; }
    bool HasOrContainsFocus() const { return hasFocus || containsFocus; }
    // Displayed, enabled, and with every ancestor enabled.
    bool IsEnabledForInput() const;

    // ---- Mouse input and capture (ControlMouse.cpp, ControlMouseCapture.cpp) ----
    ORVORESULT DispatchMouseEnter() override;
    ORVORESULT DispatchMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) override;
    ORVORESULT DispatchMouseDown(const ConstRCPtr<LMouseButtonParam>& param) override;
    ORVORESULT DispatchMouseUp(const ConstRCPtr<LMouseButtonParam>& param) override;
    ORVORESULT DispatchMouseLeave() override;
    ORVORESULT BeginMouseCapture(int32_t button, const PointL& point) override;
    // The wheel step goes to the first control from here up (or, past controls drawn outside their parents,
    // underneath) whose handler takes it.
    ORVORESULT DispatchMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) override;
    ORVORESULT DispatchMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) override;
    // Hooks of the mouse events; nothing in LControl.
    virtual void ProcessLeftButtonDown(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void ProcessLeftButtonUp(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void ProcessMiddleButtonDown(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void ProcessMiddleButtonUp(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void ProcessRightButtonDown(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void ProcessRightButtonUp(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param);
    // 1: not handled, the wheel step goes on.
    virtual ORVORESULT ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>& param);
    virtual ORVORESULT ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param);
    // A release that completes a click; E_INVALIDARG for a null parameter or an unknown button.
    virtual ORVORESULT ProcessClick(const ConstRCPtr<LMouseButtonParam>& param);
    virtual ORVORESULT ProcessLeftClick(const ConstRCPtr<LMouseButtonParam>& param);
    virtual ORVORESULT ProcessMiddleClick(const ConstRCPtr<LMouseButtonParam>& param);
    // Also opens the control's context menu when it has one.
    virtual ORVORESULT ProcessRightClick(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void HandleMiddleClick(const ConstRCPtr<LMouseButtonParam>& param);
    virtual void HandleRightClick(const ConstRCPtr<LMouseButtonParam>& param);
    // Pixels a press must move before it becomes a drag; E_INVALIDARG for a negative value.
    ORVORESULT SetDragThreshold(int32_t pixels);
    // The cursor shown while the mouse is over the control (0: the window's own).
    void SetCursor(int32_t newCursor);
    bool IsHovered() const { return hover; }
    bool IsCaptured() const { return captured; }


    // ---- Dragging (ControlDragging.cpp, ControlDropTargets.cpp) ----
    // What a left drag does: 0 nothing, 1 move onto drop targets, 2 and 3 move within the parent, 4 and 5
    // resize by the edges, 6 and above scroll the content; edges picks the axes or edges. 0.
    virtual ORVORESULT SetDragMode(int32_t mode, int32_t edges);
    int32_t GetDragMode() const { return dragMode; }
    virtual void BeginDrag();
    // Re-bases a running drag on where the control is now.
    virtual void UpdateDragOrigin();
    // One step of a running drag, the point in the control's coordinates.
    virtual void ProcessDragMove(const ConstRCPtr<LPointWithModifiersParam>& param);
    // Called after each drag step; nothing in LControl.
    virtual void ProcessDragMoved(const ConstRCPtr<LPointWithModifiersParam>& param);
    virtual void EndDrag();
    // The control from this one outwards (or underneath those drawn outside their parents) that takes
    // dragged at point (root coordinates); null when none does.
    virtual ConstRCPtr<LControl> FindDropTarget(const RCPtr<LControl>& dragged, const PointD& point);
    // Drop-target hooks: whether dragged may be dropped here, on which edges the control scrolls while it is
    // dragged near them (0x4 right, 0x8 left, 0x10 up, 0x20 down), and the drag passing over it.
    virtual bool CanAcceptDrop(const RCPtr<LControl>& dragged);
    virtual int32_t GetDragAutoScrollFlags(const RCPtr<LControl>& dragged);
    virtual void ProcessDragEnter(const RCPtr<LControl>& dragged);
    virtual void ProcessDragOver(const RCPtr<LControl>& dragged, const PointD& point);
    virtual void ProcessDragLeave(const RCPtr<LControl>& dragged);
    // E_FAIL: LControl takes no drops.
    virtual ORVORESULT ProcessDrop(const RCPtr<LControl>& dragged);
    // May narrow the rectangle (the parent's visible client area) a drag keeps the control in.
    virtual void ConstrainDragRect(RectD& dragRect);
    // Scrolls the content on axis at speed pixels per second between min and max on every idle pass, keeping
    // follow (a dragged control) under the mouse. 0.
    ORVORESULT StartAutoScroll(int32_t axis, double speed, double max, double min, const ConstRCPtr<LControl>& follow);
    // 0 when the axis was scrolling, else 1.
    ORVORESULT StopAutoScroll(int32_t axis);
    bool IsAutoScrolling(int32_t axis) const { return axis >= 0 && axis < 2 && autoScrolling[axis]; }
    double GetAutoScrollSpeed(int32_t axis) const { return autoScrollSpeed[axis]; }
    // Appends every descendant, each child followed by its own descendants; their number.
    int32_t CollectDescendants(RCPtrArray<LControl>& out);


    // ---- Tool tips, context menus and edit requests (ControlToolTips.cpp, ControlContextMenu.cpp) ----
    // The text the control's tool tip shows (the string-table text "TOOLTIP").
    virtual WString GetToolTipText() const;
    // Shows the control's tool tip (its text not empty): a fresh child "toolTip" made from the application
    // skin's top-level control of that name, which times its own appearance. Hiding hides that child, which
    // then leaves. 0; E_FAIL when the skin has no tool tip.
    virtual ORVORESULT ShowToolTip(bool show);
    bool UsesParentToolTip() const { return useParentToolTip; }
    // A control without a tool tip text of its own shows its parent's (as USE_PARENT_TOOLTIP asks).
    void SetUsesParentToolTip(bool uses) { useParentToolTip = uses; }
    // Appends the menus that the string table's "CONTEXT_MENU" entries describe. 1.
    ORVORESULT BuildContextMenu(RCPtrArray<LMenuDescriptor>& out);
    // Opens menu at the mouse in a fresh child "contextMenu", a popup menu made from the application skin's
    // top-level control of that name; its items go to this control. E_FAIL when the skin has no such popup.
    ORVORESULT ShowContextMenu(const ConstRCPtr<LMenuDescriptor>& menu);
    // Called with the popup before it opens, so that items may be enabled, checked or renamed.
    virtual void PrepareContextMenu(const RCPtr<LControl>& popup);
    // Whether the control takes cut, copy, paste and delete; false in LControl.
    virtual bool IsEditable() const;
    // The control that edits for this one: itself when editable, else the nearest editable ancestor.
    virtual LControl* GetEditTarget();
    virtual bool CanPerformEdit(int32_t editCode) const;
    // Editable controls override it; LControl throws a Logic Error.
    virtual ORVORESULT PerformEdit(int32_t editCode);

protected:
    // The handler table, made on first use.
    LNotificationHandler<LControl>& GetHandlers();
    // Adds delta to the non-clipping descendants of this control and of every ancestor.
    void AddNonClippingDescendants(int32_t delta);

    // Auto-size a text label on each axis: text overflow not clip and a minimum size of reference self.
    bool AutoSizesOnAxis(int32_t axis) const;
    // Whether the create parameter name is present and reads "true", letter case and surrounding blanks aside.
    bool IsCreateParamTrue(const char16_t* paramName) const;

private:
    // Moves the control under newParent (or out of the tree for null) once the move is known to succeed.
    ORVORESULT MoveToParent(const RCPtr<LControl>& newParent);
    bool IsSelfOrAncestorOf(const LControl* control) const;
    // Ends the mouse capture when this control or one of its descendants holds it; S_FALSE when none does.
    ORVORESULT EndMouseCaptureWithin();
    // Registers the idle handler with the tree's root window, or drops it there; the count stays as it is.
    ORVORESULT JoinIdlePasses();
    ORVORESULT LeaveIdlePasses();
    // Shown, enabled and focusable itself, whatever its children can do.
    bool TakesFocusItself() const;
    // Drawing steps.
    // The client parts (or the non-client parts) of every shown look, each under its weight.
    void RenderLookLayers(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region, bool clientParts);
    void RenderLabelText(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region, int32_t lookIndex);
    // What the children of look index are clipped to: the look's child clip, else its client rectangle.
    RectD GetLookChildClipRect(int32_t lookIndex) const;
    void RenderForEachRegionRect(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region, bool overlay);
    void RenderChildren(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                        RCPtrArray<LControl>& overlays, int32_t lookIndex);
    ClipRequest MakeChildClipRequest(bool clipChildren, int32_t lookIndex) const;
    // Draws the children from position on that are clipping and docked on dockedAxes axes.
    void DrawChildGroup(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                        RCPtrArray<LControl>& overlays, const ClipRequest& request, int32_t dockedAxes, bool checkClip,
                        int32_t& position);
    // The rectangle of the parent's area in this control's coordinates (InvalidateUpward's clip).
    RectD GetParentAreaInLocal() const;
    // Placement steps.
    ORVORESULT CalculateOwnPlacement(RectD& out) const;
    // Queued on the root window when there is one, else at once.
    void RequestPlacementUpdate();
    // SetRect's news for the later siblings and the parent, or the native window of a root control.
    void PassRectChangeOn();
    void ApplyMinSizeOnAxis(int32_t axis, PointD& position, PointD& size, ORVORESULT& result);
    void ApplyChildLimitOnAxis(const LSizeLimitPlacement& limit, int32_t axis, bool isMinimum, double& position,
                               double& size, ORVORESULT& result);
    bool GetChildRange(const WString& referenceName, int32_t& first, int32_t& last) const;
    ORVORESULT ReadBackPlacements(const LLayoutDescriptor& stored);
    ConstRCPtr<LFont> GetBaseFont() const;
    // Menu hot keys and the updater.
    void RegisterMenuHotKeys(const LMenuDescriptor& menu, bool registerKeys);
    void DropMenuItemUpdater();
    // What the looks follow of the control.
    void GiveLooksText();
    void GiveLooksFont(const ConstRCPtr<LFont>& newFont);
    void LayOutLooks();
    // The active look's right (axis x) or bottom margin beyond its client area; 0 without a look.
    double GetLookMargin(int32_t axis) const;
    // Raises minimum to what the label text needs on axis at size.
    void GrowToLabelText(int32_t axis, const PointD& size, double& minimum);
    // The look in slot index, null past the looks.
    LLook* LookInSlot(int32_t index) const;
    void InvalidateWhole();
    // Creation steps (ControlCreation*.cpp).
    static void RunCreationPhases(const RCPtr<LControl>& control, const ConstRCPtr<LControlDescriptor>& from,
                                  const RCPtr<LRootWindow>& window);
    void TakeLayoutFrom(const LControlDescriptor& from);
    // A top-level control whose descriptor is applied again keeps its native window where it is.
    void KeepNativeWindowInPlace();
    void RestoreVisibleAndEnabled(bool wasVisible, bool wasEnabled);
    // NOT_FOCUSABLE when the descriptor gives it, else a negative tab stop.
    void ApplyNotFocusableRule();
    void ApplyLooksFrom(const LControlDescriptor& from);
    void ApplyFontFrom(const LControlDescriptor& from);
    void ApplyLabel(bool again);
    // The children of the new skin: old children of a sub-control's name take it, the others are new.
    void ReattachChildren(const LControlDescriptor& from, RCPtrArray<LControl>& oldChildren);
    void FillRootWindow();
    // Conditions and idle steps (ControlConditions.cpp, ControlIdle*.cpp).
    void SendConditionNotifications(int32_t changedBits);
    // The control's cursor follows hover and capture.
    void ApplyCursorChange(int32_t changedBits);
    // The hovered control was hidden, or a capture ended away from the control: the mouse-over control is
    // found again under the cursor.
    void MoveHoverOnIfLost(int32_t changedBits);
    // After a scroll with the mouse over this control, the mouse-over control is found again under the cursor.
    void MoveHoverAfterScroll();
    // The control stopped (or started) taking input: a focus it held goes to its parent, or it takes the
    // focus its parent holds.
    void PassFocusOnInputChange(bool takesInput);
    // The idle pass's hand-over of a held left press to the child under it.
    void HandPressToChild(uint32_t now);
    // During automatic scrolling the followed (dragged) control takes a drag step to stay under the mouse.
    void KeepFollowedControlUnderMouse(int32_t axis);
    void StepAutoScroll(int32_t axis, double now);
    void StepResize(int32_t axis, uint32_t now);
    void StepMoveAnimation(uint32_t now);
    ORVORESULT StartResize(int32_t axis, bool expand);

    // Keyboard, focus and mouse input.
    // The key goes on past this control: the window's hot keys, then the application's.
    void ProcessGlobalHotKeys(const ConstRCPtr<LKeyParam>& key);
    // A Tab leaves this container: to the parent, or past the top to the root window.
    void PassTabUp(const ConstRCPtr<LKeyParam>& key);
    // The clients of the sibling-key offer, in the order they are asked from the last entry backwards.
    void SortChildren(const LControl* source, const std::vector<RCPtr<LNotificationClient>>& clients,
                      std::vector<int32_t>& order) const;
    RCPtr<LControl> GetEdgeFocusChild(bool last);
    void DistributeInput(const char16_t* notificationName, const ConstRCPtr<LRefCountedObject>& payload);
    // The press becomes a drag of its first held button.
    void TurnPressIntoDrag();
    ORVORESULT DispatchWheel(const ConstRCPtr<LMouseWheelParam>& param);
    void StartFlick();
    // Dragging steps.
    // One axis of a drag step: the displacement, its limits and where it scrolls (-1 back, 1 forward, 0
    // not), depth pixels past the inner border of the edge's strip.
    struct DragAxisStep {
        double displacement = 0;
        double minimum = -4503599627370496.0;
        double maximum = 4503599627370496.0;
        int32_t scrollDirection = 0;
        double depth = 0;
    };
    // The layout's offsets a drag measures its steps from.
    void RecordDragStartOffsets();
    void FindDragLimits(DragAxisStep* steps);
    void FindParentAutoScroll(DragAxisStep* steps);
    void ApplyDragDisplacement(const PointD& displacement);
    void ScrollByDrag(const PointD& previousOffset, const PointD& displacement);
    void TrackDropTarget(const PointD& mouseInRoot);
    void FindDropTargetAutoScroll(const PointD& mouseInRoot, DragAxisStep* steps);
    // The control under point (root coordinates) while the given controls let hit tests pass.
    RCPtr<LControl> FindControlExcluding(const std::vector<RCPtr<LControl>>& excluded, const PointD& point,
                                         bool updateHover);

protected:
    // ---- Fields, grouped by concern ----
    // Notifications and identity.
    RCPtr<LNotificationHandler<LControl>> handlers;
    WString name;
    ConstRCPtr<LControlDescriptor> descriptor;
    ConstRCPtr<LLayoutDescriptor> layout;
    // Placement.
    bool placedAgainstParent = true;
    bool hasSizeLimits = true;
    RectT<double> rect;
    PointD scrollOffset;
    int32_t nonClippingDescendants = 0;
    bool placementPending = false;
    // Conditions, input and hit testing.
    ConstRCPtr<LConditionsParam> conditions;
    bool captured = false;
    bool hitTestExcluded = false;
    bool handsPressToChild = false;
    ConstRCPtr<LControl> hitChild;
    PointL hitPoint;
    int32_t hitDepth = 0;
    // Keyboard and focus.
    bool hasFocus = false;
    bool containsFocus = false;
    bool notFocusable = true;
    bool focusScope = false;
    bool wantsTab = false;
    HotKeyMap localHotKeys;
    // Mouse input and capture.
    bool hover = false;
    bool leftDown = false;
    bool middleDown = false;
    bool rightDown = false;
    bool leftDrag = false;
    bool middleDrag = false;
    bool rightDrag = false;
    ConstRCPtr<LMouseButtonParam> pressParam;
    // The press point in the parent's content coordinates.
    PointD dragOrigin;
    int32_t dragMode = 0;
    int32_t dragEdges = 0;
    PointD dragOffset;
    int32_t dragThreshold = 1;
    uint32_t moveTime = 0;
    uint32_t lastMoveTime = 0;
    uint32_t pressTime = 0;
    uint32_t flickReleaseTime = 0;
    // Pixels per second while dragging to scroll.
    PointD dragVelocity;
    int32_t cursor = 0;
    int32_t savedCursor = 0;
    // Dragging.
    PointD dragStartScroll;
    PointD dragStartSize;
    // The layout's absolute x position, y position, x size and y size offsets, scaled, at the drag's start.
    double dragStartOffsets[4] = {0, 0, 0, 0};
    bool restoreClip = false;
    bool xWasDocked = false;
    bool yWasDocked = false;
    ConstRCPtr<LControl> dropTarget;
    // Tool tips.
    WString toolTipText;
    bool useParentToolTip = false;
    // Tree.
    RCPtr<LControl> parent;
    RCPtr<LRootWindow> rootWindow;
    // Value.
    double value = 0.0;
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    int32_t valueMapping = 0;
    // Looks and drawing.
    RCPtrArray<LLook> looks;
    ArrayBuffer<float> lookWeights;
    float opacity = 1.0f;
    bool looksScroll = false;
    // Text, strings, menus and font.
    ConstRCPtr<LStringTable> stringTable;
    bool fontInheritsFromParent = false;
    bool inheritsFontFamily = false;
    bool inheritsFontSize = false;
    bool inheritsFontStyle = false;
    bool fontSizeIsRelative = false;
    float relativeFontSize = 0.0f;
    ConstRCPtr<LFont> font;
    // Text overflow per axis (0 clip, 1 expand, 2 wrap).
    int32_t textOverflowX = 0;
    int32_t textOverflowY = 0;
    WString text;
    ConstRCPtr<LMenuDescriptor> menuDescriptor;
    ConstRCPtr<LNotificationReceiver> notificationReceiver;
    RCPtr<LMenuItemUpdater> menuItemUpdater;
    // Creation and idle passes.
    bool created = false;
    int32_t idleRegistrations = 0;
    RCPtrArray<LControl> pendingRemovals;
    // What creation reads from the descriptor's parameters and strings.
    // (The tool tip, focus and hot-key fields it fills are kept with the input fields above.)
    ConstRCPtr<LNotificationCenter> notificationCenter;
    // Keeps the control looking hovered whatever the mouse does.
    bool forcedHover = false;
    // Idle animations, per axis (0 x, 1 y). Times in milliseconds of the application clock, auto-scroll
    // times in its seconds.
    bool expanding[2] = {false, false};
    uint32_t expandTime[2] = {0, 0};
    bool collapsing[2] = {false, false};
    uint32_t collapseTime[2] = {0, 0};
    bool autoScrolling[2] = {false, false};
    double autoScrollLastTime[2] = {0, 0};
    double autoScrollSpeed[2] = {0, 0};
    double autoScrollMin[2] = {0, 0};
    double autoScrollMax[2] = {0, 0};
    ConstRCPtr<LControl> autoScrollFollow[2];
    bool autoScrollBraking[2] = {false, false};
    double autoScrollDeceleration = 1000.0;
    bool moving = false;
    PointD moveTarget;
    PointD movePosition;
    uint32_t moveAnimationTime = 0;
    // Last, so that it goes first: the children are released before the rest of the control.
    ChildControlList children;
};

}  // namespace Orvo
