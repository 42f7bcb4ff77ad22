// These tests draw with OSMesa and index the installed fonts through fontconfig; both keep allocations of
// their own for the process's life (see the text tests), which the leak checker is told to leave alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\nleak:libfontconfig.so\n"; }
