#pragma once
// Leak checking paused while fonts load: fontconfig keeps what it loads (dialog fonts, the
// application font that every start-up of the library adds) to the end of the process.

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace commandtest {

// Paused from construction until resume() or destruction. As the first base of a fixture it
// covers the library start-up done by the fixture's other bases.
class LeakCheckPause {
public:
    LeakCheckPause() {
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();
#endif
    }
    ~LeakCheckPause() {
        resume();
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;

    void resume() {
        if (!paused_) return;
        paused_ = false;
#ifdef __SANITIZE_ADDRESS__
        __lsan_enable();
#endif
    }

private:
    bool paused_ = true;
};

}  // namespace commandtest
