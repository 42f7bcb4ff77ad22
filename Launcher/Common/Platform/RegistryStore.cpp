/*
 * Answers whether a registry key exists by looking it up in a text file of key paths, chosen by
 * root and view under the common application-data folder. The asked key and each listed line are
 * normalized the same way. A key counts when it equals a listed line or is a prefix of one ending
 * at a backslash.
 */
#include "Launcher/Common/Platform/RegistryStore.h"

#include "Launcher/Common/Platform/KnownFolders.h"
#include "Launcher/Common/Platform/LauncherText.h"

#include <fstream>

namespace BramwickPlatform {
namespace {

std::u16string RootName(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot: return u"HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser: return u"HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine: return u"HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users: return u"HKEY_USERS";
    }
    return u"";
}

std::u16string Normalized(std::u16string_view key) {
    std::u16string out = LowerAsciiLetters(key);
    while (!out.empty() && (out.back() == u'\\' || out.back() == u'\r')) out.pop_back();
    while (!out.empty() && out.front() == u'\\') out.erase(0, 1);
    return out;
}

bool ListedOrParent(std::u16string_view listed, std::u16string_view wanted) {
    if (listed.size() < wanted.size() || listed.substr(0, wanted.size()) != wanted) return false;
    // A listed software\foo\bar matches a wanted software\foo, but a wanted software\fo fails
    // because the next character is o, not a backslash.
    return listed.size() == wanted.size() || listed[wanted.size()] == u'\\';
}

}  // namespace

TextResult RegistryListFile(RegistryRoot root, bool use64BitView) {
    TextResult folder = CommonApplicationDataFolder();
    if (folder.error != 0) return folder;
    folder.text += u"Corvex/Registry/" + RootName(root) + (use64BitView ? u".keys" : u".32.keys");
    return folder;
}

bool RegistryKeyIsListed(RegistryRoot root, std::u16string_view subkey, bool use64BitView) {
    const TextResult file = RegistryListFile(root, use64BitView);
    if (file.error != 0) return false;
    const std::u16string wanted = Normalized(subkey);
    if (wanted.empty()) return true;  // the root itself always opens
    // A missing or unreadable file yields no lines, so the key reads as absent.
    std::ifstream lines(ToUtf8(file.text));
    std::string line;
    while (std::getline(lines, line)) {
        if (ListedOrParent(Normalized(ToUtf16(line)), wanted)) return true;
    }
    return false;
}

}  // namespace BramwickPlatform
