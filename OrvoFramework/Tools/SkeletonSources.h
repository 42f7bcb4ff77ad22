#pragma once
// Starting points in C++ for the application's own control classes: a header and a source per class of the
// manifest, made from the developer's templates "HeaderTemplate.h" and "SourceTemplate.cpp" with one member,
// one lookup and one notification handler per child control; and the include list "AppControls_pch.h".
#include <string>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "Tools/ControlClassManifest.h"

namespace Orvo::SkinUtils {

// Writes "SkeletonSources/<name>.h" and ".cpp" for every eligible manifest class that some control of the
// application's skins uses (framework classes left out), replacing earlier skeletons, then the include
// list. The result of writing the include list (1 unchanged, 0 written, E_FAIL when the generated-code
// folder is missing), or E_FAIL when the skeleton folder cannot be made.
ORVORESULT GenerateSkeletonSources(const LApplicationDescriptor& application, const StringArray& frameworkClassNames);

// The header and source texts of entry for the control descriptor that supplies the children; empty when
// the template is missing or empty.
std::string GenerateSkeletonHeader(const ControlClassInfo& entry, const LControlDescriptor& descriptor,
                                   const ControlClassManifest& manifest, const StringArray& frameworkClassNames);
std::string GenerateSkeletonSource(const ControlClassInfo& entry, const LControlDescriptor& descriptor,
                                   const ControlClassManifest& manifest);

// The include list's text: one include per eligible, non-framework C++ class of the manifest whose skeleton
// header this export made (madeHeaders), each once, so that it includes only headers that exist.
std::string BuildAppControlsHeaderText(const ControlClassManifest& manifest, const StringArray& frameworkClassNames,
                                      const StringArray& madeHeaders);

// The templates' texts up to their first zero byte; empty when the file cannot be read.
std::string LoadHeaderTemplate();
std::string LoadSourceTemplate();

// Appends descriptor when it is of className, else the descriptors of that class below it (a match's own
// children are not searched).
void CollectDescriptorsOfClass(const RCPtr<LControlDescriptor>& descriptor, const WString& className,
                               RCPtrArray<LControlDescriptor>& found);

// Whether skeletons and an include line can be made for entry: "L..." classes without template arguments
// or qualification, derived from an "L..." class.
bool IsEligibleForSkeleton(const ControlClassInfo& entry);

}  // namespace Orvo::SkinUtils
