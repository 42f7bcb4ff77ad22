#pragma once
// What a busy indicator asks of the application beyond its root windows and cursors: to show a status
// text, to show the bar's own text again, and to run an idle pass so that the text is on screen before a
// long operation starts. The application installs itself at start-up; tests install a double and put the
// previous one back.
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class IBusyIndicatorServices {
public:
    virtual ~IBusyIndicatorServices() = default;

    // Shows text in the main window's status bar, at once (immediate) or in the next idle pass; E_FAIL
    // without a main window or status bar.
    virtual ORVORESULT SetStatusText(const WString& text, bool immediate) = 0;
    // Shows the status bar's own text again, at once or in the next idle pass.
    virtual ORVORESULT RefreshStatusText(bool immediate) = 0;
    // Drains the notification centers' and the root windows' queues, as an idle pass does; true when
    // there was work.
    virtual bool ProcessQueues(bool idle) = 0;
};

// Null while no application is installed. Returns the one installed before.
IBusyIndicatorServices* GetBusyIndicatorServices();
IBusyIndicatorServices* SetBusyIndicatorServices(IBusyIndicatorServices* services);

}  // namespace Orvo
