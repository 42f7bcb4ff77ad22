#pragma once
// ArrayIterator: a position in an array and the direction it moves in. It never touches the elements
// itself: moving asks the array to advance the position and reading asks the array for the element there,
// so one iterator type walks every kind of array.
#include <cstdint>
#include <type_traits>

namespace Orvo {

// Iterable is `const IConstIterable<T>` for read-only walks and `IIterable<T>` for writable ones.
template <class Iterable>
class ArrayIterator {
public:
    using ElementType = typename std::remove_const_t<Iterable>::ElementType;
    static constexpr bool kWritable = !std::is_const_v<Iterable>;
    using Position = std::conditional_t<kWritable, ElementType*, const ElementType*>;
    using Reference = std::conditional_t<kWritable, ElementType&, const ElementType&>;

    ArrayIterator(Iterable* array, Position position, int32_t step)
        : m_array(array), m_position(position), m_step(step) {}

    Reference operator*() const { return m_array->GetAtPosition(m_position); }
    Position operator->() const { return &m_array->GetAtPosition(m_position); }

    // One step in the iterator's direction; the array clamps at its ends.
    ArrayIterator& operator++() { return Move(m_step); }
    ArrayIterator& operator--() { return Move(-m_step); }
    // n steps in the iterator's direction.
    ArrayIterator& operator+=(int32_t n) { return Move(n * m_step); }

    bool operator==(const ArrayIterator& other) const = default;

    Iterable* GetArray() const { return m_array; }
    Position GetPosition() const { return m_position; }
    int32_t GetStep() const { return m_step; }

private:
    ArrayIterator& Move(int32_t n) {
        m_position = const_cast<Position>(m_array->Advance(m_position, n));
        return *this;
    }

    Iterable* m_array;
    Position m_position;
    int32_t m_step;
};

}  // namespace Orvo
