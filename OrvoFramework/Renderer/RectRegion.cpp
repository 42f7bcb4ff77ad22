/*
 * Keeps an area as a singly linked list of integer rectangles whose nodes come from, and go back
 * to, a shared pool. AddRect subtracts a new rectangle from every node before pushing it, so it
 * overlaps nothing already there. SubtractRect splits each overlapped node into pieces outside the
 * cut, pushed at the head, and detaches the common part into a second region or back to the pool;
 * Intersect keeps exactly those detached parts. Optimize runs four passes in order, each relying
 * on the shape the previous one leaves.
 */
#include "Renderer/RectRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Renderer/RectRegionNodePool.h"

namespace Orvo {

namespace {

constexpr double kEmptyExtent = 2.220446049250313e-16;  // 2^-52: a width or height up to this is nothing

// Intervals are half-open: [0,10) and [10,20) do not overlap, because the later start must lie
// before the earlier end.
bool IntervalsOverlap(int64_t aStart, int64_t aEnd, int64_t bStart, int64_t bEnd) {
    return aStart < bStart ? bStart < aEnd : aStart < bEnd;
}

// Truncation toward zero, held to the 32-bit range (NaN gives 0), so that no input reaches an undefined
// conversion.
int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), kLowest, kHighest));
}

// Sums of two 32-bit edges are formed in 64 bits and clamped here. For example, left 2147483000
// plus width 1000 gives right 2147483647.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Rounding half away from zero of a value already known to lie in 0..2147483647.
int64_t RoundHalfAwayFromZero(double value) {
    return static_cast<int64_t>(value < 0 ? value - 0.5 : value + 0.5);
}

// Only the Rect part is written; the caller links next.
RectRegion::Node* NewNode(const RectRegion::Rect& rect) {
    RectRegion::Node* node = RectRegionNodePool::Instance().AllocateNode();
    static_cast<RectRegion::Rect&>(*node) = rect;
    return node;
}

void ReleaseNode(RectRegion::Node* node) {
    RectRegionNodePool::Instance().ReleaseNode(node);
}

// Swaps edges, not links, so the sorting passes reorder contents while the list shape and any node
// pointers held stay valid.
void SwapEdges(RectRegion::Node* a, RectRegion::Node* b) {
    std::swap(static_cast<RectRegion::Rect&>(*a), static_cast<RectRegion::Rect&>(*b));
}

}  // namespace

bool RectRegion::Rect::Overlaps(const Rect& other) const {
    return IntervalsOverlap(left, right, other.left, other.right) &&
           IntervalsOverlap(top, bottom, other.top, other.bottom);
}

RectRegion& RectRegion::operator=(RectRegion&& other) noexcept {
    if (this != &other) {
        Clear();
        m_head = other.m_head;
        other.m_head = nullptr;
    }
    return *this;
}

void RectRegion::PushFront(const Rect& rect) {
    PushFrontNode(NewNode(rect));
}

void RectRegion::PushFrontNode(Node* node) {
    node->next = m_head;
    m_head = node;
}

// Pass null for a node that was first when the walk reached it. A non-null predecessor stays
// valid, because pieces only ever go in at the head, ahead of it. The node must be in this list.
void RectRegion::Unlink(Node* node, Node* predecessor) {
    if (!predecessor) {
        // Pieces may have been put in front of the node since it was reached: look for its predecessor.
        if (m_head == node) {
            m_head = node->next;
            node->next = nullptr;
            return;
        }
        predecessor = m_head;
        while (predecessor->next != node) {
            predecessor = predecessor->next;
        }
    }
    predecessor->next = node->next;
    node->next = nullptr;
}

void RectRegion::AddRect(const Rect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    // The overlapping parts of existing rectangles go back to the pool, so the new rectangle
    // overlaps nothing already there.
    SubtractRect(rect);
    PushFront(rect);
}

void RectRegion::AddDoubleRect(double x, double y, double width, double height) {
    Rect rect;
    // Edges round by truncating value + 0.5, and the right edge is left plus the rounded width.
    // For example, x = 1.6 and width = 2.5 give left 2, width 3 and right 5.
    rect.left = TruncateToInt32(x + 0.5);
    rect.top = TruncateToInt32(y + 0.5);
    rect.right = ClampToInt32(int64_t{rect.left} + TruncateToInt32(width + 0.5));
    rect.bottom = ClampToInt32(int64_t{rect.top} + TruncateToInt32(height + 0.5));
    AddRect(rect);
}

void RectRegion::SubtractRect(const Rect& rect, RectRegion* removed) {
    // An empty rectangle covers nothing; cutting around it would only split rectangles for no area.
    if (rect.IsEmpty()) {
        return;
    }
    // next is taken before splitting, so the pieces pushed at the head are never visited, which is
    // correct because they lie outside rect. predecessor advances only past nodes that stay.
    Node* predecessor = nullptr;
    Node* node = m_head;
    while (node) {
        Node* const next = node->next;
        if (!node->Overlaps(rect)) {
            predecessor = node;
            node = next;
            continue;
        }
        // The top and bottom pieces take the full width and the side pieces only the height that
        // remains, so no two pieces overlap. Example: (0,0,10,10) minus (5,5,20,20) pushes
        // (0,0,10,5) and (0,5,5,10) and leaves (5,5,10,10).
        if (node->top < rect.top) {
            PushFront({node->left, node->top, node->right, rect.top});
            node->top = rect.top;
        }
        if (node->bottom > rect.bottom) {
            PushFront({node->left, rect.bottom, node->right, node->bottom});
            node->bottom = rect.bottom;
        }
        if (node->left < rect.left) {
            PushFront({node->left, node->top, rect.left, node->bottom});
            node->left = rect.left;
        }
        if (node->right > rect.right) {
            PushFront({rect.right, node->top, node->right, node->bottom});
            node->right = rect.right;
        }
        // What is left of the node is exactly the common part.
        Unlink(node, predecessor);
        if (removed) {
            removed->PushFrontNode(node);
        } else {
            ReleaseNode(node);
        }
        node = next;
    }
}

void RectRegion::SubtractRegion(const RectRegion& other, RectRegion* removed) {
    if (&other == this) {
        // Walking the region while cutting it would follow moved nodes: the result is simply nothing left.
        if (removed) {
            // Moves every node into removed in reversed order, leaving nothing for Clear to
            // release.
            while (Node* node = m_head) {
                m_head = node->next;
                removed->PushFrontNode(node);
            }
        }
        Clear();
        return;
    }
    for (const Node* node = other.m_head; node; node = node->next) {
        SubtractRect(*node, removed);
    }
}

void RectRegion::Intersect(const RectRegion& other) {
    if (&other == this) {
        return;
    }
    // Every part of this region that overlaps other is detached into inside, which is therefore
    // the intersection. The move assignment releases what remains here.
    RectRegion inside;
    SubtractRegion(other, &inside);
    *this = std::move(inside);
}

bool RectRegion::IntersectsRect(double x, double y, double width, double height, double dx, double dy) const {
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // A NaN anywhere describes no rectangle (and would slip through min and max below).
    if (std::isnan(x + dx + width) || std::isnan(y + dy + height)) {
        return false;
    }
    // The query is clipped to 0..INT32_MAX, so any part of it at negative coordinates is ignored.
    const double left = std::max(0.0, x + dx);
    const double right = std::min(kHighest, x + dx + width);
    const double top = std::max(0.0, y + dy);
    const double bottom = std::min(kHighest, y + dy + height);
    if (right - left <= kEmptyExtent || bottom - top <= kEmptyExtent) {
        return false;
    }
    // Edges round half away from zero: x = 10.3 with width 5.4 tests [10,16) against each node.
    const int64_t roundedLeft = RoundHalfAwayFromZero(left);
    const int64_t roundedTop = RoundHalfAwayFromZero(top);
    const int64_t roundedRight = RoundHalfAwayFromZero(right);
    const int64_t roundedBottom = RoundHalfAwayFromZero(bottom);
    for (const Node* node = m_head; node; node = node->next) {
        if (IntervalsOverlap(roundedLeft, roundedRight, node->left, node->right) &&
            IntervalsOverlap(roundedTop, roundedBottom, node->top, node->bottom)) {
            return true;
        }
    }
    return false;
}

bool RectRegion::GetBounds(Rect& bounds) const {
    bounds = Rect();
    if (!m_head) {
        return false;
    }
    bounds = *m_head;
    for (const Node* node = m_head->next; node; node = node->next) {
        bounds.left = std::min(bounds.left, node->left);
        bounds.top = std::min(bounds.top, node->top);
        bounds.right = std::max(bounds.right, node->right);
        bounds.bottom = std::max(bounds.bottom, node->bottom);
    }
    return true;
}

int32_t RectRegion::GetRectCount() const {
    int32_t count = 0;
    for (const Node* node = m_head; node; node = node->next) {
        ++count;
    }
    return count;
}

void RectRegion::Offset(int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    for (Node* node = m_head; node; node = node->next) {
        node->left += dx;
        node->right += dx;
        node->top += dy;
        node->bottom += dy;
    }
}

void RectRegion::AppendRegion(const RectRegion& other) {
    if (&other == this) {
        // Copy first, so that the walk does not meet its own copies.
        RectRegion copy;
        copy.AppendRegion(other);
        AppendRegion(copy);
        return;
    }
    // Each copy goes in at the head, so the copies come out in reverse order and, unlike with
    // AddRect, are not cut against the rectangles already there.
    for (const Node* node = other.m_head; node; node = node->next) {
        PushFront(*node);
    }
}

void RectRegion::Clear() {
    while (Node* node = m_head) {
        m_head = node->next;
        ReleaseNode(node);
    }
}

void RectRegion::Optimize() {
    // Cutting needs the list sorted by top, merging needs bands sharing top and bottom, and
    // vertical joining needs runs of equal bottom.
    SortByTop();
    CutIntoBands();
    MergeWithinBands();
    CoalesceVertically();
}

// Exchanging neighbours keeps rectangles with equal tops in their order.
void RectRegion::SortByTop() {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (Node* node = m_head; node && node->next; node = node->next) {
            if (node->next->top < node->top) {
                SwapEdges(node, node->next);
                exchanged = true;
            }
        }
    }
}

// Afterwards rectangles that overlap vertically share top and bottom: each band is a run of one top.
void RectRegion::CutIntoBands() {
    // bandBottom is the bottom of the open band: the highest point where a rectangle of the band
    // ends or a later rectangle begins.
    int64_t bandBottom = 0;
    // Example: A (0,0,10,10) and B (20,5,30,15) end as (0,0,10,5), (20,5,30,10), (0,5,10,10) and
    // (20,10,30,15). A is cut where B starts, and B where A ends.
    for (Node* node = m_head; node; node = node->next) {
        Node* insertionPoint = nullptr;
        if (node != m_head && node->top < bandBottom && bandBottom < node->bottom) {
            // Reaches below the band it starts in: cut at the band's bottom.
        } else {
            // Opening a band: its bottom is the smallest bottom among rectangles with this top, or
            // the next later top if that comes first. Inserting after following keeps the list
            // sorted, since the lower piece's top equals following's.
            bandBottom = node->bottom;
            Node* following = node->next;
            while (following && following->top == node->top) {
                bandBottom = std::min<int64_t>(bandBottom, following->bottom);
                following = following->next;
            }
            if (following && following->top < bandBottom) {
                bandBottom = following->top;
                insertionPoint = following;
            }
            if (bandBottom >= node->bottom) {
                continue;
            }
        }
        const int32_t cut = static_cast<int32_t>(bandBottom);
        Node* lower = NewNode({node->left, cut, node->right, node->bottom});
        node->bottom = cut;
        // Otherwise the lower piece goes after the last node that starts above the cut, which
        // keeps the list sorted by top. It is visited later and may be cut again.
        if (!insertionPoint) {
            insertionPoint = node;
            while (insertionPoint->next && insertionPoint->next->top < cut) {
                insertionPoint = insertionPoint->next;
            }
        }
        lower->next = insertionPoint->next;
        insertionPoint->next = lower;
    }
}

// Sorts each band by left and merges rectangles that touch.
void RectRegion::MergeWithinBands() {
    for (Node* bandFirst = m_head; bandFirst;) {
        // A band is a run of one top, which after CutIntoBands also shares one bottom, so only
        // left and right edges are compared.
        const int32_t bandTop = bandFirst->top;
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            Node* current = bandFirst;
            while (current->next && current->next->top == bandTop) {
                Node* const next = current->next;
                // Rectangles touching on either side merge: (0,0,5,5) followed by (5,0,9,5)
                // becomes (0,0,9,5). current does not advance, so the widened rectangle is
                // compared with the one after.
                if (next->right == current->left || next->left == current->right) {
                    if (current->left > next->left) {
                        current->left = next->left;
                    } else {
                        current->right = next->right;
                    }
                    current->next = next->next;
                    ReleaseNode(next);
                } else if (next->left < current->left) {
                    // The two exchange places; the moved rectangle is compared again further on.
                    SwapEdges(current, next);
                    current = next;
                    exchanged = true;
                } else {
                    current = next;
                }
            }
        }
        while (bandFirst && bandFirst->top == bandTop) {
            bandFirst = bandFirst->next;
        }
    }
}

// Joins each rectangle with an equal rectangle directly below it. A run is a sequence of rectangles with one
// bottom; each run is paired with the run after it.
void RectRegion::CoalesceVertically() {
    // Returns the first node past the run of equal bottoms starting at first, or null after the
    // last run.
    const auto runEnd = [](Node* first) {
        Node* last = first;
        while (last->next && last->next->bottom == first->bottom) {
            last = last->next;
        }
        return last->next;
    };
    Node* upperFirst = m_head;
    Node* lowerFirst = upperFirst ? runEnd(upperFirst) : nullptr;
    while (lowerFirst) {
        const int32_t lowerBottom = lowerFirst->bottom;
        const auto isLastOfLower = [&](const Node* node) {
            return !node->next || node->next->bottom != lowerBottom;
        };
        Node* upper = upperFirst;
        Node* lower = lowerFirst;
        for (;;) {
            // A match needs the lower rectangle to start where the upper ends, with the same left
            // and right. For example, (0,0,10,5) over (0,5,10,9) becomes (0,0,10,9), and the upper
            // node is released.
            if (lower->top == upper->bottom && lower->left == upper->left && lower->right == upper->right) {
                lower->top = upper->top;
                const bool upperWasLast = upper->next == lowerFirst;
                const bool lowerWasLast = isLastOfLower(lower);
                Node* const upperNext = upper->next;
                // The predecessor is not tracked during this walk, so Unlink searches for it.
                Unlink(upper, nullptr);
                ReleaseNode(upper);
                // Matching for this pair of runs stops once the last member of either run has been
                // joined.
                if (upperWasLast || lowerWasLast) {
                    break;
                }
                upper = upperNext;
                lower = lower->next;
            } else if (!isLastOfLower(lower)) {
                lower = lower->next;
            } else {
                // This upper rectangle matched nothing in the lower run, so the next upper one is
                // tried against the whole lower run.
                upper = upper->next;
                if (upper == lowerFirst) {
                    break;
                }
                lower = lowerFirst;
            }
        }
        // The lower run, now extended upward, becomes the upper run of the next pair.
        upperFirst = lowerFirst;
        lowerFirst = runEnd(upperFirst);
    }
}

}  // namespace Orvo
