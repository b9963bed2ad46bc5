#pragma once
// The maintenance log's program: the runtime and the GUI application started the way every
// program of the run tree starts them, the first account made on a first start, then the
// run-time desktop with the example's login and main modules until its window closes or the
// program is asked to quit (SIGTERM, SIGINT).

#include <string>

namespace maintlog {

// The example's modules, below the run tree's alias "prj" (the examples folder).
inline constexpr wchar_t kLoginModule[] = L":prj/maintenance/维护日志/登录.jm";
inline constexpr wchar_t kMainModule[] = L":prj/maintenance/维护日志/主界面.jm";
inline constexpr wchar_t kFirstStartModule[] = L":prj/maintenance/维护日志/首次启动.jm";

// The main window's title, as the login names the program.
inline constexpr wchar_t kWindowTitle[] = L"设备维护日志";

// The exit codes of a run.
enum ExitCode { kExitDone = 0, kExitNoAccount = 1, kExitNoDesktop = 2 };

// On a started runtime with its GUI application: Qt's own texts (the print dialog) in Chinese,
// the first-start dialog while no account is stored (no account, no desktop), the login
// server of this machine when none is set, then the desktop's run.
int runDesktop();

// The whole program: the runtime as "kivmaint", the GUI application, the quit signals, the
// desktop, the runtime's end.
int runProgram(int argc, char** argv);

}  // namespace maintlog
