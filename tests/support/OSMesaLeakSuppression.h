#pragma once
// OSMesa keeps the buffers it makes for a surface in a list of its own that no call empties, so the leak
// checker would report them at the end of every run that draws with it. Include from one source file of a
// test program that links OSMesa.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
