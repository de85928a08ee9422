// Where the board's console lines go. Play hands the console; a planner trying moves on a copy
// hands nothing, and the moves stay silent.
#pragma once

typedef void (*MessageSink)(const char* text);

// Writes the text to stdout as it is, no line break added.
void consoleSink(const char* text);

// Hands the text to the sink; a null sink drops it.
inline void say(MessageSink sink, const char* text) {
  if (sink != nullptr) sink(text);
}
