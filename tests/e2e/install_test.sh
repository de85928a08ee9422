# The installed game: `cmake --install` into a temporary prefix, then the launcher started from
# a home directory of its own opens the window in the player's folder, which it fills on the
# first start and leaves alone afterwards.
source "$E2E_LIB"

prefix="$E2E_TMP/prefix"
cmake --install "$RUN_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 \
  || { cat "$E2E_TMP/install.log"; e2e_fail "cmake --install failed"; }

launcher="$prefix/bin/stonerise"
share="$prefix/share/stonerise"
[ -x "$launcher" ] || e2e_fail "no launcher at bin/stonerise"
[ -x "$prefix/lib/games/stonerise/stonerise" ] || e2e_fail "no game binary under lib/games/stonerise"
cmp -s "$share/data.dat" <(for s in 100 90 80 70 60 50 40 30 20 10; do echo "AAA $s"; done) \
  || e2e_fail "installed data.dat is not the default table"
if [ -d "$RUN_DIR/data.dir" ]; then
  diff -r "$RUN_DIR/data.dir" "$share/data.dir" >/dev/null || e2e_fail "installed data.dir differs from the build's"
fi

# The desktop entry starts the launcher by name and names the installed icon.
entry="$prefix/share/applications/stonerise.desktop"
[ -f "$entry" ] || e2e_fail "no desktop entry"
for line in "[Desktop Entry]" "Type=Application" "Name=Stonerise Regalia" "Exec=stonerise" "Icon=stonerise" "Terminal=false"; do
  grep -qxF "$line" "$entry" || e2e_fail "desktop entry lacks '$line'"
done
for size in 48 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/stonerise.png"
  [ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${size}x${size}" ] \
    || e2e_fail "icon $icon is not a ${size}x${size} PNG"
  # Opaque in the middle (the keep), transparent in the corner (the rounded edge).
  [ "$(convert "$icon" -format "%[fx:int(255*p{0,0}.a)],%[fx:int(255*p{$((size / 2)),$((size / 2))}.a)]" info:)" = "0,255" ] \
    || e2e_fail "icon $icon is not painted"
done

# The desktop entry, the metainfo and the manual page pass the checkers a distribution runs.
# validate-tree also finds the desktop entry that the metainfo names as its launchable.
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || e2e_fail "desktop entry does not validate: $out"
[ -f "$prefix/share/metainfo/org.stonerise.stonerise.metainfo.xml" ] || e2e_fail "no metainfo under share/metainfo"
out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || e2e_fail "metainfo does not validate: $out"
page="$prefix/share/man/man6/stonerise.6"
[ -f "$page" ] || e2e_fail "no manual page under share/man/man6"
out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$E2E_TMP/man.txt") && [ -z "$out" ] && [ -s "$E2E_TMP/man.txt" ] \
  || e2e_fail "man renders the manual page with warnings: $out"
out=$(groff -man -ww -z "$page" 2>&1) && [ -z "$out" ] || e2e_fail "groff warns on the manual page: $out"
# Every pop-up entry under its exact text, taken from the program's own menu table.
entries=$(sed -n 's/^ *{"\([^"]*\)", MENU_[A-Z0-9_]*},$/\1/p' "$(dirname "$E2E_LIB")/../../app/popup_menu.cpp")
[ -n "$entries" ] || e2e_fail "no pop-up entries found in the menu table"
while IFS= read -r text; do
  grep -qxF ".B $text" "$page" || e2e_fail "the manual page does not name the pop-up entry '$text'"
done <<<"$entries"

# Starts the launcher from an unrelated working directory with this environment (env's
# arguments); waits for the window, closes it and expects a clean exit.
run_launcher() {
  E2E_RUN="$E2E_TMP/elsewhere"
  mkdir -p "$E2E_RUN"
  STONERISE_BIN=env
  e2e_start "$@" "$launcher"
  local win
  win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "launcher opened no window ($*)"
  e2e_close_window "$win"
  e2e_wait_exit || e2e_fail "game did not end after the window closed"
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS ($*)"
}

# The folder a launcher run must have set up.
check_player_dir() {
  local dir="$1"
  [ -f "$dir/data.dat" ] || e2e_fail "no data.dat in $dir"
  [ -L "$dir/data.dir" ] || e2e_fail "data.dir in $dir is not a link"
  [ "$(readlink -f "$dir/data.dir")" = "$(readlink -f "$share")/data.dir" ] \
    || e2e_fail "data.dir in $dir points at $(readlink "$dir/data.dir")"
  if [ -d "$share/data.dir" ]; then [ -d "$dir/data.dir" ] || e2e_fail "data.dir in $dir is dangling"; fi
}

# 1. An empty home: the folder goes under ~/.local/share, with the default table.
home1="$E2E_TMP/home1"
mkdir -p "$home1"
run_launcher -u XDG_DATA_HOME HOME="$home1"
check_player_dir "$home1/.local/share/stonerise"
cmp -s "$home1/.local/share/stonerise/data.dat" "$share/data.dat" || e2e_fail "first start did not copy the default table"
[ -w "$home1/.local/share/stonerise/data.dat" ] || e2e_fail "the player's data.dat is not writable"
[ -z "$(ls "$E2E_TMP/elsewhere")" ] || e2e_fail "the game wrote into the directory it was started from"

# 2. XDG_DATA_HOME set and a table of the player's own already there: kept byte for byte, and
#    a stale link to the models is renewed.
xdg="$E2E_TMP/xdg"
mkdir -p "$xdg/stonerise"
own=$'ZED 500\nBOB 400\nAMY 300\nAAA 100\nAAA 90\nAAA 80\nAAA 70\nAAA 60\nAAA 50\nAAA 40\n'
printf '%s' "$own" >"$xdg/stonerise/data.dat"
ln -s "$E2E_TMP/gone/data.dir" "$xdg/stonerise/data.dir"
run_launcher HOME="$E2E_TMP/home2" XDG_DATA_HOME="$xdg"
check_player_dir "$xdg/stonerise"
[ "$(cat "$xdg/stonerise/data.dat"; echo .)" = "$own." ] || e2e_fail "the launcher overwrote the player's data.dat"
# The game ran in that folder: start-up printed the player's own table.
grep -qF $'ZED\t500' "$E2E_LOG" || e2e_fail "the game did not load the player's table"
# Only the player's folder counts: the audio library may leave its own runtime link under HOME.
[ ! -e "$E2E_TMP/home2/.local/share" ] || e2e_fail "XDG_DATA_HOME was ignored"

# 3. A relative XDG_DATA_HOME is not valid and falls back to the home directory.
home3="$E2E_TMP/home3"
mkdir -p "$home3"
run_launcher HOME="$home3" XDG_DATA_HOME=relative/dir
check_player_dir "$home3/.local/share/stonerise"
[ ! -e "$E2E_TMP/elsewhere/relative" ] || e2e_fail "a relative XDG_DATA_HOME was used"

# 4. A high score entered in the installed game lands in the player's own table: two pieces
#    dropped to the floor earn 20 points, rank 9 of the default table.
home4="$E2E_TMP/home4"
mkdir -p "$home4"
E2E_RUN="$E2E_TMP/elsewhere"
STONERISE_BIN=env
e2e_start -u XDG_DATA_HOME HOME="$home4" "$launcher"
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "launcher opened no window for the high score"
e2e_keys "$win" s 1 1 s
E2E_KEY_DELAY=0.05 e2e_keys "$win" $(for _ in $(seq 1 34); do printf 'm '; done)
e2e_keys "$win" q
for _ in $(seq 1 100); do [ -z "$(e2e_subwindows "$win")" ] && break; sleep 0.1; done
e2e_keys "$win" s I N S Return
e2e_wait_console "Saving Hi scores" || e2e_fail "no high score saved"
e2e_close_window "$win"
e2e_wait_exit || e2e_fail "game did not end after the window closed"
grep -qE '^INS [0-9]+$' "$home4/.local/share/stonerise/data.dat" \
  || e2e_fail "the high score is not in the player's data.dat: $(cat "$home4/.local/share/stonerise/data.dat")"
cmp -s "$share/data.dat" <(for s in 100 90 80 70 60 50 40 30 20 10; do echo "AAA $s"; done) \
  || e2e_fail "the installed default table changed"

echo "e2e install: ok"
