// Settings documents: read, written and read again, the written text must not change on a second round
// (nothing is lost or invented by a round trip); and the same bytes as a settings file that the program's
// settings manager opens, reads, changes, saves and opens again.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "System/LIniFileManager.h"
#include "System/XNode.h"

namespace {

using namespace Orvo;
using NodePtr = std::unique_ptr<XNode>;

class TextOutput : public XNode::Output {
public:
    int32_t Write(const char* bytes, size_t length) override {
        text.append(bytes, length);
        return static_cast<int32_t>(length);
    }
    std::string text;
};

// The document as a settings file is saved; nothing when the tree cannot be written.
bool WriteDocument(const XNode& root, std::string& text) {
    TextOutput output;
    if (root.Write(output, XNode::WRITE_DOCUMENT) != 0) {
        return false;
    }
    text = std::move(output.text);
    return true;
}

void RoundTrip(const uint8_t* data, size_t size) {
    // A length of 0 would mean "up to the zero byte".
    if (size == 0) {
        return;
    }
    XNode errorNode;
    const NodePtr read(XNode::Parse(reinterpret_cast<const char*>(data), size, "fuzz", &errorNode));
    std::string first;
    if (!read || !WriteDocument(*read, first)) {
        return;
    }
    const NodePtr again(XNode::Parse(first.data(), first.size(), "written", nullptr));
    FuzzSupport::Check(again != nullptr, "a written document reads back");
    std::string second;
    FuzzSupport::Check(WriteDocument(*again, second), "a document read back can be written");
    FuzzSupport::Check(first == second, "a second round trip writes the same text");
}

void OpenAsSettingsFile(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::WriteScratchFile("Settings.ini", data, size).string();
    const WString file(path.c_str());
    RCPtr<LIniFileManager> manager(new LIniFileManager());
    IniFileHandle handle = nullptr;
    manager->Open(file, u"1.0.0", u"Fuzz", handle);
    int32_t count = 0;
    manager->GetChildCount(handle, WString(), count);
    for (int32_t i = 0; i < count; ++i) {
        WString name;
        WString text;
        int32_t elements = 0;
        manager->GetChildName(handle, WString(), i, name);
        manager->GetString(handle, name, WString(), text);
        manager->GetArraySize(handle, name, elements);
        manager->GetArrayString(handle, name, 0, text);
    }
    const bool saved = manager->SetString(handle, u"FuzzMark", u"kept") == S_OK && manager->Save(handle) == S_OK;
    manager->CloseAll();
    if (!saved) {
        return;
    }
    RCPtr<LIniFileManager> reopened(new LIniFileManager());
    reopened->Open(file, u"1.0.0", u"Fuzz", handle);
    WString text;
    reopened->GetString(handle, u"FuzzMark", WString(), text);
    FuzzSupport::Check(text == WString(u"kept"), "a saved setting reads back");
    reopened->CloseAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundTrip(data, size);
    OpenAsSettingsFile(data, size);
    return 0;
}
