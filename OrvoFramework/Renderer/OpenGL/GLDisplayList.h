#pragma once
// LGLDisplayList: a range of OpenGL display lists, generated when the first one is compiled. The OpenGL
// renderer compiles each path it draws repeatedly into one, so that drawing it again is a single call. The
// lists are deleted with the object.
#include <GL/gl.h>

#include <cstdint>

#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LGLDisplayList : public virtual LRefCountedObject {
public:
    static constexpr GLuint kNoBase = 0xFFFFFFFFu;

    // A range of count lists, none generated yet; null for a count below 1.
    static RCPtr<LGLDisplayList> Create(int32_t count);
    ~LGLDisplayList() override;

    // Starts compiling the list at the index, generating the range first. 0; E_FAIL when the range cannot be
    // generated or is gone; E_INVALIDARG for an index outside the range.
    ORVORESULT BeginCompile(int32_t index);
    // 0; E_FAIL when there is no range.
    ORVORESULT EndCompile();
    // Executes count lists from first. 0; E_FAIL without a range or at the first list that is gone;
    // E_INVALIDARG when the lists asked for reach outside the range.
    ORVORESULT Call(int32_t first, int32_t count);

    GLuint GetBase() const { return m_base; }
    int32_t GetCount() const { return m_count; }

private:
    explicit LGLDisplayList(int32_t count) : m_count(count) {}
    bool HasRange() const { return m_base != kNoBase && glIsList(m_base); }

    GLuint m_base = kNoBase;
    int32_t m_count;
};

}  // namespace Orvo
