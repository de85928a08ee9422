// Captures what the code under test prints on stdout, or on stderr.
#pragma once

#include <string>

// Redirects stdout into a temporary file until endCapture, which returns the text.
void beginCapture();
std::string endCapture();
// The same for stderr.
void beginStderrCapture();
std::string endStderrCapture();
