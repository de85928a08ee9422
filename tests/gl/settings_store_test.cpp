// The game's settings file: a table of files (missing, empty, every entry set, each kind of bad
// line, keys that clash, a folder in its place) against the settings the game then has and the
// lines on stderr; and a change on the options screen, through the real key dispatch, saved.
#include "app/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/game_state.h"
#include "app/shell.h"
#include "tests/gl/gl_support.h"
#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Loads settings files from a temporary folder, compares the resulting settings and stderr output
// with what is expected, then changes an option by key and checks what is saved. Expected and
// actual settings both live in the one global gameState, so each is copied out with
// currentSettings before the next reset. A load here starts from the start values, so an entry the
// file leaves out or gets wrong shows its default. The path of the settings file is also shared,
// and the fixture puts it back after each test.
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    // Remembered because a path given to useSettingsFile stays in force after the test that set
    // it.
    envFile = settingsFile();
  }
  void TearDown() override {
    useSettingsFile(envFile.c_str());
    resetMainWindow();
  }
  std::string envFile;
};

// The settings a file leads to, and what the load said on stderr.
struct Loaded {
  // The settings as one flat list, so a single comparison also catches a setting that changed when
  // it should not have.
  std::vector<int> values;
  std::string errors;
};
// The start values, in the tests' main window.
void freshState() {
  // The window stays open across the reset, so its id is carried over; the key dispatch and the
  // fixture still need it.
  int window = gameState.mainWindow;
  resetGameState();
  gameState.mainWindow = window;
}

Loaded loadFrom(const std::string& path) {
  // Resets before reading, so nothing from an earlier file or from the expected values can pass
  // for something this file set.
  freshState();
  useSettingsFile(path.c_str());
  // The capture spans the load alone, so other output cannot mix with its complaints.
  beginStderrCapture();
  loadGameSettings();
  std::string errors = endStderrCapture();
  return {currentSettings(), errors};
}

TEST_F(SettingsStoreTest, EachFileGivesItsSettingsAndItsComplaints) {
  TempDir dir;
  freshState();
  const std::vector<int> defaults = currentSettings();
  // A line of more than 300 characters between two good ones: both neighbours must still be read,
  // and the rest of the long line must not count as a line of its own. The string stands before
  // the table because a case keeps a pointer into it.
  const std::string overlong =
      "[game]\nweather = off\ntime = " + std::string(300, '6') + "\nsound = off\n";
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    // Lambdas without captures turn into plain function pointers, so they work on the global
    // gameState.
    void (*expect)();  // sets, on the start values, what the file should change
    const char* errors;
  };
  const Case cases[] = {
      {"missing", nullptr, [] {}, ""},
      {"empty", "", [] {}, ""},
      {"comments and blanks only", "; mine\n\n# also mine\n[game]\n", [] {}, ""},
      {"every entry set",
       "[game]\nweather = off\ntime = 120\ndifficulty = 5\nsound = off\npieces = colour-safe\n"
       "next_piece = on\n[board]\nheight = 8\nstones = no-cross\nattacks = off\n"
       "[view]\nguide = on\nboundaries = on\n[keys]\nslide_left = j\ndrop_to_landing = enter\n"
       "[match_keys_p1]\ndrop = semicolon\n[match_keys_p2]\nslide_in = insert\n",
       [] {
         // Switches hold 1 for on and -1 for off, not 0.
         gameState.weatherOn = -1;
         gameState.gameTime = gameState.match.timeLeft = 120;
         gameState.difficulty = 5;
         gameState.soundOn = -1;
         gameState.palette = PALETTE_COLOUR_SAFE;
         gameState.showNextPiece = 1;
         gameState.towerHeight = 8;
         gameState.stones = STONES_NO_CROSS;
         gameState.attacks = -1;
         gameState.showGuidelines = gameState.showBoundaries = 1;
         gameState.keys.keys[KEYS_GAME][ACTION_SLIDE_LEFT] = 'j';
         gameState.keys.keys[KEYS_GAME][ACTION_DROP_TO_LANDING] = KEY_ENTER;
         // The file spells this key as a word; a semicolon at the start of a line opens a comment.
         gameState.keys.keys[KEYS_MATCH_ONE][ACTION_DROP] = ';';
         gameState.keys.keys[KEYS_MATCH_TWO][ACTION_SLIDE_IN] = KEY_INSERT;
       },
       ""},
      {"names, sections and words in any case, Windows line ends",
       "[GAME]\r\nTime = 60\r\nWEATHER = Off\r\n",
       [] {
         // Matching ignores case, and the carriage return has to be dropped, or the value would
         // not match off.
         gameState.gameTime = gameState.match.timeLeft = 60;
         gameState.weatherOn = -1;
       },
       ""},
      {"each kind of bad line among good ones",
       "[game]\ntime = 75\ndifficulty = 2\nspeed = 3\nthis is not an entry\n[board\n"
       "[board]\nheight =\nheight = 12\n[keys]\nslide_left = q\nroll = lemon\n"
       "[nowhere]\nx = 1\n",
       [] {
         // Only two entries get through. The empty height is refused but does not block the good
         // height two lines on from the broken heading, and the unknown section is reported at its
         // entry, not at its heading.
         gameState.difficulty = 2;
         gameState.towerHeight = 12;
       },
       "settings.ini line 2: [game] time = 75: not one of 60 120 180 240, ignored\n"
       "settings.ini line 4: [game] speed = 3: no such entry, ignored\n"
       "settings.ini line 5: \"this is not an entry\": not an entry, ignored\n"
       "settings.ini line 6: \"[board\": not an entry, ignored\n"
       "settings.ini line 8: [board] height = : not one of 8 10 12, ignored\n"
       "settings.ini line 11: [keys] slide_left = q: not one of a b c d e f g h j k l m ..., "
       "ignored\n"
       "settings.ini line 12: [keys] roll = lemon: not one of a b c d e f g h j k l m ..., "
       "ignored\n"
       "settings.ini line 14: [nowhere] x = 1: no such entry, ignored\n"},
      {"pad controls bound to other actions, and bad pad entries",
       "[pad]\nx = turn_clockwise\nright_trigger = slide_left\ny = lemon\nstart = drop\n"
       "wheel = drop\n",
       [] {
         // The refused y keeps its start binding. For start and wheel it is the control's name
         // that is refused, although drop is a valid action.
         gameState.padBindings.game[PAD_X] = PAD_TURN_CLOCKWISE;
         gameState.padBindings.game[PAD_RIGHT_TRIGGER] = PAD_SLIDE_LEFT;
       },
       "settings.ini line 4: [pad] y = lemon: not one of slide_left slide_right slide_in "
       "slide_out turn_clockwise turn_anticlockwise drop drop_to_landing tilt_up tilt_down "
       "rotate_left rotate_right ..., ignored\n"
       "settings.ini line 5: [pad] start = drop: no such entry, ignored\n"
       "settings.ini line 6: [pad] wheel = drop: no such entry, ignored\n"},
      {"the last of two lines wins", "[game]\ntime = 60\ntime = 180\n",
       [] { gameState.gameTime = gameState.match.timeLeft = 180; }, ""},
      {"an overlong line", overlong.c_str(),
       [] {
         gameState.weatherOn = -1;
         gameState.soundOn = -1;
       },
       "settings.ini line 3: \"time = 666666666666666666666666666666666...\": line too long, "
       "ignored\n"},
      {"keys that clash keep their set's keys",
       "[keys]\nslide_left = m\n[match_keys_p1]\ndrop = end\n[match_keys_p2]\nslide_in = k\n",
       [] { gameState.keys.keys[KEYS_MATCH_TWO][ACTION_SLIDE_IN] = 'k'; },
       "settings.ini: [keys] gives one key to two actions, its keys are not changed\n"
       "settings.ini: [match_keys_p1] gives one key to two actions, its keys are not changed\n"},
  };
  // A clash is judged within one set of keys and costs that whole set its changes. In the last
  // case [keys] and [match_keys_p1] are both turned down, while k for the second player still goes
  // in.
  for (const Case& c : cases) {
    // Clears away the previous case's file, without which the missing case would load it.
    std::filesystem::remove(dir.path + "/settings.ini");
    if (c.text) dir.write("settings.ini", c.text);
    freshState();
    c.expect();
    // Copied out now, because loadFrom resets the state that the expected values were just written
    // to.
    const std::vector<int> want = currentSettings();
    // The load names the file as it was given: here, relative to the working directory.
    Loaded got = loadFrom("settings.ini");
    EXPECT_EQ(got.values, want) << c.what;
    EXPECT_EQ(got.errors, c.errors) << c.what;
    EXPECT_EQ(std::string(c.text ? c.text : ""), c.text ? dir.read("settings.ini") : "")
        << c.what << ": a load writes nothing";
  }
  // A file left under this name would make create_directory fail.
  std::filesystem::remove(dir.path + "/settings.ini");
  std::filesystem::create_directory(dir.path + "/settings.ini");
  // Linux can open a folder for reading and report the error only at the first read, so a check of
  // the open alone may take it for an empty file.
  Loaded folder = loadFrom("settings.ini");
  EXPECT_EQ(folder.values, defaults);
  EXPECT_EQ(folder.errors,
            "settings.ini: cannot be read (Is a directory), the defaults are kept\n");
}

TEST_F(SettingsStoreTest, AnOptionsKeyThroughTheDispatchSavesTheFileAndKeepsItsMode) {
  TempDir dir;
  dir.write("settings.ini", "; my own\n[game]\ndifficulty = 2\n");
  // A mode unlike the usual one for new files, so a save that does not carry it over is noticed.
  chmod("settings.ini", 0640);
  loadFrom("settings.ini");
  ASSERT_EQ(gameState.difficulty, 2);
  EXPECT_EQ(dir.read("settings.ini"), "; my own\n[game]\ndifficulty = 2\n") << "read, not written";
  gameState.screen = SCREEN_SETTINGS;
  // On the options screen 4 raises the difficulty by one, here from 2 to 3.
  dispatchKeys('4', 0, 0);
  const std::string saved = dir.read("settings.ini");
  // The save writes the settings that were never in the file too, such as weather and time, not
  // just the changed one.
  EXPECT_NE(saved.find("[game]\nweather = on\ntime = 240\ndifficulty = 3\n"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("[keys]\nslide_left = <\n"), std::string::npos) << saved;
  struct stat info;
  ASSERT_EQ(stat("settings.ini", &info), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_FALSE(std::filesystem::exists("settings.ini.new"));
  // A key that changes nothing writes nothing.
  std::filesystem::remove("settings.ini");
  dispatchKeys('x', 0, 0);
  EXPECT_FALSE(std::filesystem::exists("settings.ini"));
  // What was saved reads back as the settings in force.
  dispatchKeys('4', 0, 0);
  // The difficulty is now 4. The load below first resets it, so the lists can match only if the
  // file carried the change.
  const std::vector<int> now = currentSettings();
  EXPECT_EQ(loadFrom("settings.ini").values, now);
}

TEST_F(SettingsStoreTest, AFolderThatCannotTakeTheFileCostsOnlyTheSaving) {
  TempDir dir;
  // The folder does not exist, so there is nothing to load and the start values stay.
  loadFrom("no-such-folder/settings.ini");
  gameState.screen = SCREEN_SETTINGS;
  // Starts after the load, so the text holds only what the failed save says.
  beginStderrCapture();
  dispatchKeys('4', 0, 0);
  std::string errors = endStderrCapture();
  EXPECT_EQ(errors,
            "no-such-folder/settings.ini: cannot be saved, the settings last only until the game "
            "ends\n");
  // The change from 3 to 4 stays in force although it could not be saved.
  EXPECT_EQ(gameState.difficulty, 4);
  EXPECT_EQ(gameState.screen, SCREEN_SETTINGS);
}

}  // namespace
