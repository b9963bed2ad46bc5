#pragma once
// Free text lines into the runtime's log file (kiv::LogFile), beside the log component's
// records.

extern "C" {

// Writes one printf-style line followed by CR LF into the open log file; nothing when no file
// is open. Pass outside texts as "%s" arguments, never as the format.
void kiv_debuglog_write(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
