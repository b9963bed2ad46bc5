#pragma once
// Test support for the log: the shared listener component.

#include "kivtest/loglistener.h"
