#pragma once
// The demonstration program's main control: it reports every key that reaches it (it holds the focus
// unless the button took it) on standard output, one line each.
#include "ControlBase/Control.h"

namespace Orvo::ShellDemo {

class DemoWindow : public LControl {
public:
    DemoWindow(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
};

// Writes one line to standard output and flushes it, so that a test reading the pipe sees it at once.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Orvo::ShellDemo
