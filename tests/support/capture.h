// Captures what the code under test prints on stdout.
#pragma once

#include <string>

// Redirects stdout into a temporary file until endCapture, which returns the text.
void beginCapture();
std::string endCapture();
