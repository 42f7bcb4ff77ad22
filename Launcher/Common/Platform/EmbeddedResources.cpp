#include "Launcher/Common/Platform/EmbeddedResources.h"

#include "EmbeddedResourceTable.h"
#include "Launcher/Common/Platform/LauncherText.h"

// Weak, so that a program linked without a resource table (the unit tests) sees none.
extern "C" const OrvoEmbeddedResource orvo_embedded_resources[] __attribute__((weak));

namespace BramwickPlatform {
namespace {

// Resource names and types are matched without regard to the case of A to Z, as on Windows.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const OrvoEmbeddedResource* Find(std::string_view name, std::string_view type) {
    if (orvo_embedded_resources == nullptr) return nullptr;
    for (const auto* entry = orvo_embedded_resources; entry->type != nullptr; ++entry) {
        if (SameName(entry->type, type) && SameName(entry->name, name)) return entry;
    }
    return nullptr;
}

}  // namespace

ResourceLookup FindEmbeddedResource(std::u16string_view name, std::u16string_view type) {
    const auto* entry = Find(ToUtf8(name), ToUtf8(type));
    if (entry == nullptr) return {ERROR_RESOURCE_NAME_NOT_FOUND, {}};
    return {0, std::span<const uint8_t>(entry->data, entry->size)};
}

std::optional<std::u16string> LoadEmbeddedString(uint32_t id) {
    const auto* entry = Find(std::to_string(id), "STRING");
    if (entry == nullptr) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(entry->data), entry->size);
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    return ToUtf16(text);
}

}  // namespace BramwickPlatform
