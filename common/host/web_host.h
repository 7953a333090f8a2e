// The host of both programs in a web browser, built with Emscripten. This header names no
// browser type, so the programs' own code never depends on the browser.
#pragma once

#include "common/host/host.h"

// The page's web host, for a program's set-up to install with UseHost. The screen is the
// page's canvas "screen", scaled by the page to the largest whole factor that fits it.
Host& PageWebHost();

// A number from the page's address (?NAME=VALUE), or fallback when it has none.
long PageParameter(const char* name, long fallback);
