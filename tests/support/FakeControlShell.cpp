#include "support/FakeControlShell.h"

namespace Orvo::Testing {

FakeControlShell::FakeControlShell() : m_previous(SetControlShell(this)) {}

FakeControlShell::~FakeControlShell() { SetControlShell(m_previous); }

}  // namespace Orvo::Testing
