#pragma once
// Reading a named item from the program's own resources or from a file. A name that starts with "::"
// names a resource of the program: "::Application.dsc" is the resource APPLICATION_DSC of the caller's
// type. Any other name is a file path. So every data name of the framework can point at either place.
#include <cstdint>
#include <vector>

#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/GlobalMemoryBlock.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

// The resource name that a "::" item name stands for: the rest of the name upper-cased, with every "."
// and every space replaced by "_".
WString ResourceNameOf(const WString& itemName);

// S_OK with the resource's bytes (read-only, valid for the life of the process) and their count, or
// E_FAIL when the program has no such resource or it is empty. data and size are untouched then.
ORVORESULT GetResourceData(const WString& name, const WString& type, const void*& data, int32_t& size);

// S_OK with the whole item in out (resized to its length), or E_FAIL for a missing resource or file or a
// failed read; out is untouched then.
ORVORESULT LoadResourceOrFile(const WString& name, const WString& type, std::vector<uint8_t>& out);

// As LoadResourceOrFile, into a new block of exactly the item's size, which replaces (and frees) the one
// out held. On failure out is untouched.
ORVORESULT LoadResourceOrFileToGlobal(const WString& name, const WString& type, GlobalMemoryBlock& out);

}  // namespace Orvo
