#pragma once
// The command-line text the launcher reads its switches from, rebuilt from the argument vector a
// shell hands over. A shell has already removed the quotes the user typed around the value of
// "-msiargs", while the switch reader takes that value as the raw text between two delimiters, so
// the value is written with delimiters of its own: those the user put around it, or a mark it
// does not hold. A switch typed in one argument with its value in marks of its own counts as the
// words it holds, and so does one inside a word (`x-msiargs`), which the switch reader finds as
// well. A value the arguments do not show whole is refused rather than passed on cut.
#include "Launcher/Common/Platform/WinApp.h"

#include <string>
#include <vector>

CommandLineText MakeBramwickCommandLine(const std::vector<std::u16string>& arguments);
