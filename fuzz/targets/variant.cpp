// Packed variant records as they arrive from a stored file or a peer: the input holds one record, maybe
// followed by a second. A record that unpacks packs back to a record that unpacks to the same bytes; it
// orders consistently against itself and the second record, and has a text form.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "Utilities/Storage/VariantEx.h"
#include "Utilities/Storage/VariantRecord.h"

namespace {

using namespace Orvo;

std::vector<uint8_t> Packed(const VariantEx& value) {
    std::vector<uint8_t> record(value.GetPackedSize());
    const int32_t written = value.Pack(record.data(), static_cast<uint32_t>(record.size()));
    FuzzSupport::Check(written < 0 || static_cast<size_t>(written) == record.size(),
                       "a record is as long as its packed size");
    record.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return record;
}

void CheckRepacking(const VariantEx& value) {
    const std::vector<uint8_t> record = Packed(value);
    if (record.empty()) {
        return;
    }
    VariantEx again;
    FuzzSupport::Check(again.Unpack(record.data(), static_cast<uint32_t>(record.size())) == S_OK,
                       "a packed value unpacks");
    FuzzSupport::Check(Packed(again) == record, "a value packs to the same record after a round trip");
}

void CheckOrder(const VariantEx& first, const VariantEx& second) {
    FuzzSupport::Check(first.Compare(first) == 0, "a value is not less than itself");
    FuzzSupport::Check(!(first.IsLess(second) && second.IsLess(first)), "two values are not each less");
}

void ReadEveryWay(const VariantEx& value) {
    value.ToString();
    value.ToStringIndented(1);
    value.GetBool();
    value.GetInt64();
    value.GetDouble();
    uint32_t size = 0;
    value.GetData(size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto available = static_cast<uint32_t>(size);
    VariantEx first;
    if (size != available || first.Unpack(data, available) != S_OK) {
        return 0;
    }
    CheckRepacking(first);
    ReadEveryWay(first);

    // A record that unpacked has a declared size within the input.
    const uint32_t firstSize = VariantRecord::ReadUInt32(data);
    VariantEx second;
    if (second.Unpack(data + firstSize, available - firstSize) != S_OK) {
        second = first;
    }
    CheckOrder(first, second);
    return 0;
}
