#pragma once
// "NID_TAB_BECOMING_UNSELECTED": a handler may change newTab, and the tab control selects that tab instead.
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LTabBecomingUnselectedParams : public LRefCountedObject {
public:
    LTabBecomingUnselectedParams(int currentTab, int newTab) : currentTab(currentTab), newTab(newTab) {}

    int currentTab = 0;
    int newTab = 0;
};

}  // namespace Orvo
