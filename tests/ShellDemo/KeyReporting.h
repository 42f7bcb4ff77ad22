#pragma once
// The demonstration program's controls report every key that reaches them as the focus control on
// standard output, one line each: "key down <virtual key>", "key up <virtual key>", "char <code>".
#include "ControlBase/Control.h"
#include "Notification/KeyParam.h"

namespace Orvo::ShellDemo {

// Writes one line to standard output and flushes it, so that a test reading the pipe sees it at once.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportKey(const ConstRCPtr<LKeyParam>& key);

template <class Base>
class KeyReporting : public Base {
public:
    KeyReporting(const RCPtr<LControl>& parent, const WString& name) : Base(parent, name) {}
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override {
        ReportKey(key);
        return Base::ProcessKey(key);
    }
};

}  // namespace Orvo::ShellDemo
