// The demonstration program reads its fonts through fontconfig, draws text with Pango and talks to the
// desktop's bus through SDL. Those libraries keep what they allocate (configuration, loaded fonts, the bus
// connection) out of reach until the process ends; that is theirs and bounded, so the leak checker passes it.
// The same holds for Mesa's software driver, which the OpenGL runs keep loaded to the end: in the clang build
// its screen and drawing buffers are reported at exit, as blocks it allocated itself.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\nleak:libdbus-1.so\nleak:swrast_dri.so\n";
}
