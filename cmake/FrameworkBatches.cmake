# Compiles the framework's sources a dozen to a compile (a unity build): each compile parses the framework's
# headers and instantiates its templates once for the dozen, which takes the whole framework well under half the
# processor time. scripts/test builds the programs this way with g++, where what it checks is that they compile
# and link with that compiler; the test build compiles every source on its own, so a source that leans on
# another's includes is still caught there.
#
# A source that keeps a file-local helper or constant under a name that another source uses for its own compiles
# alone (two such in one batch would clash). When the batched build reports "redefinition of" or an ambiguous
# call for something in an anonymous namespace, add the source here.
set_target_properties(Orvo PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
set(framework_sources_compiled_alone
    Application/DebugConsoleSwitches.cpp Application/OSWindow.cpp
    ControlBase/ControlDropTargets.cpp ControlBase/ControlHitTesting.cpp ControlBase/ControlMouseCapture.cpp
    ControlBase/Looks/VisualPart.cpp ControlBase/Skin/ControlDescriptorSkin.cpp
    ControlBase/Skin/LookTextComparison.cpp ControlBase/Skin/SkinJsonValues.cpp
    Controls/ComboBoxDropDown.cpp Controls/ComboMenu.cpp Controls/ListBox.cpp Controls/ListBoxInput.cpp
    Controls/ListBoxRows.cpp Controls/MainMenu.cpp Controls/ProgressBar.cpp Controls/TextBox.cpp
    Controls/TextBoxInput.cpp
    Controls/SkinEditor/AppEditDlg.cpp Controls/SkinEditor/AppSkinsPanel.cpp
    Controls/SkinEditor/ControlEditDlgLooksPage.cpp Controls/SkinEditor/LookEditPanel.cpp
    Controls/SkinEditor/NonClientListEditPanel.cpp Controls/SkinEditor/PartEditPanel.cpp
    Controls/SkinEditor/RenameSkinDlg.cpp Controls/SkinEditor/SizeOrPositionPanel.cpp
    Renderer/Renderer.cpp Renderer/Gdi/GDIFontCache.cpp Renderer/Gdi/GDIRenderer.cpp
    Renderer/OpenGL/GLRenderer.cpp Renderer/OpenGL/GLRendererImages.cpp Renderer/OpenGL/GLRendererPaths.cpp
    Renderer/OpenGL/GLRenderingContext.cpp
    Tools/LocalizationSpreadsheet.cpp Tools/SkeletonSources.cpp
    Utilities/Storage/FilePaths.cpp Utilities/Storage/StringT.cpp)
list(TRANSFORM framework_sources_compiled_alone PREPEND "${CMAKE_SOURCE_DIR}/OrvoFramework/")
set_source_files_properties(${framework_sources_compiled_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
