/*
 * Supplies the shipped lists: empty spans and a zero count, so no process is ended and no product
 * is uninstalled.
 */
#include "Launcher/Common/BramwickLists.h"

namespace {

constexpr std::span<const std::u16string_view> kProcessList{};
constexpr std::span<const std::u16string_view> kProductCodes32{};
constexpr std::span<const std::u16string_view> kProductCodes64{};
constexpr size_t kProductCodeCount = 0;

}  // namespace

BramwickLists BramwickLists::Shipped() {
    return {kProcessList, kProductCodes32, kProductCodes64, kProductCodeCount};
}
