// The Host and Join screen of a network game, a table of lines made afresh at each frame from
// the screen's stage and the session's phase; hosting, joining and the session are net_game's.
#include "app/net_lobby_screen.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/net_game.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "game/board_setup.h"
#include "game/difficulty.h"
#include "models/catalogue.h"
#include "net/host_port.h"
#include "net/local_addresses.h"

namespace {

// typeKey erases on either 8 or 127, since keyboards and systems differ in which of the two the
// erasing key sends.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_DELETE = 127;
constexpr int KEY_ESCAPE = 27;

constexpr float LOBBY_LEFT = -0.8f;
constexpr float LOBBY_TOP = 0.8f;
// Line i is drawn at 0.8 - 0.15 * i. The longest table, ten lines once a game has been won, ends
// at 0.8 - 9 * 0.15 = -0.55.
constexpr float LOBBY_STEP = 0.15f;

enum LobbyStage {
  LOBBY_CHOOSE,   // Host or Join
  LOBBY_TYPING,   // the host's address being typed
  LOBBY_FAILED,   // the port could not be had, or the address not used: `lobbyMessage`
  LOBBY_SESSION,  // hosting or joining, then the lobby of the match, then how it ended
};

// Kept between frames and read by both the drawing and the keys. enterNetLobby sets it when the
// screen opens; after that the keys and the two start functions move it on.
LobbyStage stage = LOBBY_CHOOSE;
char typed[HOST_PORT_MAX_LENGTH + 1] = {};
// A copy for the "Joining" line, apart from `typed` because an address from the command line never
// passes through `typed`.
char joinedText[HOST_PORT_MAX_LENGTH + 1] = {};
char lobbyMessage[128] = {};
// Only the first `addressCount` entries hold text; lobbyHost fills them.
char addresses[LOCAL_ADDRESSES_MAX][LOCAL_ADDRESS_TEXT];
int addressCount = 0;

int nowMs() { return glutGet(GLUT_ELAPSED_TIME); }

// Leaves the reason both on the screen and on the console. A message longer than 127 characters is
// cut to fit `lobbyMessage`, still terminated.
void failLobby(const char* what, const std::string& error) {
  std::snprintf(lobbyMessage, sizeof lobbyMessage, "%s: %s", what, error.c_str());
  std::printf("%s\n", lobbyMessage);
  stage = LOBBY_FAILED;
}

void lobbyHost(int port) {
  // The change of screen comes before `stage` is set: the screen's enter operation sets `stage` as
  // well, and would otherwise overwrite the outcome of hosting.
  goToScreen(SCREEN_NET_LOBBY);
  std::string error;
  if (!hostNetGame(port, error)) {
    failLobby("No game could be hosted", error);
    return;
  }
  // Looked up once, when the port is had, so that drawing a frame only reads the stored list.
  addressCount = localAddresses(addresses, LOCAL_ADDRESSES_MAX);
  stage = LOBBY_SESSION;
}

void lobbyJoin(const char* hostAndPort) {
  goToScreen(SCREEN_NET_LOBBY);
  std::string error;
  if (!joinNetGame(hostAndPort, error)) {
    failLobby("No game could be joined", error);
    return;
  }
  // Reached only when the join has begun. `stage` still has to change here, because the screen was
  // entered before there was a session to show.
  std::snprintf(joinedText, sizeof joinedText, "%s", hostAndPort);
  stage = LOBBY_SESSION;
}

const char* onOff(int flag) { return flag == 1 ? "On" : "Off"; }

// The opponent's number comes from the other machine, so a number outside the catalogue gives "?"
// instead of indexing past CHARACTERS.
const char* characterName(int c) {
  return c >= 0 && c < CHARACTER_COUNT ? CHARACTERS[c].files.name : "?";
}

// Own games first on either machine. The two indices are 0 and 1, so 1 - own is the other side:
// with own 1 and wins of 2 and 3 the line reads "Games won 3 - 2".
std::string wins(const NetSession& s) {
  int own = sessionOwnIndex(s);
  return "Games won " + std::to_string(s.wins[own]) + " - " + std::to_string(s.wins[1 - own]);
}

// Once the two are connected: the match's settings (the host's) and both characters.
void connectedLines(const NetSession& s, std::vector<std::string>& lines) {
  const NetSettings& n = s.settings;
  lines.push_back(std::string("Connected to ") + netPeerAddress());
  lines.push_back("The host's settings:");
  lines.push_back(std::string("Tower: ") + towerHeightName(n.towerHeight) +
                  "   Stones: " + stoneSetName(n.stones));
  lines.push_back("Game time: " + std::to_string(n.gameTime) +
                  " seconds   Difficulty: " + difficultyName(n.difficulty));
  lines.push_back(std::string("Weather: ") + onOff(n.weatherOn) +
                  "   Attacks: " + onOff(n.attacks));
  lines.push_back(std::string("You: ") + characterName(s.character) +
                  "   Opponent: " + characterName(s.peer.character));
  if (s.gamesPlayed > 0) lines.push_back(wins(s));
  lines.push_back("");
  // Rounded up to whole seconds: 2001 ms left shows 3, 1 ms shows 1 and 0 ms shows 0. max keeps a
  // start already past from showing a negative number. startMs has to be on GLUT's elapsed clock,
  // as nowMs is.
  if (s.phase == SESSION_COUNTDOWN)
    lines.push_back("The game starts in " +
                    std::to_string(std::max(0, (s.startMs - nowMs() + 999) / 1000)));
  else if (s.localReady)
    lines.push_back("Waiting for the opponent to press S");
  else
    lines.push_back("Press S to start");
  lines.push_back("Press B to leave");
}

std::vector<std::string> sessionLines() {
  const NetSession& s = netSession();
  std::vector<std::string> lines;
  // Tested before the role and the other phases, so a session that has ended shows its message
  // whichever side this is and however far it got.
  if (s.phase == SESSION_OVER) {
    lines = {"Network Game", s.message, "", "Press B to go back"};
  } else if (s.phase == SESSION_HELLO && s.role == SESSION_HOST) {
    std::string list;
    for (int i = 0; i < addressCount; ++i) list += (i ? ", " : "") + std::string(addresses[i]);
    lines = {"Hosting a game",
             "Waiting for a player on port " + std::to_string(netListeningPort()),
             "This machine's addresses:",
             addressCount ? list : "(none found)",
             "",
             "Press B to cancel"};
  } else if (s.phase == SESSION_HELLO) {
    lines = {std::string("Joining ") + joinedText, "Waiting for the host's answer", "",
             "Press B to cancel"};
  } else {
    // Every phase other than SESSION_OVER and SESSION_HELLO comes here, so the settings and the
    // peer's character are read only after the handshake.
    connectedLines(s, lines);
  }
  return lines;
}

// Builds the lines as strings of their own, so the caller may keep them after the session changes.
// An empty string takes up a row and so leaves a gap.
std::vector<std::string> lobbyLines() {
  switch (stage) {
    case LOBBY_CHOOSE:
      return {"Network Game",   "", "H) Host a game on port " + std::to_string(NET_DEFAULT_PORT),
              "J) Join a game", "", "Press B to go back"};
    case LOBBY_TYPING:
      return {"Join a game",
              "Type the host's address and port:",
              std::string(typed) + "_",
              "(such as 192.168.1.20:" + std::to_string(NET_DEFAULT_PORT) + ")",
              "",
              "Press Enter to join, Esc to go back"};
    case LOBBY_FAILED:
      return {"Network Game", lobbyMessage, "", "Press B to go back"};
    case LOBBY_SESSION:
      return sessionLines();
  }
  return {};
}

// Only what a host name and a port are made of is typed, up to the longest address.
void typeKey(unsigned char key) {
  size_t length = std::strlen(typed);
  if (key == '\r' || key == '\n') {
    // Even an empty text is passed on; whether it is an address is joinNetGame's to decide, and a
    // refusal leads to LOBBY_FAILED.
    lobbyJoin(typed);
  } else if (key == KEY_ESCAPE) {
    // Esc goes back here where the other stages use B, because b is a letter that a host name may
    // contain.
    stage = LOBBY_CHOOSE;
  } else if (key == KEY_BACKSPACE || key == KEY_DELETE) {
    if (length > 0) typed[length - 1] = '\0';
  } else if ((std::isalnum(key) || key == '.' || key == '-' || key == ':') &&
             length < HOST_PORT_MAX_LENGTH) {
    // The length is below HOST_PORT_MAX_LENGTH here, so the terminator lands at the array's last
    // place at the furthest.
    typed[length] = static_cast<char>(key);
    typed[length + 1] = '\0';
  }
}

// A port of digits alone, 0 to PORT_MAX.
bool readPort(const char* text, int& port) {
  size_t length = std::strlen(text);
  // At most five digits keeps atoi to 99999, far from overflow, and the comparison with PORT_MAX
  // then refuses what is still too large. Leading zeros count as digits: "00080" is port 80, while
  // "000080" is refused.
  if (length == 0 || length > 5) return false;
  for (size_t i = 0; i < length; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  port = std::atoi(text);
  return port <= PORT_MAX;
}

}  // namespace

bool startNetGameFromArguments(int argc, char** argv) {
  const char* host = nullptr;
  const char* join = nullptr;
  for (int i = 1; i < argc; ++i) {
    const bool isHost = std::strcmp(argv[i], "--host") == 0;
    // Arguments it does not know are passed over without a word. When an option is given twice,
    // the later value holds.
    if (!isHost && std::strcmp(argv[i], "--join") != 0) continue;
    if (i + 1 >= argc) {
      std::printf("%s needs a value\n", argv[i]);
      return false;
    }
    (isHost ? host : join) = argv[++i];
  }
  int port = 0;
  HostPort parsed;
  if (host && join) {
    std::printf("--host and --join cannot go together\n");
    return false;
  }
  if (host && !readPort(host, port)) {
    std::printf("--host takes a port from 0 to %d\n", PORT_MAX);
    return false;
  }
  if (join && !parseHostPort(join, parsed)) {
    std::printf("--join takes HOST:PORT\n");
    return false;
  }
  // Everything has been checked by now, so a bad argument starts nothing. A port that cannot be
  // had, or a name that does not resolve, still returns true: the screen is open and shows the
  // failure.
  if (host) lobbyHost(port);
  if (join) lobbyJoin(join);
  return true;
}

// The screen opens on the session while one is open (back from a game's end), else on the
// choice of Host or Join.
void enterNetLobby() { stage = netSessionOpen() ? LOBBY_SESSION : LOBBY_CHOOSE; }

void drawNetLobby() {
  // `rows` keeps pointers into these strings, so `lines` must stay alive and unchanged until
  // drawPlainScreen returns.
  std::vector<std::string> lines = lobbyLines();
  std::vector<ScreenText> rows;
  for (size_t i = 0; i < lines.size(); ++i)
    rows.push_back({LOBBY_LEFT, LOBBY_TOP - LOBBY_STEP * static_cast<float>(i), lines[i].c_str(),
                    TEXT_LARGE, nullptr});
  drawPlainScreen(rows.data(), static_cast<int>(rows.size()));
}

void netLobbyKeys(unsigned char key, int, int) {
  const bool back = key == 'b' || key == 'B';
  switch (stage) {
    case LOBBY_TYPING:
      // Each key goes to the address first, so h, j, s and b are letters here and not commands.
      typeKey(key);
      break;
    case LOBBY_CHOOSE:
      if (key == 'h' || key == 'H') {
        lobbyHost(NET_DEFAULT_PORT);
      } else if (key == 'j' || key == 'J') {
        // Emptied each time typing starts, so an address left by Esc or a failed join does not
        // come back.
        typed[0] = '\0';
        stage = LOBBY_TYPING;
      } else if (back) {
        gameState.playerMode = PLAYER_MODE_ONE;
        goToScreen(SCREEN_PLAYERS);
      }
      break;
    case LOBBY_FAILED:
      if (back) stage = LOBBY_CHOOSE;
      break;
    case LOBBY_SESSION:
      // S counts only in SESSION_LOBBY; during the count-down or after the end it does nothing.
      if ((key == 's' || key == 'S') && netSession().phase == SESSION_LOBBY) {
        netReady();
      } else if (back && netSession().gamesPlayed > 0) {
        // Between games: the match is closed as from its end screen.
        closeNetMatch();
      } else if (back) {
        // The host stops listening as its screen closes; a joined match is left.
        leaveNetGame();
        // The session is valid only while open, so the stage must leave LOBBY_SESSION before the
        // next frame reads it.
        stage = LOBBY_CHOOSE;
      }
      break;
  }
}
