# Compiles the framework's sources a dozen to a compile (a unity build): each compile parses the framework's
# headers and instantiates its templates once for the dozen, which takes the whole framework well under half the
# processor time. scripts/test builds the programs this way with g++, where what it checks is that they compile
# and link with that compiler; the test build compiles every source on its own, so a source that leans on
# another's includes is still caught there.
#
# A source that keeps a file-local helper or constant under a name that another source uses for its own compiles
# alone (two such in one batch would clash). The sources not listed compile together in a single batch (batch
# size 0), so they do not clash however a new source shifts the batches. When the batched build reports
# "redefinition of" or an ambiguous call for something in an anonymous namespace, add the source here.
set_target_properties(Orvo PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
set(framework_sources_compiled_alone
    Application/DebugConsoleSwitches.cpp Application/OSWindow.cpp ControlBase/ControlDropTargets.cpp
    ControlBase/ControlHitTesting.cpp ControlBase/ControlMouseCapture.cpp ControlBase/Looks/LookDrawing.cpp
    ControlBase/Looks/VisualPart.cpp ControlBase/Skin/ControlDescriptorSkin.cpp
    ControlBase/Skin/FontResolution.cpp ControlBase/Skin/JsonSkinStorageBackend.cpp
    ControlBase/Skin/LookDescriptorBase.cpp ControlBase/Skin/LookTextComparison.cpp
    ControlBase/Skin/SkinJsonValues.cpp Controls/CheckedListBox.cpp Controls/ComboBoxDropDown.cpp
    Controls/ComboMenu.cpp Controls/EditableListBoxItem.cpp Controls/Knob.cpp Controls/ListBox.cpp
    Controls/ListBoxInput.cpp Controls/ListBoxItem.cpp Controls/ListBoxRows.cpp Controls/MainMenu.cpp
    Controls/MultiColumnListBox.cpp Controls/NumericUpDown.cpp Controls/PopupMenuSubmenus.cpp
    Controls/ProgressBar.cpp Controls/ScrollbarInput.cpp Controls/SkinEditor/AddEditCreateParamEntryDlg.cpp
    Controls/SkinEditor/AppEditDlg.cpp Controls/SkinEditor/AppSkinsPanel.cpp
    Controls/SkinEditor/ColorizerEditPanel.cpp Controls/SkinEditor/ControlEditDlgLooksPage.cpp
    Controls/SkinEditor/ControlEditDlgSaving.cpp Controls/SkinEditor/ControlEditStringPropertyPanel.cpp
    Controls/SkinEditor/LookEditPanel.cpp Controls/SkinEditor/NonClientListEditPanel.cpp
    Controls/SkinEditor/PartEditPanel.cpp Controls/SkinEditor/RenameSkinDlg.cpp
    Controls/SkinEditor/SizeOrPositionPanel.cpp Controls/SliderInput.cpp Controls/TextBox.cpp
    Controls/TextBoxCaret.cpp Controls/TextBoxInput.cpp Controls/TextBoxLooks.cpp Controls/ToolTip.cpp
    Renderer/Gdi/GDIFontCache.cpp Renderer/Gdi/GDIRenderer.cpp Renderer/RectRegion.cpp Renderer/Renderer.cpp
    System/FrameworkStringTable.cpp Tools/LocalizationSpreadsheet.cpp Tools/SkeletonSources.cpp
    Utilities/Graphics/Bitmap.cpp Utilities/Graphics/PointT.cpp Utilities/Storage/FilePaths.cpp
    Utilities/Storage/ResourceOrFile.cpp Utilities/Storage/StringT.cpp Utilities/Storage/VariantBase.cpp)
list(TRANSFORM framework_sources_compiled_alone PREPEND "${CMAKE_SOURCE_DIR}/OrvoFramework/")
# The OpenGL renderer's sources call OpenGL, which only the programs that draw with it link (Platform/GL): in a
# batch with sources that every program needs, they would ask every program for it.
file(GLOB framework_opengl_sources "${CMAKE_SOURCE_DIR}/OrvoFramework/Renderer/OpenGL/*.cpp")
list(APPEND framework_sources_compiled_alone ${framework_opengl_sources})
set_source_files_properties(${framework_sources_compiled_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
