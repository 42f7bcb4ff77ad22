#pragma once
// The processes ended before the installation and the earlier products uninstalled by it. The
// shipped launcher lists none; the lists are a value so that a build (or a test) can fill them.
#include <span>
#include <string_view>

struct BramwickLists {
    std::span<const std::u16string_view> processes;         // executable file names
    std::span<const std::u16string_view> productCodes32;    // used on 32-bit machines
    std::span<const std::u16string_view> productCodes64;    // used on 64-bit machines
    size_t productCodeCount = 0;                            // walked in both product-code lists

    static BramwickLists Shipped();
};
