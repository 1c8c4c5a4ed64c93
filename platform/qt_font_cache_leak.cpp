// Fontconfig keeps its caches until the process ends and Qt never frees them,
// so the leak check of a sanitized build would fail every Qt program here.
// The scanner library likewise keeps a little of what sane_init allocates
// after sane_exit (its own, allocated below our SaneLibrary::Init; the
// library is unloaded by then, so only that frame names it).
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:canvora::platform::SaneLibrary::Init\n";
}
#endif
