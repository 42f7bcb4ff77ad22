/*
 * Keeps fingerprint and sample-count pairs in one process-wide deque behind a mutex, searched
 * linearly. Remembering a file moves its entry to the back and evicts the front once the deque is
 * full, so the least recently remembered file goes first.
 */
#include "Platform/Audio/DecodedLengthCache.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace Platform {
namespace {

struct Entries {
    std::mutex mutex;
    // Oldest first.
    std::deque<std::pair<StreamFingerprint, int64_t>> counts;
};

Entries& Shared()
{
    // A function-local static is built on first use, whatever the order of static initialisation.
    static Entries entries;
    return entries;
}

auto FindIn(std::deque<std::pair<StreamFingerprint, int64_t>>& counts, const StreamFingerprint& contents)
{
    return std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == contents; });
}

} // namespace

std::optional<int64_t> DecodedLengthCache::Find(const StreamFingerprint& contents)
{
    auto& entries = Shared();
    std::lock_guard<std::mutex> guard(entries.mutex);
    const auto found = FindIn(entries.counts, contents);
    if (found == entries.counts.end())
        return std::nullopt;
    return found->second;
}

void DecodedLengthCache::Remember(const StreamFingerprint& contents, int64_t samples)
{
    auto& entries = Shared();
    std::lock_guard<std::mutex> guard(entries.mutex);
    const auto found = FindIn(entries.counts, contents);
    // A duplicate is removed before the new entry is appended, so each fingerprint appears at most
    // once.
    if (found != entries.counts.end())
        entries.counts.erase(found);
    if (entries.counts.size() >= kCapacity)
        entries.counts.pop_front();
    entries.counts.emplace_back(contents, samples);
}

} // namespace Platform
