// The screen table: what each screen does when it is entered and left, at each frame step and
// frame, with each key and at each resize.
#include "app/screens.h"

#include "app/board_settings_screen.h"
#include "app/game_state.h"
#include "app/hiscore_screens.h"
#include "app/key_bindings_screen.h"
#include "app/menu_screens.h"
#include "app/net_lobby_screen.h"
#include "app/play_screen.h"
#include "app/replays_screen.h"
#include "app/run_screens.h"
#include "app/shell.h"
#include "render/catalogue_gl.h"

namespace {

// The character screen draws lit models.
void enterLitScreen() { setupLighting(); }

// An end screen draws with the identity matrices over the whole window, as any resize leaves
// them.
void enterEndScreen() { reshapeMain(gameState.windowWidth, gameState.windowHeight); }

bool always() { return true; }

// clang-format off
constexpr ScreenRow rows[] = {
    // enter, leave, step, draw, keys, key up, special keys, special key up, reshape, moves,
    // held keys, held keys now
    {enterPlayScreen, leavePlayScreen, nullptr, drawPlayScreen, playKeys, playKeyUp,
     playSpecialKeys, playSpecialKeyUp, reshapePlayScreen, playScreenMoves, HELD_REPEATS,
     playHeldKeys},  // SCREEN_PLAY
    {nullptr, nullptr, nullptr, drawTitleScreen, titleKeys, nullptr, nullptr, nullptr, nullptr,
     nullptr, HELD_REPEATS, nullptr},  // SCREEN_TITLE
    {nullptr, nullptr, nullptr, drawHiScoreTable, hiScoreTableKeys, nullptr, nullptr, nullptr,
     nullptr, nullptr, HELD_REPEATS, nullptr},  // SCREEN_HISCORES
    {nullptr, nullptr, nullptr, drawAboutScreen, aboutKeys, nullptr, nullptr, nullptr, nullptr,
     nullptr, HELD_REPEATS, nullptr},  // SCREEN_ABOUT
    {nullptr, nullptr, nullptr, drawPlayerMenu, playerMenuKeys, nullptr, nullptr, nullptr, nullptr,
     nullptr, HELD_REPEATS, nullptr},  // SCREEN_PLAYERS
    {nullptr, nullptr, nullptr, drawMainMenu, mainMenuKeys, nullptr, nullptr, nullptr, nullptr,
     nullptr, HELD_REPEATS, nullptr},  // SCREEN_MAIN_MENU
    {nullptr, nullptr, nullptr, drawKeysScreen, keysScreenKeys, nullptr, nullptr, nullptr, nullptr,
     nullptr, HELD_REPEATS, nullptr},  // SCREEN_KEYS
    {nullptr, nullptr, nullptr, drawSettingsScreen, settingsKeys, nullptr, nullptr, nullptr,
     nullptr, nullptr, HELD_REPEATS, nullptr},  // SCREEN_SETTINGS
    {enterLitScreen, nullptr, stepCharacterScreen, drawCharacterScreen, characterKeys, nullptr,
     nullptr, nullptr, nullptr, always, HELD_REPEATS, nullptr},  // SCREEN_CHARACTER
    {nullptr, nullptr, nullptr, drawInstructionsScreen, instructionsKeys, nullptr, nullptr,
     nullptr, nullptr, nullptr, HELD_REPEATS, nullptr},  // SCREEN_INSTRUCTIONS
    {enterEndScreen, nullptr, nullptr, drawPlayEndScreen, playEndKeys, nullptr, nullptr, nullptr,
     nullptr, nullptr, HELD_ONCE, nullptr},  // SCREEN_PLAY_END
    {enterHiScoreEntry, nullptr, nullptr, drawHiScoreEntry, hiScoreEntryKeys, nullptr, nullptr,
     nullptr, nullptr, nullptr, HELD_ONCE, nullptr},  // SCREEN_HISCORE_ENTRY
    {nullptr, nullptr, nullptr, drawBoardSettings, boardSettingsKeys, nullptr, nullptr, nullptr,
     nullptr, nullptr, HELD_REPEATS, nullptr},  // SCREEN_BOARD_SETTINGS
    {nullptr, nullptr, nullptr, drawKeyBindings, keyBindingsKeys, nullptr, keyBindingsSpecialKeys,
     nullptr, nullptr, nullptr, HELD_REPEATS, nullptr},  // SCREEN_KEY_BINDINGS
    {enterReplaysScreen, nullptr, nullptr, drawReplaysScreen, replaysScreenKeys, nullptr,
     replaysScreenSpecialKeys, nullptr, nullptr, nullptr, HELD_REPEATS, nullptr},  // SCREEN_REPLAYS
    {enterNetLobby, nullptr, nullptr, drawNetLobby, netLobbyKeys, nullptr, nullptr, nullptr,
     nullptr, nullptr, HELD_REPEATS, nullptr},  // SCREEN_NET_LOBBY
};
// clang-format on
static_assert(sizeof rows / sizeof *rows == SCREEN_COUNT, "one row per screen");

}  // namespace

const ScreenRow* programScreens() { return rows; }
