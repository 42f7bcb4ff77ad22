// The harness's application reads the system font through fontconfig at start-up. Fontconfig keeps what it
// allocates while it parses its configuration files, and Pango's font map keeps the fonts it has loaded, out
// of reach until the end of the run; both are theirs and bounded, so the leak checker passes them. Their
// stacks pass through libraries built without frame pointers, hence the full unwinding.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:XML_ParseBuffer\nleak:libpangoft2-1.0.so\n"; }
