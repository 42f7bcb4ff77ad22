/*
 * Equality and order of text descriptors for look identity. The ten layout fields are compared in
 * a fixed sequence, then the optional foreground part, then the font. Each step decides only when
 * the earlier ones tie.
 */
#include "ControlBase/Skin/LookTextComparison.h"

namespace Orvo {

namespace {

enum class Order { Less, NotLess, Equal };

template <class V>
Order CompareValues(V a, V b) {
    // With a NaN, a < b and a == b are both false, so the pair is NotLess and never Equal.
    if (a < b) {
        return Order::Less;
    }
    return a == b ? Order::Equal : Order::NotLess;
}

Order CompareRecords(const TextLayoutRecord& a, const TextLayoutRecord& b) {
    // All ten comparisons run, then the first non-Equal one is taken. The order is left, right, x
    // alignment, top, bottom, y alignment, with each edge's relative value before its absolute
    // one. Example: equal leftRel values and leftAbs 2 against 5 give Less.
    const Order orders[] = {
        CompareValues(a.leftRel, b.leftRel),       CompareValues(a.leftAbs, b.leftAbs),
        CompareValues(a.rightRel, b.rightRel),     CompareValues(a.rightAbs, b.rightAbs),
        CompareValues(a.xAlignment, b.xAlignment), CompareValues(a.topRel, b.topRel),
        CompareValues(a.topAbs, b.topAbs),         CompareValues(a.bottomRel, b.bottomRel),
        CompareValues(a.bottomAbs, b.bottomAbs),   CompareValues(a.yAlignment, b.yAlignment),
    };
    for (Order order : orders) {
        if (order != Order::Equal) {
            return order;
        }
    }
    return Order::Equal;
}

// Null before set; two set objects by their own order and equality.
template <class T>
Order CompareOptional(const T* a, const T* b) {
    if (a == nullptr || b == nullptr) {
        if (a == b) {
            return Order::Equal;
        }
        return a == nullptr ? Order::Less : Order::NotLess;
    }
    if (a->IsLess(b)) {
        return Order::Less;
    }
    return a->IsEqual(b) ? Order::Equal : Order::NotLess;
}

}  // namespace

bool LookTextHasSameContent(const LLookTextDescriptor* a, const LLookTextDescriptor* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    auto bothNullOrEqual = [](const auto* x, const auto* y) {
        // A set x is asked IsEqual even when y is null.
        return (x == nullptr && y == nullptr) || (x != nullptr && x->IsEqual(y));
    };
    return CompareRecords(a->textLayout, b->textLayout) == Order::Equal &&
           bothNullOrEqual(a->part.Get(), b->part.Get()) &&
           bothNullOrEqual(a->fontDescriptor.Get(), b->fontDescriptor.Get());
}

bool LookTextIsLessThan(const LLookTextDescriptor* a, const LLookTextDescriptor* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    Order order = CompareRecords(a->textLayout, b->textLayout);
    if (order == Order::Equal) {
        order = CompareOptional(a->part.Get(), b->part.Get());
    }
    if (order == Order::Equal) {
        order = CompareOptional(a->fontDescriptor.Get(), b->fontDescriptor.Get());
    }
    // NotLess and Equal both answer false, so equal descriptors are never less than each other.
    return order == Order::Less;
}

}  // namespace Orvo
