#pragma once
// The fixed folder and file names and limits of the skin storage layout, shared by the JSON and XML
// readers, the storage backend, the control factory and the skin editor's utilities. Sub-folders are
// joined with the path separator.
namespace Orvo::SkinStorageNames {

inline constexpr char16_t kApplicationDescriptorFile[] = u"Application.dsc";
inline constexpr char16_t kDescriptorExtension[] = u".dsc";
inline constexpr char16_t kAppSkinExtension[] = u".appskin";
inline constexpr char16_t kControlSkinExtension[] = u".skn";
inline constexpr char16_t kLookExtension[] = u".lkd";
inline constexpr char16_t kNonClientListExtension[] = u".ncl";
inline constexpr char16_t kPartExtension[] = u".vpt";
inline constexpr char16_t kImageExtension[] = u".png";
inline constexpr char16_t kAppSkinsFolder[] = u"AppSkins";
inline constexpr char16_t kImagesFolder[] = u"Images";
inline constexpr char16_t kSharedComponentsFolder[] = u"SharedComponents";
inline constexpr char16_t kSharedImagesFolder[] = u"SharedComponents/Images";
inline constexpr char16_t kSharedLooksFolder[] = u"SharedComponents/Looks";
inline constexpr char16_t kSharedNonClientListsFolder[] = u"SharedComponents/NonClientLists";
inline constexpr char16_t kSharedSkinsFolder[] = u"SharedComponents/Skins";
inline constexpr char16_t kSharedPartsFolder[] = u"SharedComponents/Parts";
inline constexpr char16_t kGeneratedCodeFolder[] = u"GeneratedCode";
inline constexpr char16_t kSkeletonSourcesFolder[] = u"SkeletonSources";
inline constexpr char16_t kControlClassManifest[] = u"Application.classes";
inline constexpr char16_t kControlRegistrationSource[] = u"ControlClassRegistrations.h";
inline constexpr char16_t kSkinningSkinName[] = u"Framework.Skinning";
inline constexpr char16_t kSkinSuffixSeparator[] = u"--";
inline constexpr int kSkinSuffixSeparatorLength = 2;
inline constexpr char16_t kSuffixJoiner[] = u"_";
inline constexpr int kSuffixJoinerLength = 1;
// The storage root that stands for the program's own resources.
inline constexpr char16_t kResourceRoot[] = u"::";
inline constexpr char16_t kJsonResourceType[] = u"ORVOJSON";
// How many levels of sub-controls a skin may nest, in either form. Real skins nest a few levels; a document
// nesting thousands would exhaust the stack while it is read, or when its controls are later created or
// released.
inline constexpr int kMaxControlDepth = 256;

}  // namespace Orvo::SkinStorageNames
