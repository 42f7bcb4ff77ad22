#pragma once
// The file extensions the converter accepts from a drop: lower-case, each with its full stop, in the
// order they are tried. A dropped path is accepted when its lower-cased text contains any of them.
#include "Utilities/Storage/StringArrayT.h"

// Filled before main runs and never changed afterwards.
extern const Orvo::StringArray SupportedExtensions;
