/*
 * Tests InternString, which maps a text to one shared pointer per distinct content and keeps these
 * atoms in a global pool guarded by AtomPoolMutex. The tests check that null and empty texts give
 * null, and that equal texts from separate buffers give the same pointer while adding one pool
 * entry. They also check that case matters, that an atom's suffix gets an atom of its own, and
 * that atoms stay valid after their source dies and the pool grows. Last, threads interning the
 * same new text at once must all receive one atom.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Utilities/Storage/StringAtom.h"

using namespace Orvo;

namespace {

// Tests compare this count before and after interning to see how many entries a call added.
int32_t PoolCount() {
    CAutoLock lock(&AtomPoolMutex);
    return GetStringAtomPool().GetCount();
}

}  // namespace

TEST(StringAtom, NullAndEmptyTextsHaveNoAtom) {
    EXPECT_EQ(InternString(nullptr), nullptr);
    EXPECT_EQ(InternString(u""), nullptr);
}

TEST(StringAtom, EqualTextsFromTwoStringsShareOneAtomAndOneElement) {
    const WString first(u"NID_ATOM_TEST_SHARED");
    const WString second(std::u16string_view(u"NID_ATOM_TEST_SHARED"));
    // The two strings must not share a buffer, or the test could pass by pointer identity alone.
    ASSERT_NE(first.GetString(), second.GetString());
    const int32_t before = PoolCount();
    const char16_t* atom = InternString(first.GetString());
    EXPECT_EQ(InternString(second.GetString()), atom);
    EXPECT_EQ(PoolCount(), before + 1);
    // The atom is the pool's own copy, not the caller's buffer.
    EXPECT_NE(atom, first.GetString());
    EXPECT_EQ(std::u16string(atom), u"NID_ATOM_TEST_SHARED");
}

TEST(StringAtom, InterningAnAtomReturnsItUnchanged) {
    const char16_t* atom = InternString(u"NID_ATOM_TEST_AGAIN");
    EXPECT_EQ(InternString(atom), atom);
}

TEST(StringAtom, CaseMakesADifferentAtom) {
    EXPECT_NE(InternString(u"NID_IDLE"), InternString(u"NID_Idle"));
}

TEST(StringAtom, SuffixOfAnAtomIsAnAtomOfItsOwn) {
    const char16_t* atom = InternString(u"NID_ATOM_TEST_SUFFIX");
    // atom + 4 points inside an existing atom; interning it yields a separate entry instead of
    // reusing that pointer.
    const char16_t* suffix = InternString(atom + 4);
    EXPECT_NE(suffix, atom + 4);
    EXPECT_EQ(std::u16string(suffix), u"ATOM_TEST_SUFFIX");
}

TEST(StringAtom, AtomOutlivesItsSourceAndThePoolGrowing) {
    const char16_t* atom = nullptr;
    {
        const WString source(u"NID_ATOM_TEST_LIVES");
        atom = InternString(source.GetString());
    }
    // 2000 new texts make the pool grow, which must neither move nor free the atom's characters.
    for (int i = 0; i < 2000; ++i) {
        InternString(WString(u"atom-test-filler-%d", i).GetString());
    }
    EXPECT_EQ(std::u16string(atom), u"NID_ATOM_TEST_LIVES");
    EXPECT_EQ(InternString(u"NID_ATOM_TEST_LIVES"), atom);
    CAutoLock lock(&AtomPoolMutex);
    // The atom must still be the very buffer stored in the pool, found by its address.
    const int32_t index = GetStringAtomPool().FindByPointer(atom);
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetStringAtomPool()[static_cast<uint32_t>(index)].GetString(), atom);
}

TEST(StringAtom, ConcurrentFirstUseGivesEveryThreadTheSameAtom) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        // A new name each round makes the interning a true first use that adds exactly one entry.
        const WString name(u"NID_ATOM_TEST_RACE_%d", round);
        std::vector<const char16_t*> atoms(kThreads, nullptr);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        const int32_t before = PoolCount();
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Each thread copies the name into its own buffer, so the atoms cannot match just
                // by sharing the caller's pointer.
                const WString own(std::u16string_view(name.View()));  // a buffer of its own per thread
                ready.fetch_add(1);
                // Spins until every thread is ready, so the calls overlap as closely as possible.
                while (ready.load() < kThreads) {
                }
                atoms[t] = InternString(own.GetString());
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (const char16_t* atom : atoms) {
            EXPECT_EQ(atom, atoms[0]);
        }
        EXPECT_EQ(PoolCount(), before + 1);
    }
}
