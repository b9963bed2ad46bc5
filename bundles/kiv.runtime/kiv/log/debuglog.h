#pragma once
// Free text lines into the runtime's log file (kiv::LogFile), beside the log component's
// records: kiv_debuglog_write, declared with the C interface.

#include "kiv/capi/kiv_c.h"
