/*
 * Answers the 64-bit question from uname's machine name and makes version 4 UUID text from
 * std::random_device. The two share no state and may be called in any order.
 */
#include "Launcher/Common/Platform/MachineInfo.h"

#include <sys/utsname.h>

#include <array>
#include <cerrno>
#include <random>

namespace BramwickPlatform {

bool MachineNameIs64Bit(std::string_view machine) {
    // "x86_64" and "aarch64" contain "64" and count as 64-bit; "s390x" does not, so it is named;
    // "i686" gives false.
    return machine.find("64") != std::string_view::npos || machine == "s390x";
}

Wow64Answer QueryMachineIs64Bit() {
    utsname name{};
    errno = 0;
    // errno is cleared first so that a failure leaving it at zero still returns a non-zero code.
    if (::uname(&name) != 0) return {Wow64State::Failed, false, errno != 0 ? errno : ERROR_GEN_FAILURE};
    return {Wow64State::Answered, MachineNameIs64Bit(name.machine), 0};
}

TextResult CreateUuidText() {
    std::array<uint8_t, 16> bytes{};
    try {
        std::random_device source;
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const uint32_t value = source();
            for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(value >> (8 * k));
        }
    } catch (const std::exception&) {
        return {ERROR_GEN_FAILURE, {}};
    }
    // Sets the version nibble to 4 and the top two bits of byte 8 to binary 10, the marks of a
    // random UUID.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += u'-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return {0, text};
}

}  // namespace BramwickPlatform
