// The kept replays listed from their headers, and the command line's replay.
#include "app/replays_screen.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/game_state.h"
#include "app/replay_watch.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "app/shell.h"
#include "game/replay_store.h"

namespace {

// The rows shown at once, the chosen one among them.
constexpr int ROWS_SHOWN = 10;
// Heights are in the window coordinates of ScreenText, 1 at the top and -1 at the bottom.
constexpr float TOP = 0.9f;
constexpr float LIST_TOP = 0.7f;
constexpr float ROW_STEP = 0.1f;
constexpr float LEFT = -0.9f;

std::vector<ReplaySummary> replays;
// An index into `replays` that outlives the screen: coming back finds the same row number chosen,
// whichever file now stands there. It is 0 for an empty list too, so it must be checked against
// the size before use.
int chosen = 0;
std::string refusal;
std::string commandLineFile;

// Takes seconds since the epoch and gives the viewer's local time; 0 reads "1970-01-01 00:00"
// where the local time is UTC.
std::string dateOf(std::int64_t startTime) {
  const std::time_t t = static_cast<std::time_t>(startTime);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string rowOf(const ReplaySummary& summary) {
  // Returns before the header is touched, so an unreadable file still has its row, with the reason
  // in place of date and scores.
  if (!summary.readable) return summary.file + "  (" + summary.why + ")";
  const ReplayHeader& h = summary.header;
  std::string row = dateOf(h.startTime) + "  " + replayModeName(h.mode) + "  ";
  // Two boards scoring 300 and 250 read "name: 300 - name: 250"; a single board gets no dash.
  for (int who = 0; who < h.boards; ++who) {
    if (who > 0) row += " - ";
    row += std::string(h.players[who].name) + ": " + std::to_string(h.players[who].score);
  }
  return row;
}

void watchChosen() {
  // With an empty list `chosen` is 0 and so is the size, so Enter does nothing.
  if (chosen >= static_cast<int>(replays.size())) return;
  std::string why;
  const std::string path = std::string(REPLAY_FOLDER) + "/" + replays[chosen].file;
  if (!loadReplayToWatch(path, why)) {
    refusal = "This replay cannot be watched: " + why;
    return;
  }
  // Coming back enters this screen again, which lists the folder afresh.
  watchLoadedReplay(SCREEN_REPLAYS);
}

void choose(int by) {
  const int count = static_cast<int>(replays.size());
  if (count == 0) return;
  // Adding `count` keeps the sum from going negative: of 5 rows, row 0 by -1 gives 4 % 5 = 4, and
  // row 4 by 1 gives 10 % 5 = 0.
  chosen = (chosen + by + count) % count;
  // The reason belonged to the row just left.
  refusal.clear();
}

// Work for afterNextFrame takes no arguments, so the path waits in commandLineFile.
void watchCommandLineReplay() {
  std::string why;
  if (!loadReplayToWatch(commandLineFile, why)) {
    std::fprintf(stderr, "%s cannot be watched: %s\n", commandLineFile.c_str(), why.c_str());
    std::exit(1);
  }
  watchLoadedReplay(SCREEN_TITLE);
}

}  // namespace

void enterReplaysScreen() {
  replays = listReplays(REPLAY_FOLDER);
  // The folder may hold fewer replays than at the last visit.
  if (chosen >= static_cast<int>(replays.size())) chosen = 0;
  refusal.clear();
}

std::vector<std::string> replaysScreenLines() {
  std::vector<std::string> lines;
  lines.push_back("Replays");
  if (replays.empty()) lines.push_back("No replays yet: every game played to its end is kept here");
  // The window starts five rows above the choice: choice 7 of 20 shows rows 2 to 11. Near the end
  // it shortens, so choice 19 shows only 14 to 19.
  const int first = std::max(0, chosen - ROWS_SHOWN / 2);
  const int last = std::min(static_cast<int>(replays.size()), first + ROWS_SHOWN);
  for (int i = first; i < last; ++i)
    lines.push_back((i == chosen ? "> " : "  ") + rowOf(replays[i]));
  // Pushed even when empty, because drawReplaysScreen places the last two lines by counting from
  // the end.
  lines.push_back(refusal);
  lines.push_back("< > to choose   Enter to watch   B to go back");
  return lines;
}

void drawReplaysScreen() {
  // The rows below point into these strings, so `lines` must stay alive and unchanged until
  // drawPlainScreen returns.
  const std::vector<std::string> lines = replaysScreenLines();
  std::vector<ScreenText> rows;
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i) {
    float y = i == 0 ? TOP : LIST_TOP - ROW_STEP * static_cast<float>(i - 1);
    if (i == count - 1) y = -0.9f;
    if (i == count - 2) y = -0.75f;
    rows.push_back({i == 0 ? -0.15f : LEFT, y, lines[i].c_str(), TEXT_LARGE, nullptr});
  }
  drawPlainScreen(rows.data(), count);
}

void replaysScreenKeys(unsigned char key, int, int) {
  switch (key) {
    case '<':
    case ',':
      choose(-1);
      break;
    case '>':
    case '.':
      choose(1);
      break;
    case '\r':
    case '\n':
      watchChosen();
      break;
    case 'b':
    case 'B':
      goToScreen(SCREEN_MAIN_MENU);
      break;
    default:
      break;
  }
}

void replaysScreenSpecialKeys(int key, int, int) {
  if (key == GLUT_KEY_LEFT || key == GLUT_KEY_UP) choose(-1);
  if (key == GLUT_KEY_RIGHT || key == GLUT_KEY_DOWN) choose(1);
}

void watchReplayFromCommandLine(int argc, char** argv) {
  // Stopping one short of the end means a closing "--replay" with no file after it is ignored; the
  // first one with a file wins.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--replay") != 0) continue;
    commandLineFile = argv[i + 1];
    afterNextFrame(watchCommandLineReplay);
    return;
  }
}
