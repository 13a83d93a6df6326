// Built into every program of a sanitizer build (CMakeLists.txt). The
// leak checker of clang 14 crashes at exit scanning the dynamic TLS blocks
// that glibc 2.36 reports for libraries with general-dynamic TLS (GLib's,
// librsvg's, Mesa's), so it does not follow __tls_get_addr; leaks are still
// found. ASAN_OPTIONS set by hand take precedence.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
