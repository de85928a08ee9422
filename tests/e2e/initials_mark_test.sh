# The initials entry marks the initial the next key replaces, with keys typed through XTEST:
# below the underlines a mark stands under the first initial, moves to the next with each key
# and comes back to the first after the third, and the initials typed are stored.
source "$E2E_LIB"

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_enter_game "$win"
# "m" held, repeated by X, lands a few pieces: enough for the default table.
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool keydown m
sleep 3
xdotool keyup m
e2e_keys "$win" q s
sleep 0.5

# In the 800 x 800 window the initials' ink lies in rows 140 to 162 from the top, the
# underlines' in rows 170 to 175, the mark's in rows 176 to 192 (183 to 191 as drawn).
shots="$E2E_TMP/shots"
mkdir -p "$shots"
# "LEFT RIGHT" of the yellow ink in rows $2 to $3 of a screenshot, nothing when there is none.
ink_columns() {
  convert "$1" -crop "800x$(($3 - $2 + 1))+0+$2" +repage txt:- \
    | awk -F'[,: ]+' '/#FFFF00/ { if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
      END { if (min != "") print min, max }'
}
# Checks that the mark stands under initial $2 (1 to 3) of what is shown in shot $1: in that
# third of the initials' ink.
expect_mark_under() {
  local shot="$shots/$1.png" left right mark_left mark_right centre third
  e2e_screenshot "$win" "$shot"
  read -r left right <<<"$(ink_columns "$shot" 138 162)"
  [ -n "$left" ] || e2e_fail "$1: no initials shown"
  read -r mark_left mark_right <<<"$(ink_columns "$shot" 176 192)"
  [ -n "$mark_left" ] || e2e_fail "$1: no mark below the underlines"
  centre=$(((mark_left + mark_right) / 2))
  third=$(((right - left + 1) / 3))
  [ "$centre" -ge $((left + ($2 - 1) * third)) ] && [ "$centre" -le $((left + $2 * third)) ] \
    || e2e_fail "$1: the mark at column $centre is not under initial $2 of the ink $left..$right"
}
expect_mark_under start 1
e2e_keys "$win" W
expect_mark_under after_W 2
e2e_keys "$win" I
expect_mark_under after_I 3
e2e_keys "$win" M
expect_mark_under after_M 1
e2e_keys "$win" Return
e2e_wait_console "Saving Hi scores" || e2e_fail "the entry was not stored"
e2e_wait_file_line "$E2E_RUN/data.dat" "^WIM [0-9]+$" || e2e_fail "data.dat lacks WIM: $(cat "$E2E_RUN/data.dat")"
echo "e2e initials mark: ok"
