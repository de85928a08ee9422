// The pad's game actions against the keys': the same commands, slides following the camera,
// and held repeats where a held key repeats.
#include "input/pad_mapping.h"

#include <gtest/gtest.h>

#include "game/key_bindings.h"

namespace {

TEST(PadMapping, GameActionsGiveTheCommandsOfTheirKeys) {
  const KeyBindings keys = defaultKeyBindings();
  for (int a = 0; a < PAD_ACTIONS; ++a) {
    const PadActionRow& row = PAD_ACTION_ROWS[a];
    SCOPED_TRACE(row.name);
    if (row.keyAction < 0) {
      EXPECT_EQ(padCommand(static_cast<PadAction>(a), 0), CMD_NONE);
      continue;
    }
    // The one-player game's key at every turn of its camera, both ways round.
    for (int turnSteps = -35; turnSteps <= 35; turnSteps += 5)
      EXPECT_EQ(padCommand(static_cast<PadAction>(a), turnSteps),
                gameCommandFor(keys, keys.keys[KEYS_GAME][row.keyAction], turnSteps))
          << "turn steps " << turnSteps;
    // A match's fixed camera: the match player's key.
    if (row.keyAction < MATCH_ACTIONS) {
      EXPECT_EQ(padCommand(static_cast<PadAction>(a), 0),
                matchKeyFor(keys, keys.keys[KEYS_MATCH_TWO][row.keyAction]).command);
    }
  }
}

TEST(PadMapping, PieceActionsRepeatWhereHeldKeysDo) {
  for (int a = PAD_SLIDE_LEFT; a <= PAD_DROP_TO_LANDING; ++a) {
    SCOPED_TRACE(PAD_ACTION_ROWS[a].name);
    EXPECT_EQ(PAD_ACTION_ROWS[a].repeats,
              repeatsWhenHeld(padCommand(static_cast<PadAction>(a), 0)));
  }
}

}  // namespace
