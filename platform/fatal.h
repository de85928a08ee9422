// The one way the program stops on a step that cannot go on.
#pragma once

// Prints "Assertion failed: <check>, file <module>, line <line>" and ends the process with a
// failure status. The module is a logical name: "main", "hiscore", "obj_filter" or "DIB".
[[noreturn]] void fatalStop(const char* check, const char* module, int line);

// Every check of the program goes through this macro, so the stop line names the check's text.
#define STOP_UNLESS(cond, module)                    \
  do {                                               \
    if (!(cond)) fatalStop(#cond, module, __LINE__); \
  } while (0)
