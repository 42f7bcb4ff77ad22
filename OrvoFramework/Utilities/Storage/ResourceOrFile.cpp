/*
 * Loads a named item either from resources embedded in the program or from disk, choosing by the
 * "::" prefix. ReadItem yields a pointer and a size, pointing either into the embedded resource or
 * into a vector that ReadWholeFile filled. The two public loaders then move or copy those bytes
 * into a vector or a newly allocated global block. On any failure they leave the output alone.
 */
#include "Utilities/Storage/ResourceOrFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Platform/Kernel/Utf.h"
#include "Platform/Shell/Resources.h"

namespace Orvo {

namespace {

const char16_t kResourcePrefix[] = u"::";

bool NamesResource(const WString& name) {
    return name.StartsWith(WString(kResourcePrefix));
}

// The whole file, or false when it is missing, unreadable or too large to hand out in one block.
bool ReadWholeFile(const WString& path, std::vector<uint8_t>& bytes) {
    // The UTF-16 name becomes a UTF-8 path, and exists reports its errors through error, so an
    // unreachable location counts as missing instead of throwing.
    const std::filesystem::path file(Platform::Utf16ToUtf8(path.View()));
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    // Opening at the end makes tellg the file's length.
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream) {
        return false;
    }
    const std::streamoff length = stream.tellg();
    // tellg gives -1 on failure, and anything beyond 4294967295 bytes is refused as well.
    if (length < 0 || static_cast<uint64_t>(length) > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    stream.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(length));
    stream.read(reinterpret_cast<char*>(bytes.data()), length);
    return !stream.fail();
}

// The item's bytes: a view of the resource or a fresh copy of the file. file holds them for a file.
bool ReadItem(const WString& name, const WString& type, std::vector<uint8_t>& file, const void*& data,
              size_t& size) {
    if (NamesResource(name)) {
        int32_t resourceSize = 0;
        // ResourceNameOf strips the "::" and upper-cases the name before the lookup; file stays
        // empty on this path.
        if (FAILED(GetResourceData(ResourceNameOf(name), type, data, resourceSize))) {
            return false;
        }
        size = static_cast<size_t>(resourceSize);
        return true;
    }
    if (!ReadWholeFile(name, file)) {
        return false;
    }
    data = file.data();
    size = file.size();
    return true;
}

}  // namespace

WString ResourceNameOf(const WString& itemName) {
    // For example, "::my file.dsc" becomes "MY_FILE_DSC"; a name without the prefix is only
    // upper-cased and has its characters replaced.
    WString name = NamesResource(itemName) ? itemName.Mid(2) : itemName;
    name = name.ToUpper();
    name.ReplaceChars(u". ", u'_');
    return name;
}

ORVORESULT GetResourceData(const WString& name, const WString& type, const void*& data, int32_t& size) {
    const auto resource = Platform::FindEmbeddedResource(type.View(), name.View());
    if (!resource || resource->empty() || resource->size() > std::numeric_limits<int32_t>::max()) {
        return E_FAIL;
    }
    data = resource->data();
    size = static_cast<int32_t>(resource->size());
    return S_OK;
}

ORVORESULT LoadResourceOrFile(const WString& name, const WString& type, std::vector<uint8_t>& out) {
    std::vector<uint8_t> file;
    const void* data = nullptr;
    size_t size = 0;
    if (!ReadItem(name, type, file, data, size)) {
        return E_FAIL;
    }
    // A file read leaves data at file's buffer, so that vector is moved out without a copy;
    // resource bytes are copied.
    if (data == file.data()) {
        out = std::move(file);
    } else {
        const auto* bytes = static_cast<const uint8_t*>(data);
        out.assign(bytes, bytes + size);
    }
    return S_OK;
}

ORVORESULT LoadResourceOrFileToGlobal(const WString& name, const WString& type, GlobalMemoryBlock& out) {
    std::vector<uint8_t> file;
    const void* data = nullptr;
    size_t size = 0;
    if (!ReadItem(name, type, file, data, size)) {
        return E_FAIL;
    }
    GlobalMemoryBlock block;
    if (!block.Allocate(size)) {
        return E_FAIL;
    }
    // Skipped for an empty file, whose data pointer may be null.
    if (size != 0) {
        std::memcpy(block.GetData(), data, size);
    }
    out = std::move(block);
    return S_OK;
}

}  // namespace Orvo
