#pragma once
// Small per-program settings kept by section and entry (what Windows programs keep in the registry, such as
// the main window's placement "WP"): string and binary values. Sections and entries match
// case-insensitively in ASCII, as registry keys do.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Kernel/Types.h"

namespace Platform {

class IProfileStore {
public:
    virtual ~IProfileStore() = default;

    // The stored value, nullopt when the entry is missing or holds the other kind of value.
    virtual std::optional<std::u16string> GetString(std::u16string_view section, std::u16string_view entry) const = 0;
    virtual std::optional<std::vector<uint8_t>> GetBinary(std::u16string_view section,
                                                          std::u16string_view entry) const = 0;

    // Stores a value (replacing any earlier one of either kind) and makes it last; S_OK, or E_FAIL when it
    // could not be saved (the value is kept for this run and saved with the next successful write).
    virtual ORVORESULT WriteString(std::u16string_view section, std::u16string_view entry,
                                   std::u16string_view value) = 0;
    virtual ORVORESULT WriteBinary(std::u16string_view section, std::u16string_view entry,
                                   std::span<const uint8_t> value) = 0;
};

}  // namespace Platform
