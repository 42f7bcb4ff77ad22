// The font cache's tests make fonts through fontconfig and shape text with Pango. Fontconfig keeps what it
// allocates while it parses its configuration files, and Pango's font map keeps the fonts it has loaded, out
// of reach until the end of the run; both are theirs and bounded, so the leak checker does not report them.
// They are named by library: their stacks pass through code built without frame pointers, which the fast
// unwinding on every allocation does not follow (the full unwinding would cost the editor tests minutes).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\n"; }
