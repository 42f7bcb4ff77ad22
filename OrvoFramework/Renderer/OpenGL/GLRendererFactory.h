#pragma once
// Where LRenderer::Create finds the OpenGL renderer. Its code calls OpenGL, which only programs that link an
// OpenGL library can carry; such a program installs the maker at start-up (LGLRenderer::Make), and the
// others build without OpenGL and get no OpenGL renderer.
#include "ObjectBase/RefCountedObject.h"
#include "Renderer/RenderContextInfo.h"

namespace Orvo {

class LRenderer;

using GLRendererMaker = RCPtr<LRenderer> (*)(WindowHandle window);

// Null until a program installs one. SetGLRendererMaker returns the previous maker.
GLRendererMaker GetGLRendererMaker();
GLRendererMaker SetGLRendererMaker(GLRendererMaker maker);

}  // namespace Orvo
