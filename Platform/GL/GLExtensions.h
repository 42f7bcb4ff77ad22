#pragma once
// Whether an OpenGL implementation offers an extension, by its blank-separated extension list.
namespace Platform::GL {

// Whether the list names the extension as a whole word: a name that is only the start or the end of a
// listed name is not found. An empty name, or one with a blank, is never found.
bool ExtensionListHas(const char* list, const char* name);

// The same over the current context's extension list; false without a current context.
bool HasGLExtension(const char* name);

}  // namespace Platform::GL
