/*
 * Tests the BufferT template and the LIBuffer objects built on it. Capacities round up to a grow
 * step. A shrink keeps the old block only while the spare room stays within a keep threshold.
 * Allocate and Resize handle zero sizes and existing content. Fill and Fill16 check their ranges.
 * Resized copies and copy-on-write of an unshareable buffer are covered too. An allocator that
 * returns null must surface as std::bad_alloc and leave the buffer empty.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Utilities/Storage/LBufferT.h"

using namespace Orvo;

namespace {

using PointerSlots = BufferT<4, 0, 8, void**>;
using Steps400 = BufferT<400, 6400, 8, char*>;

// An allocator whose heap is always exhausted.
class ExhaustedAllocator final : public IAllocator {
public:
    void* Alloc(uint32_t) const override { return nullptr; }
    void* Calloc(uint32_t, uint32_t) const override { return nullptr; }
    void* Realloc(void*, uint32_t) const override { return nullptr; }
    void Free(void*) const override {}
};
// The function-local static gives one allocator for the whole process. The function's address is
// passed to BufferT and LBufferT as a template argument.
const IAllocator* GetExhaustedAllocator() {
    static const ExhaustedAllocator allocator;
    return &allocator;
}

}  // namespace

TEST(BufferT, RoundsUpToTheGrowStep) {
    // With a step of 4, 5 rounds up to 8. With a step of 400, 1 rounds up to 400 and 801 rounds up
    // to 1200, three steps.
    EXPECT_EQ(PointerSlots::RoundUp(5), 8u);
    EXPECT_EQ(Steps400::RoundUp(1), 400u);
    EXPECT_EQ(Steps400::RoundUp(801), 1200u);
    EXPECT_EQ(PointerSlots::kKeepThreshold, 3u);
    EXPECT_EQ(StringBuffer::kKeepThreshold, 128u);
}

TEST(BufferT, PointerSlotsGrowToTheStepAndShrinkPastTheKeepThreshold) {
    PointerSlots buffer;
    // Resize returns the requested size of 5 while the capacity rounds up to 8. Going down to 4
    // would leave 4 spare, and the test expects the block to be cut back to exactly 4.
    EXPECT_EQ(buffer.Resize(5), 5u);
    EXPECT_EQ(buffer.GetCapacity(), 8u);
    buffer.Resize(4);
    EXPECT_EQ(buffer.GetCapacity(), 4u);
    EXPECT_EQ(buffer.GetSize(), 4u);
}

TEST(BufferT, ShrinkWithinTheKeepThresholdKeepsTheBlock) {
    RCPtr<LIBuffer> buffer = CreateBuffer(200, 0, false);
    void* data = buffer->GetData();
    // Shrinking from 200 to 100 leaves 100 spare, within the threshold of 128, so the same data
    // pointer and a capacity of 200 are expected. From 200 to 50 the spare would be 150, so the
    // capacity drops to 50.
    buffer->Resize(100);
    EXPECT_EQ(buffer->GetData(), data);
    EXPECT_EQ(buffer->GetCapacity(), 200u);
    buffer->Resize(50);
    EXPECT_EQ(buffer->GetCapacity(), 50u);
    EXPECT_EQ(buffer->GetSize(), 50u);
}

TEST(BufferT, AllocateKeepsTheBlockOnlyWhenTheRoundedSizeIsTheSame) {
    PointerSlots buffer;
    buffer.Allocate(8);
    std::memset(buffer.GetData(), 0x5A, 8);
    // 8 and 7 both round up to 8, so the block and its 0x5A bytes are kept. 12 rounds up to 12, a
    // different size, so the block is replaced.
    buffer.Allocate(7);
    EXPECT_EQ(buffer.GetCapacity(), 8u);
    EXPECT_EQ(static_cast<unsigned char*>(buffer.GetData())[0], 0x5A);
    buffer.Allocate(12);
    EXPECT_EQ(buffer.GetCapacity(), 12u);
    EXPECT_EQ(buffer.GetSize(), 12u);
}

TEST(BufferT, AllocateZeroAndResizeZeroLeaveAnEmptyBuffer) {
    PointerSlots buffer;
    buffer.Allocate(16);
    // A zero size frees the block entirely: the data pointer is null, not merely a zero-length
    // block.
    EXPECT_EQ(buffer.Allocate(0), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    buffer.Resize(16);
    EXPECT_EQ(buffer.Resize(0), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
}

TEST(BufferT, ResizeKeepsTheLeadingBytes) {
    BufferT<1, 0, 8, char*> buffer;
    buffer.Resize(3);
    std::memcpy(buffer.GetData(), "abc", 3);
    // With a step of 1, growing from 3 to 1000 must copy the first three bytes into the new block.
    buffer.Resize(1000);
    EXPECT_EQ(std::memcmp(buffer.GetElements(), "abc", 3), 0);
}

TEST(BufferT, FillChecksItsRange) {
    RCPtr<LIBuffer> buffer = ByteBuffer::Create(4, 0, true);
    // The arguments are the value, a byte offset and a count, where -1 means up to the end. An
    // offset equal to the size with -1 is an empty fill and succeeds. An offset past the end, or
    // an offset plus count past the end, gives E_INVALIDARG.
    EXPECT_EQ(buffer->Fill('x', 4, -1), S_OK);
    EXPECT_EQ(buffer->Fill('x', 5, -1), E_INVALIDARG);
    EXPECT_EQ(buffer->Fill('x', 0, 5), E_INVALIDARG);
    EXPECT_EQ(buffer->Fill('x', 1, -1), S_OK);
    // Byte 0 keeps the zero the buffer was created with, since the fill began at offset 1.
    EXPECT_EQ(std::memcmp(buffer->GetData(), "\0xxx", 4), 0);
}

TEST(BufferT, Fill16UpToTheEndLeavesAnOddLastByte) {
    RCPtr<LIBuffer> buffer = ByteBuffer::Create(5, 0, true);
    // On 5 bytes, a fill to the end writes two 16-bit units and leaves byte 4 zero. The offset is
    // in bytes and the count in units: from offset 1, 3 units reach byte 7, past the end, while 2
    // units cover bytes 1 to 4.
    EXPECT_EQ(buffer->Fill16(0x4141, 0, -1), S_OK);
    EXPECT_EQ(std::memcmp(buffer->GetData(), "AAAA\0", 5), 0);
    EXPECT_EQ(buffer->Fill16(0x4242, 1, 3), E_INVALIDARG);
    EXPECT_EQ(buffer->Fill16(0x4242, 1, 2), S_OK);
    EXPECT_EQ(std::memcmp(buffer->GetData(), "ABBBB", 5), 0);
}

TEST(LBufferT, ResizedCopyTakesBytesFromTheOffsetAndZeroesTheRest) {
    RCPtr<LIBuffer> source = ByteBuffer::Create(6, 0, false);
    std::memcpy(source->GetData(), "abcdef", 6);
    // Bytes from offset 3 ("def") fill the start of the copy and the remaining 7 bytes are zero.
    // An offset of 6, the source's end, copies nothing, so the whole copy is zero.
    RCPtr<LIBuffer> copy = source->CreateResizedCopy(10, 3);
    ASSERT_EQ(copy->GetSize(), 10u);
    EXPECT_EQ(std::memcmp(copy->GetData(), "def\0\0\0\0\0\0\0", 10), 0);
    RCPtr<LIBuffer> zeros = source->CreateResizedCopy(4, 6);
    EXPECT_EQ(std::memcmp(zeros->GetData(), "\0\0\0\0", 4), 0);
    // Only the local holds the new copy; the source keeps no reference to it.
    EXPECT_EQ(copy->GetReferenceCount(), 1);
}

TEST(LBufferT, StringBufferKeepsAReserveWithinItsSlack) {
    // The reserve of 100 exceeds the size by 90, within 128, so it is kept. 200 exceeds it by 190
    // and is dropped. The byte buffer drops even a one-byte excess.
    EXPECT_EQ(CreateBuffer(10, 100, false)->GetCapacity(), 100u);
    EXPECT_EQ(CreateBuffer(10, 200, false)->GetCapacity(), 10u);
    EXPECT_EQ(ByteBuffer::Create(10, 11, false)->GetCapacity(), 10u);
}

TEST(LBufferT, CopyIsANewShareableBufferWithTheSameBytes) {
    RCPtr<LIBuffer> buffer = CreateBuffer(3, 0, false);
    std::memcpy(buffer->GetData(), "xyz", 3);
    buffer->SetUnshareable(true);
    RCPtr<LIBuffer> second = buffer;  // copy-on-write
    // Copying an RCPtr to an unshareable buffer is expected to give a distinct buffer that is
    // shareable again and has the same size and bytes.
    ASSERT_NE(second.Get(), buffer.Get());
    EXPECT_TRUE(second->IsShareable());
    EXPECT_EQ(second->GetSize(), 3u);
    EXPECT_EQ(std::memcmp(second->GetData(), "xyz", 3), 0);
}

TEST(BufferT, FailedAllocationThrowsBadAlloc) {
    BufferT<1, 0, 8, char*, &GetExhaustedAllocator> buffer;
    // The failed allocation must leave the capacity and the size at 0, not half-updated.
    EXPECT_THROW(buffer.Resize(10), std::bad_alloc);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    EXPECT_EQ(buffer.GetSize(), 0u);
    using LExhausted = LBufferT<1, 0, 8, char*, &GetExhaustedAllocator>;
    EXPECT_THROW(LExhausted::Create(10, 0, false), std::bad_alloc);
}
