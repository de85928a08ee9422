// The one-player game's draws from the program's generator, recorded as they happen or taken
// back from a recording, so that a replay deals and draws exactly what the game did. The
// generator stays unseeded and is called exactly as without a record.
#pragma once

#include <vector>

#include "board/draws.h"
#include "game/play.h"

// Empties `record` and sets it recording (replaying `draws`): the next draws go into it (come
// from it, in order).
void startRecordingDraws(DrawRecord& record);
void startReplayingDraws(DrawRecord& record, const std::vector<RecordedDraw>& draws);

// Puts every unseeded draw of the one-player game (the deal's shapes, the wind's pushes and the
// ice's skids of `board`, and the weather of `play`) through `record`. Call it after startPlay
// (which starts the weather's draws afresh) and before the deal; the record must outlive the
// game, and the board keeps it from deal to deal until it is let go.
void attachDrawRecord(DrawRecord& record, Board& board, Play& play);
// The board and the play draw from the generator alone again.
void releaseDrawRecord(Board& board, Play& play);
