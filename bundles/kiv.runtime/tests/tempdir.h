#pragma once
#include "kivtest/tempdir.h"
