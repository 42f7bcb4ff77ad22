#pragma once
// The two splitters: LSplitterH, a horizontal bar moved up and down, and LSplitterV, a vertical bar moved
// left and right.
#include "Controls/SplitterBase.h"

namespace Orvo {

class LSplitterH : public LSplitterBase {
public:
    LSplitterH(const RCPtr<LControl>& parent, const WString& name) : LSplitterBase(parent, name, 0) {}
};

class LSplitterV : public LSplitterBase {
public:
    LSplitterV(const RCPtr<LControl>& parent, const WString& name) : LSplitterBase(parent, name, 1) {}
};

}  // namespace Orvo
