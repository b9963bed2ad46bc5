#pragma once
// Leak checking paused while fonts load: fontconfig keeps what it loads (dialog fonts, the
// application font that the library's start-up adds) to the end of the process.

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace commandtest {

// Paused for the object's lifetime.
class LeakCheckPause {
public:
    LeakCheckPause() {
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();
#endif
    }
    ~LeakCheckPause() {
#ifdef __SANITIZE_ADDRESS__
        __lsan_enable();
#endif
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace commandtest
