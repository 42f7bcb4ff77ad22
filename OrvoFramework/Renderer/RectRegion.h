#pragma once
// RectRegion: an area made of integer rectangles, such as the part of a window to repaint. It is a singly
// linked list of pairwise disjoint rectangles (AppendRegion excepted), small and rebuilt many times per
// paint pass, so its nodes come from the process-wide RectRegionNodePool. A region is used by one thread
// at a time.
#include <cstdint>

namespace Orvo {

class RectRegion {
public:
    // Edges of a region rectangle; right and bottom are exclusive.
    struct Rect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;

        bool IsEmpty() const { return right <= left || bottom <= top; }
        bool Overlaps(const Rect& other) const;
        bool operator==(const Rect& other) const = default;
    };

    struct Node : Rect {
        Node* next = nullptr;
    };

    RectRegion() = default;
    RectRegion(RectRegion&& other) noexcept : m_head(other.m_head) { other.m_head = nullptr; }
    RectRegion& operator=(RectRegion&& other) noexcept;
    // A region owns its nodes; copy it with AppendRegion.
    RectRegion(const RectRegion&) = delete;
    RectRegion& operator=(const RectRegion&) = delete;
    ~RectRegion() { Clear(); }

    // Adds the rectangle whole at the front, after cutting it out of the rectangles already there. An empty
    // rectangle changes nothing.
    void AddRect(const Rect& rect);
    // Adds the rectangle whose edges are the given position and size rounded to whole pixels.
    void AddDoubleRect(double x, double y, double width, double height);
    // Removes the rectangle's area. The removed pieces go to the front of removed when it is given,
    // else back to the pool.
    void SubtractRect(const Rect& rect, RectRegion* removed = nullptr);
    void SubtractRegion(const RectRegion& other, RectRegion* removed = nullptr);
    // Keeps only the area that is also in other.
    void Intersect(const RectRegion& other);
    // Whether the rectangle, moved by (dx, dy) and rounded to whole pixels, overlaps the region. Only the part
    // at x and y of at least 0 counts.
    bool IntersectsRect(double x, double y, double width, double height, double dx, double dy) const;
    // The smallest rectangle holding the region; false and an all-zero rectangle when it is empty.
    bool GetBounds(Rect& bounds) const;
    int32_t GetRectCount() const;
    bool IsEmpty() const { return m_head == nullptr; }
    void Offset(int32_t dx, int32_t dy);
    // Adds copies of other's rectangles at the front without removing overlaps (for collecting areas that
    // are optimized or intersected later).
    void AppendRegion(const RectRegion& other);
    void Clear();
    // Rewrites the list into horizontal bands of rectangles sorted by top and then by left, merges
    // rectangles that touch within a band and joins equal rectangles of neighbouring bands.
    void Optimize();

    // The list, front first, for walking it.
    const Node* GetHead() const { return m_head; }

private:
    void PushFront(const Rect& rect);
    void PushFrontNode(Node* node);
    void Unlink(Node* node, Node* predecessor);
    void SortByTop();
    void CutIntoBands();
    void MergeWithinBands();
    void CoalesceVertically();

    Node* m_head = nullptr;
};

}  // namespace Orvo
