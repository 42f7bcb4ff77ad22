#pragma once
// The resources embedded into the program at build time (orvo_embed_resources), looked up by type and
// name. Types and names compare case-insensitively in ASCII, as the Windows resource functions
// do. A program built without resources finds none. The bytes live as long as the process.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace Platform {

std::optional<std::span<const std::byte>> FindEmbeddedResource(std::string_view type, std::string_view name);
std::optional<std::span<const std::byte>> FindEmbeddedResource(std::u16string_view type,
                                                                std::u16string_view name);

}  // namespace Platform
