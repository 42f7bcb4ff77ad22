#include "System/FrameworkStringTable.h"

namespace Orvo {

namespace {

const LStringTable::EntryMap& FrameworkStringEntries() {
    static const LStringTable::EntryMap entries = BuildFrameworkStringEntries();
    return entries;
}

}  // namespace

ConstRCPtr<LStringTable> GetFrameworkStringTable() {
    // Built after the entry map, so destroyed before it at exit.
    static const RCPtr<LStringTable> table = [] {
        const LStringTable::EntryMap& entries = FrameworkStringEntries();
        RCPtr<LStringTable> made;
        return MakeStringTable(made, entries);
    }();
    return table;
}

}  // namespace Orvo
