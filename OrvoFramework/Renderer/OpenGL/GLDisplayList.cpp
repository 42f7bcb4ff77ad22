/*
 * Manages a block of consecutive OpenGL display lists whose names are generated on the first
 * BeginCompile, so making the object costs no OpenGL call. m_base stays kNoBase until generation
 * succeeds, and HasRange also asks glIsList whether the first list still exists. A list is
 * recorded between BeginCompile and EndCompile, and Call then replays any run of them. The
 * destructor deletes the whole range when it is still there.
 */
#include "Renderer/OpenGL/GLDisplayList.h"

#include "Renderer/OpenGL/GLErrors.h"

namespace Orvo {

RCPtr<LGLDisplayList> LGLDisplayList::Create(int32_t count) {
    if (count < 1) {
        return RCPtr<LGLDisplayList>();
    }
    return RCPtr<LGLDisplayList>(new LGLDisplayList(count));
}

LGLDisplayList::~LGLDisplayList() {
    if (HasRange()) {
        glDeleteLists(m_base, m_count);
    }
    m_base = kNoBase;
}

ORVORESULT LGLDisplayList::BeginCompile(int32_t index) {
    // An index past the range would compile over lists that belong to other objects.
    if (index < 0 || index >= m_count) {
        return E_INVALIDARG;
    }
    if (m_base == kNoBase) {
        const GLuint base = glGenLists(m_count);
        DrainGLErrors();
        if (base == 0) {
            return E_FAIL;
        }
        m_base = base;
    }
    if (!HasRange()) {
        return E_FAIL;
    }
    glNewList(m_base + static_cast<GLuint>(index), GL_COMPILE);
    DrainGLErrors();
    return S_OK;
}

ORVORESULT LGLDisplayList::EndCompile() {
    if (!HasRange()) {
        return E_FAIL;
    }
    glEndList();
    DrainGLErrors();
    return S_OK;
}

ORVORESULT LGLDisplayList::Call(int32_t first, int32_t count) {
    if (m_base == kNoBase) {
        return E_FAIL;
    }
    // Widened to 64 bits so that first + count cannot overflow. For example, first 2 and count 3
    // pass only when the range holds at least 5 lists.
    if (first < 0 || count < 0 || int64_t{first} + count > m_count) {
        return E_INVALIDARG;
    }
    for (int32_t i = 0; i < count; ++i) {
        const GLuint list = m_base + static_cast<GLuint>(first + i);
        // A list in range that was never compiled, or is gone, stops the loop with E_FAIL. The
        // lists before it have already been executed.
        if (!glIsList(list)) {
            return E_FAIL;
        }
        glCallList(list);
        DrainGLErrors();
    }
    return S_OK;
}

}  // namespace Orvo
