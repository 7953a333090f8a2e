// The host of both programs in a web browser, built with Emscripten. This header names no
// browser type, so the programs' own code never depends on the browser.
#pragma once

// Creates the web host for a program and installs it with UseHost. The screen is the page's
// canvas "screen", scaled by the page to the largest whole factor that fits it.
void UseWebHost();

// A number from the page's address (?NAME=VALUE), or fallback when it has none.
long PageParameter(const char* name, long fallback);
