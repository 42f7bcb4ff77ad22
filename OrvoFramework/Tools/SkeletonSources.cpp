/*
 * Writes a skeleton C++ header and source for each eligible application control class of the
 * manifest, and a header that includes every skeleton header made. Entries that are not eligible,
 * or that name a framework class, are skipped. For each remaining entry, it searches the top-level
 * controls of every application skin for descriptors of the entry's skin class and takes the first
 * one found. The children of that descriptor's skin give member pointers, BindChild lookups,
 * notification handler registrations and empty handlers, filled into the templates in place of
 * their $...$ placeholders. The skeletons are replaced on every run, while AppControls_pch.h in
 * the generated-code folder is written only when its text changed.
 */
#include "Tools/SkeletonSources.h"

#include <set>
#include <vector>

#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Tools/GeneratedFile.h"
#include "Tools/GeneratedText.h"

namespace Orvo::SkinUtils {

namespace {

constexpr char16_t kHeaderTemplate[] = u"HeaderTemplate.h";
constexpr char16_t kSourceTemplate[] = u"SourceTemplate.cpp";
constexpr char16_t kAppControlsHeader[] = u"AppControls_pch.h";
// Removed whole, newline included, so the template's line must match this text byte for byte.
constexpr char kBaseIncludeLine[] = "#include \"$BaseNameNoL$.h\"\n";
// The parameters of a handler in a control's notification handler table.
constexpr char kHandlerParameters[] =
    "const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification";

std::string ToStd(const NString& text) { return std::string(text.View()); }

// Drops the leading L of a class name: LMainPanel gives MainPanel, and an empty name gives empty
// text.
std::string WithoutFirst(const NString& text) { return text.GetLength() > 0 ? ToStd(text).substr(1) : std::string(); }

std::string ToUpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Every run of underscores as one: C++ reserves the names that hold two in a row, and the member and handler
// names are made from control names such as "a__b" or "-_x".
std::string WithSingleUnderscores(const std::string& text) {
    std::string result;
    for (const char c : text) {
        // A "_" is kept only when the previous byte is not one: "a__b" gives "a_b", and "-_x",
        // made "__x" as an identifier, gives "_x".
        if (c != '_' || result.empty() || result.back() != '_') {
            result.push_back(c);
        }
    }
    return result;
}

bool IsListed(const StringArray& names, const NString& name) { return names.Find(WString(name), true) >= 0; }

// Whether an eligible manifest entry implements cppClass, so that a skeleton header of that name is made.
bool IsApplicationClass(const ControlClassManifest& manifest, const NString& cppClass) {
    for (int32_t i = 0; i < manifest.GetCount(); ++i) {
        const ControlClassInfo& entry = manifest[static_cast<uint32_t>(i)];
        if (entry.cppClass == cppClass && IsEligibleForSkeleton(entry)) {
            return true;
        }
    }
    return false;
}

// The names the templates' per-child texts are made of.
struct ChildNames {
    std::string childClass;     // the child's C++ class
    std::string name;           // the child's control name
    std::string memberPart;     // the name as an identifier, first letter upper-cased
};

ChildNames NamesOfChild(const LControlDescriptor& child, const ControlClassManifest& manifest,
                        std::set<std::string>& takenMemberParts) {
    ControlClassInfo info;
    GetControlClassInfo(child.GetClassName(), manifest, info);
    ChildNames names;
    names.childClass = ToStd(info.cppClass);
    names.name = ToStd(child.GetName().ToUTF8());
    // Worked through for the child "ok-button": MakeCppIdentifier gives "ok_button", and
    // upper-casing below gives "Ok_button", so the member becomes mOk_buttonRCPtr. An unnamed
    // child gives "_", and a second unnamed child gives "_2".
    std::string memberPart = WithSingleUnderscores(ToStd(MakeCppIdentifier(NString(std::string_view(names.name)))));
    // memberPart is never empty, since MakeCppIdentifier turns empty text into "_".
    if (memberPart[0] >= 'a' && memberPart[0] <= 'z') {
        memberPart[0] = static_cast<char>(memberPart[0] - 'a' + 'A');
    }
    // Unnamed children, and names such as "okButton" and "OkButton", would give one member twice.
    names.memberPart = TakeUniqueName(memberPart, takenMemberParts);
    return names;
}

// The names of the sub-controls of the descriptor's skin, in list order; header and source take the same.
std::vector<ChildNames> ChildrenOf(const LControlDescriptor& descriptor, const ControlClassManifest& manifest) {
    std::vector<ChildNames> found;
    const RCPtr<LSkinDescriptor>& skin = descriptor.GetSkin();
    if (!skin || !skin->GetSubControls()) {
        return found;
    }
    // The set starts empty on every call, which is what makes the header's call and the source's
    // call yield identical names. A set shared across calls would number the second call's names
    // differently.
    std::set<std::string> takenMemberParts;
    const LControlDescriptor::SubControlList& children = *skin->GetSubControls();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        // Empty slots of the sub-control list are skipped and take no member name.
        if (const RCPtr<LControlDescriptor>& child = children[static_cast<uint32_t>(i)]) {
            found.push_back(NamesOfChild(*child, manifest, takenMemberParts));
        }
    }
    return found;
}

std::string LoadTemplate(const char16_t* name) {
    const WString folder = GetSkeletonTemplatesFolder();
    // Without a skin-source folder the template is empty, and the generator that asked for it then
    // returns empty text, so no file is written.
    return folder.IsEmpty() ? std::string() : ReadTextUpToZero(JoinPath(folder, WString(name)));
}

std::string AppControlsHeaderStart() {
    // The 77 '=' after "// " make a rule of 80 characters. The include guard opened here is closed
    // by BuildAppControlsHeaderText.
    const std::string rule = "// " + std::string(77, '=') + "\n";
    return rule + "// $HeadURL:  $\n// \n// Last Check-in: $LastChangedDate:  $  $LastChangedBy:  $  $Change:  $\n//\n" +
           "// DESCRIPTION:\n// \n// ---\n// See source control log for revision comments.\n// \n" + rule + "\n" +
           "#if _MSC_VER\n#pragma once\n#endif\n\n#ifndef __APPCONTROLS_H__\n#define __APPCONTROLS_H__\n\n";
}

// True when the class's header is written.
bool WriteSkeletons(const ControlClassInfo& entry, const LControlDescriptor& descriptor,
                    const ControlClassManifest& manifest, const StringArray& frameworkClassNames,
                    const WString& folder) {
    // The source comes first, and an empty source (no source template) writes neither file. The
    // source's write result is not checked; the result is true only when the header was generated
    // and written.
    const std::string source = GenerateSkeletonSource(entry, descriptor, manifest);
    if (source.empty()) {
        return false;
    }
    const std::string stem = WithoutFirst(entry.cppClass);
    ReplaceGeneratedFile(folder, WString((stem + ".cpp").c_str()), source);
    const std::string header = GenerateSkeletonHeader(entry, descriptor, manifest, frameworkClassNames);
    return !header.empty() && SUCCEEDED(ReplaceGeneratedFile(folder, WString((stem + ".h").c_str()), header));
}

}  // namespace

bool IsEligibleForSkeleton(const ControlClassInfo& entry) {
    // The class names become file names: only plain identifiers, so no name can point outside the folder.
    const bool plainClass = entry.cppClass.GetLength() > 1 && MakeCppIdentifier(entry.cppClass) == entry.cppClass;
    // A length above 1 keeps the file stem from WithoutFirst non-empty. Matching MakeCppIdentifier
    // admits only ASCII letters, digits and "_", with no leading digit: LMainPanel passes, while L
    // and LMy.Panel fail.
    return plainClass && entry.cppClass.StartsWith(NString("L")) && entry.cppBaseClass.StartsWith(NString("L"));
}

std::string LoadHeaderTemplate() { return LoadTemplate(kHeaderTemplate); }

std::string LoadSourceTemplate() { return LoadTemplate(kSourceTemplate); }

void CollectDescriptorsOfClass(const RCPtr<LControlDescriptor>& descriptor, const WString& className,
                               RCPtrArray<LControlDescriptor>& found) {
    if (!descriptor) {
        return;
    }
    // A match is added and not searched further, so a control of the same class nested inside it
    // is not found. The search is depth-first, in list order.
    if (descriptor->GetClassName() == className) {
        found.Add(descriptor);
        return;
    }
    const RCPtr<LSkinDescriptor>& skin = descriptor->GetSkin();
    if (!skin || !skin->GetSubControls()) {
        return;
    }
    const LControlDescriptor::SubControlList& children = *skin->GetSubControls();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        CollectDescriptorsOfClass(children[static_cast<uint32_t>(i)], className, found);
    }
}

std::string GenerateSkeletonHeader(const ControlClassInfo& entry, const LControlDescriptor& descriptor,
                                   const ControlClassManifest& manifest, const StringArray& frameworkClassNames) {
    std::string text = LoadHeaderTemplate();
    if (text.empty()) {
        return text;
    }
    // Only the application's own classes have a skeleton header to include; a base of the framework's
    // (LControl too, which no skin registers) comes from the framework's headers.
    if (IsListed(frameworkClassNames, entry.cppBaseClass) || !IsApplicationClass(manifest, entry.cppBaseClass)) {
        // This removal must come before $BaseNameNoL$ is replaced below, since that replacement
        // would change the line so that it no longer matches.
        ReplaceAll(text, kBaseIncludeLine, "");
    }
    // For cppClass LMainPanel, these give MAINPANEL, MainPanel and LMainPanel.
    ReplaceAll(text, "$CLASSNAMENOLTOUPPER$", ToUpperAscii(WithoutFirst(entry.cppClass)));
    ReplaceAll(text, "$ClassNameNoL$", WithoutFirst(entry.cppClass));
    ReplaceAll(text, "$ClassName$", ToStd(entry.cppClass));
    ReplaceAll(text, "$BaseNameNoL$", WithoutFirst(entry.cppBaseClass));
    ReplaceAll(text, "$BaseName$", ToStd(entry.cppBaseClass));
    std::string declarations;
    std::string handlerDeclarations;
    for (const ChildNames& child : ChildrenOf(descriptor, manifest)) {
        // RCPtr<class X> declares X in passing, so the header needs no header of the child class.
        // For child class LButton and part Ok_button, this gives mOk_buttonRCPtr and
        // OnOk_buttonNotification.
        declarations += "\tRCPtr<class " + child.childClass + ">\t\t\t\tm" + child.memberPart + "RCPtr;\n";
        handlerDeclarations += "\tint On" + child.memberPart + "Notification(" + kHandlerParameters + ");\n";
    }
    ReplaceAll(text, "$ChildrenDeclarations$", declarations);
    ReplaceAll(text, "$ChildrenNotificationDeclarations$", handlerDeclarations);
    return text;
}

std::string GenerateSkeletonSource(const ControlClassInfo& entry, const LControlDescriptor& descriptor,
                                   const ControlClassManifest& manifest) {
    std::string text = LoadSourceTemplate();
    if (text.empty()) {
        return text;
    }
    const std::string className = ToStd(entry.cppClass);
    ReplaceAll(text, "$ClassNameNoL$", WithoutFirst(entry.cppClass));
    ReplaceAll(text, "$ClassName$", className);
    std::string lookups;
    std::string registrations;
    std::string handlers;
    for (const ChildNames& child : ChildrenOf(descriptor, manifest)) {
        // In the lookup below, the control name goes into a u"..." literal, so any quote,
        // backslash or control character in it is escaped.
        const std::string member = "m" + child.memberPart + "RCPtr";
        const std::string handler = "On" + child.memberPart + "Notification";
        // BindChild throws "Child Control Not Found" for a missing child or one of another class.
        lookups += "\t\t" + member + " = BindChild<" + child.childClass + ">(*this, u\"" + EscapeCString(child.name) +
                   "\");\n";
        // Each child member is registered for NID_VALUE_CHANGE with its own handler.
        registrations += "\t\tORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&" + className + "::" +
                         handler + ", " + member + ", NID_VALUE_CHANGE));\n";
        // A handler that returns 0 declines: the base class's Receive sees the notification too.
        handlers += "int " + className + "::" + handler + "(" + kHandlerParameters + ")\n{\n\treturn 0;\n}\n\n\n";
    }
    ReplaceAll(text, "$ChildrenDefinitions$", lookups);
    // The placeholder's name is spelled so in every template.
    ReplaceAll(text, "$ChildrenNotifiations$", registrations);
    ReplaceAll(text, "$ChildrenNotificationMethods$", handlers);
    return text;
}

std::string BuildAppControlsHeaderText(const ControlClassManifest& manifest, const StringArray& frameworkClassNames,
                                      const StringArray& madeHeaders) {
    std::string text = AppControlsHeaderStart();
    StringArray included;
    // Headers are included in manifest order. A C++ class named by several entries is included
    // once, and only classes whose header this run wrote are included.
    for (int32_t i = 0; i < manifest.GetCount(); ++i) {
        const ControlClassInfo& entry = manifest[static_cast<uint32_t>(i)];
        const WString cppClass(entry.cppClass);
        if (!IsEligibleForSkeleton(entry) || included.Find(cppClass, true) >= 0 ||
            IsListed(frameworkClassNames, entry.cppClass) || madeHeaders.Find(cppClass, true) < 0) {
            continue;
        }
        included.Add(cppClass);
        text += "#include \"" + WithoutFirst(entry.cppClass) + ".h\"\n";
    }
    text += "\n#endif // __APPCONTROLS_H__\n";
    return text;
}

ORVORESULT GenerateSkeletonSources(const LApplicationDescriptor& application, const StringArray& frameworkClassNames) {
    ControlClassManifest manifest;
    // The result is not checked. ReadControlClassManifest empties the manifest first, so an
    // unreadable manifest makes no skeletons and an include header with no includes.
    ReadControlClassManifest(manifest);
    const WString folder = GetSkeletonSourcesFolder();
    // Returns E_FAIL before anything is written when there is no skin-source folder or the
    // skeleton folder cannot be made.
    if (FAILED(CreateExportFolder(folder))) {
        return E_FAIL;
    }
    const LApplicationDescriptor::SkinList& skins = application.GetAppSkins();
    StringArray madeHeaders;
    for (int32_t i = 0; i < manifest.GetCount(); ++i) {
        const ControlClassInfo& entry = manifest[static_cast<uint32_t>(i)];
        if (!IsEligibleForSkeleton(entry) || IsListed(frameworkClassNames, entry.cppClass)) {
            continue;
        }
        RCPtrArray<LControlDescriptor> found;
        for (int32_t s = 0; s < skins.GetCount(); ++s) {
            const RCPtr<LAppSkin>& skin = skins[static_cast<uint32_t>(s)];
            if (!skin) {
                continue;
            }
            const LAppSkin::ControlList& controls = skin->GetTopLevelControls();
            for (int32_t c = 0; c < controls.GetCount(); ++c) {
                // entry.name is the skin class name; every top-level control of every non-null
                // skin is searched.
                CollectDescriptorsOfClass(controls[static_cast<uint32_t>(c)], WString(entry.name), found);
            }
        }
        // A class that no control uses gets no files, and only the first descriptor found supplies
        // the children.
        if (found.GetCount() > 0 && WriteSkeletons(entry, *found[0], manifest, frameworkClassNames, folder)) {
            madeHeaders.Add(WString(entry.cppClass));
        }
    }
    // The result is that of WriteGeneratedFile, so it is S_FALSE when the include header is
    // unchanged. The generated-code folder is not created here; when it does not exist, the result
    // is E_FAIL even though the skeletons were written.
    return WriteGeneratedFile(GetCodeExportGeneratedCodeFolder(), WString(kAppControlsHeader),
                              BuildAppControlsHeaderText(manifest, frameworkClassNames, madeHeaders));
}

}  // namespace Orvo::SkinUtils
