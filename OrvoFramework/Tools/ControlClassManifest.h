#pragma once
// The control-class manifest "Application.classes": which C++ class (and base class) implements each of the
// application's own skin control classes, kept in the skin-source folder and edited by hand where the guess
// is wrong; and the registration source "ControlClassRegistrations.h" that registers every class of the
// manifest with the control factory.
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo::SkinUtils {

struct ControlClassInfo {
    NString name;          // the skin class name, "MyApp.MainPanel"
    NString cppClass;      // the C++ class that implements it
    NString cppBaseClass;  // the C++ class cppClass derives from
};

using ControlClassManifest = Array<ControlClassInfo>;

// Empties manifest and fills it from the manifest file in file order: 0, or E_FAIL (manifest empty) when
// the file cannot be read. A file that is not valid JSON, or an entry that lacks one of "Name", "C++ Class"
// and "C++ Base Class" or holds a non-string there, raises the JSON library's exception.
ORVORESULT ReadControlClassManifest(ControlClassManifest& manifest);

// Rewrites the manifest from the class names the registered control descriptors use ("Framework." classes
// left out): listed classes keep their values and come first in manifest order, new ones follow with
// guessed values, unused ones are dropped. 0, 1 when the file already held that text (left untouched), or
// E_FAIL without a skin-source folder or when the folder cannot be made. Manifest errors as above.
ORVORESULT ExportControlClassManifest();

// Writes "ControlClassRegistrations.h" from the manifest. 1 when the file already held that text (left
// untouched), 0 after writing, E_FAIL without a skin-source folder or when the folder cannot be made.
ORVORESULT ExportControlClassRegistrations();

// The manifest's entry for className, else a guess: "L" and the class name made an identifier, and a base
// class by the name ("Dialog", "Panel", "View", "TabControl", else "LControl").
void GetControlClassInfo(const WString& className, const ControlClassManifest& manifest, ControlClassInfo& info);

// Moves the names the manifest lists to the front, in manifest order; the others keep their order.
void OrderClassNamesByManifest(const ControlClassManifest& manifest, StringArray& classNames);

// The texts of the two files, as the export writes them.
std::string BuildControlClassManifestText(const ControlClassManifest& classes);
std::string BuildControlClassRegistrationsText(const ControlClassManifest& manifest);

}  // namespace Orvo::SkinUtils
