// These tests draw with OSMesa and index the installed fonts through fontconfig. OSMesa keeps the buffers it
// makes for a surface in a list no call empties, and fontconfig keeps what it allocates while it parses its
// configuration files; both are theirs and bounded, so the leak checker does not report them. (Full
// unwinding, which would show the parser's frames, deadlocks in OSMesa's code generator: the suppression
// names the library.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\nleak:libfontconfig.so\n"; }
