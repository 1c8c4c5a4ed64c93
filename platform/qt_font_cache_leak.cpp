// Fontconfig keeps its caches until the process ends and Qt never frees them,
// so the leak check of a sanitized build would fail every Qt program here.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
