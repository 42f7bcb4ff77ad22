/*
 * Looks resources up in the table linked into the program, a run of entries that ends at the first
 * entry whose type is null. Both type and name must match through EqualsIgnoringAsciiCase, and the
 * first matching entry wins. The UTF-16 overload converts both strings to UTF-8 and searches the
 * same way.
 */
#include "Platform/Shell/Resources.h"

#include "EmbeddedResourceTable.h"
#include "Platform/Kernel/Utf.h"
#include "Platform/Shell/AsciiText.h"

// Weak, so that a program without an embedded table links and finds no resources.
extern "C" __attribute__((weak)) const OrvoEmbeddedResource orvo_embedded_resources[];

namespace Platform {

std::optional<std::span<const std::byte>> FindEmbeddedResource(std::string_view type, std::string_view name) {
    const OrvoEmbeddedResource* table = orvo_embedded_resources;
    // The weak symbol's address is null when no table is linked, so such a program finds no
    // resources.
    if (table == nullptr) {
        return std::nullopt;
    }
    for (const OrvoEmbeddedResource* entry = table; entry->type != nullptr; ++entry) {
        if (EqualsIgnoringAsciiCase(entry->type, type) && EqualsIgnoringAsciiCase(entry->name, name)) {
            // The span covers entry->size bytes from entry->data, viewed in place.
            return std::span<const std::byte>(reinterpret_cast<const std::byte*>(entry->data), entry->size);
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::byte>> FindEmbeddedResource(std::u16string_view type,
                                                                std::u16string_view name) {
    return FindEmbeddedResource(Utf16ToUtf8(type), Utf16ToUtf8(name));
}

}  // namespace Platform
