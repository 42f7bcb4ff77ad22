#pragma once
// The launcher's fixed names: its resources, the files it writes and the texts it prints.
#include <cstdint>
#include <string_view>

namespace BramwickNames {

constexpr const char16_t* kRuntime32Resource = u"VC2019_REDIST_32";
constexpr const char16_t* kRuntime64Resource = u"VC2019_REDIST_64";
constexpr const char16_t* kMsi32Resource = u"MSI32";
constexpr const char16_t* kMsi64Resource = u"MSI64";
constexpr const char16_t* kUninstallerResource = u"UNINST";
constexpr const char16_t* kSecondUninstallerResource = u"UNINST2";
constexpr const char16_t* kProgramType = u"EXE";
constexpr const char16_t* kPackageType = u"MSI";
constexpr uint32_t kRemovalQuestionString = 500;
constexpr uint32_t kRemovalCaptionString = 501;

constexpr const char16_t* kRuntime32File = u"vcredist_x86.exe";
constexpr const char16_t* kRuntime64File = u"vcredist_x64.exe";
constexpr const char16_t* kUninstallerFile = u"orvo_isu.exe";
constexpr const char16_t* kSecondUninstallerFile = u"orvo_isu2.exe";
constexpr const char16_t* kPackageFile = u"CorvexInstaller.msi";
constexpr const char16_t* kInstallersFolder = u"Corvex/Installers";
constexpr const char16_t* kProductFolder = u"TessalyV100";

// Switch names, in lower case.
constexpr std::u16string_view kQuietSwitch = u"quiet";
constexpr std::u16string_view kMsiArgsSwitch = u"msiargs";

constexpr const char16_t* kUninstallKeyPrefix = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const char16_t* kPackagePlaceholder = u"$MSIPATH";
constexpr const char16_t* kQuietMsiArgs = u"/i $MSIPATH /quiet";
constexpr const char16_t* kQuietMarker = u"/quiet";
constexpr const char16_t* kQuietRuntimeArgs = u"/q /norestart";
constexpr const char16_t* kPassiveRuntimeArgs = u"/passive /norestart";
constexpr const char16_t* kMsiexec = u"msiexec";
constexpr const char16_t* kUninstallProductArgs = u"/passive /X ";

// How often a fresh name is tried for the per-run folder before the extraction gives up.
constexpr int kTempFolderAttempts = 16;

}  // namespace BramwickNames
