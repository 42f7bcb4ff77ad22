/*
 * Answers extension queries by a whole-word search of the blank-separated list that GL_EXTENSIONS
 * returns.
 */
#include "Platform/GL/GLExtensions.h"

#include <GL/gl.h>

#include <cstring>

namespace Platform::GL {

bool ExtensionListHas(const char* list, const char* name) {
    if (list == nullptr || name == nullptr || *name == 0 || std::strchr(name, ' ') != nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    // Each occurrence of the name must have a blank or the list's edge on both sides: "GL_ARB_foo"
    // found inside "GL_ARB_foo_bar" fails the end test, and the search resumes past it.
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == 0;
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

bool HasGLExtension(const char* name) {
    return ExtensionListHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

}  // namespace Platform::GL
