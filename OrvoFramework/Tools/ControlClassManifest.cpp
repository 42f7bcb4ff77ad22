/*
 * Builds and reads the manifest of control classes, a JSON file in the app skins export folder
 * listing each class's name, C++ class and C++ base class. Exporting the manifest reads the old
 * one and takes all registered class names. It moves the names the manifest lists to the front in
 * manifest order, skips names starting with Framework., and writes each class with its manifest
 * entry or guessed names. Exporting the registrations reads the manifest from disk and writes a
 * C++ function registering every listed class.
 */
#include "Tools/ControlClassManifest.h"

#include <nlohmann/json.hpp>

#include "Application/ControlRegistrations.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Tools/GeneratedFile.h"
#include "Tools/GeneratedText.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo::SkinUtils {

namespace {

constexpr char16_t kFrameworkClassPrefix[] = u"Framework.";

NString ToNarrow(const WString& text) { return text.ToUTF8(); }

std::string ToStd(const NString& text) { return std::string(text.View()); }

// The base class a new class most likely derives from, by what its name says it is.
const char* GuessBaseClass(const WString& className) {
    // Checks run in this order, so the first word found wins: "OptionsDialogPanel" gets LDialog.
    if (className.Find(WString(u"Dialog")) >= 0) {
        return "LDialog";
    }
    if (className.Find(WString(u"Panel")) >= 0) {
        return "LPanel";
    }
    // A "...TabControlView" is a view first.
    if (className.Find(WString(u"View")) >= 0) {
        return "LScrollView";
    }
    if (className.Find(WString(u"TabControl")) >= 0) {
        return "LTabControl";
    }
    return "LControl";
}

void AppendManifestEntries(const nlohmann::json& classes, ControlClassManifest& manifest) {
    for (const nlohmann::json& element : classes) {
        ControlClassInfo info;
        info.name = NString(std::string_view(element.at("Name").get<std::string>()));
        info.cppClass = NString(std::string_view(element.at("C++ Class").get<std::string>()));
        info.cppBaseClass = NString(std::string_view(element.at("C++ Base Class").get<std::string>()));
        manifest.Add(info);
    }
}

}  // namespace

ORVORESULT ReadControlClassManifest(ControlClassManifest& manifest) {
    manifest.RemoveAll();
    const WString folder = GetCodeExportAppSkinsFolder();
    const WString path = JoinPath(folder, WString(SkinStorageNames::kControlClassManifest));
    // A missing folder or file leaves the manifest empty and returns E_FAIL.
    if (folder.IsEmpty() || !FileExists(path)) {
        return E_FAIL;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    // Parsing does not skip comments. A document without a classes member reads as an empty
    // manifest with S_OK.
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, true, false);
    if (document.is_object() && document.contains("classes")) {
        AppendManifestEntries(document["classes"], manifest);
    }
    return S_OK;
}

void GetControlClassInfo(const WString& className, const ControlClassManifest& manifest, ControlClassInfo& info) {
    // The info starts from the name alone, so a lookup that finds nothing keeps no values from an
    // earlier call.
    info.name = ToNarrow(className);
    info.cppClass = NString();
    info.cppBaseClass = NString();
    for (int32_t i = 0; i < manifest.GetCount(); ++i) {
        const ControlClassInfo& entry = manifest[static_cast<uint32_t>(i)];
        if (entry.name == info.name) {
            info.cppClass = entry.cppClass;
            info.cppBaseClass = entry.cppBaseClass;
            return;
        }
    }
    // With no manifest entry, the C++ name is made from L and the class name, and the base class
    // is guessed from the name.
    info.cppClass = MakeCppIdentifier(NString("L") + info.name);
    info.cppBaseClass = NString(GuessBaseClass(className));
    // A framework class has a C++ name of its own ("Framework.Label" is LLabel), which generated code names.
    if (const char16_t* frameworkClass = FindFrameworkControlClass(className)) {
        info.cppClass = ToNarrow(WString(frameworkClass));
    }
}

void OrderClassNamesByManifest(const ControlClassManifest& manifest, StringArray& classNames) {
    // next is where the next listed name goes. Removing a name and inserting it at next shifts the
    // names between by one, so unlisted names keep their order. Example: manifest [B, A] and names
    // [A, C, B] give [B, A, C].
    uint32_t next = 0;
    for (int32_t i = 0; i < manifest.GetCount(); ++i) {
        const ControlClassInfo& entry = manifest[static_cast<uint32_t>(i)];
        const int32_t found = classNames.Find(WString(entry.name), true, next);
        if (found < 0) {
            continue;
        }
        if (static_cast<uint32_t>(found) != next) {
            WString name;
            classNames.RemoveItem(static_cast<uint32_t>(found), name);
            classNames.InsertAt(next, name);
        }
        ++next;
    }
}

std::string BuildControlClassManifestText(const ControlClassManifest& classes) {
    // Entries are written in manifest order, each a block with the three fields in fixed order,
    // separated by commas. Every value passes through QuoteJsonString, and an empty manifest gives
    // an empty classes array.
    std::string text = "{\n \"version\": 1,\n \"classes\":\n [\n";
    for (int32_t i = 0; i < classes.GetCount(); ++i) {
        const ControlClassInfo& info = classes[static_cast<uint32_t>(i)];
        if (i > 0) {
            text += ",\n";
        }
        text += "  {\n   \"Name\": " + QuoteJsonString(ToStd(info.name)) + ",\n";
        text += "   \"C++ Class\": " + QuoteJsonString(ToStd(info.cppClass)) + ",\n";
        text += "   \"C++ Base Class\": " + QuoteJsonString(ToStd(info.cppBaseClass)) + "\n  }";
    }
    text += "\n ]\n}";
    return text;
}

std::string BuildControlClassRegistrationsText(const ControlClassManifest& manifest) {
    std::string text = "static void RegisterControlClasses(const ControlFactoryRCPtr & controlFactoryRCPtr)\n{\n";
    for (int32_t i = 0; i < manifest.GetCount(); ++i) {
        const ControlClassInfo& entry = manifest[static_cast<uint32_t>(i)];
        // Example: an entry named Foo with C++ class LFoo gives a tab, then
        // controlFactoryRCPtr->RegisterControlClass(u"Foo", LControl::Create<LFoo>);
        text += "\tcontrolFactoryRCPtr->RegisterControlClass(u\"" + EscapeCString(ToStd(entry.name)) +
                "\", LControl::Create<" + ToStd(entry.cppClass) + ">);\n";
    }
    text += "}\n";
    return text;
}

ORVORESULT ExportControlClassManifest() {
    ControlClassManifest manifest;
    // The result is not checked: with no manifest read, every class gets guessed names.
    ReadControlClassManifest(manifest);
    StringArray classNames;
    LControlDescriptor::GetAllClassNames(classNames);
    OrderClassNamesByManifest(manifest, classNames);

    ControlClassManifest classes;
    for (int32_t i = 0; i < classNames.GetCount(); ++i) {
        const WString& className = classNames[static_cast<uint32_t>(i)];
        if (className.StartsWith(WString(kFrameworkClassPrefix))) {
            continue;
        }
        ControlClassInfo info;
        GetControlClassInfo(className, manifest, info);
        classes.Add(info);
    }
    const WString folder = GetCodeExportAppSkinsFolder();
    if (FAILED(CreateExportFolder(folder))) {
        return E_FAIL;
    }
    return WriteGeneratedFile(folder, WString(SkinStorageNames::kControlClassManifest),
                              BuildControlClassManifestText(classes));
}

ORVORESULT ExportControlClassRegistrations() {
    ControlClassManifest manifest;
    ReadControlClassManifest(manifest);
    // The registrations come from the manifest file as read, not from the registered class names,
    // so classes added since the manifest was last exported are left out.
    const WString folder = GetCodeExportGeneratedCodeFolder();
    if (FAILED(CreateExportFolder(folder))) {
        return E_FAIL;
    }
    return WriteGeneratedFile(folder, WString(SkinStorageNames::kControlRegistrationSource),
                              BuildControlClassRegistrationsText(manifest));
}

}  // namespace Orvo::SkinUtils
