# ./play with no display says what to do before anything is built and fails with GLUT's
# status 1; a display named by DISPLAY or given to GLUT with -display lets it go on.
source "$E2E_LIB"
ROOT=$(cd "$(dirname "$E2E_LIB")/../.." && pwd)
# The launcher and its scripts on their own: were the check missing, the build it starts
# would find no sources rather than reconfigure the tree under test.
mkdir -p "$E2E_TMP/tree"
cp -r "$ROOT/play" "$ROOT/scripts" "$E2E_TMP/tree/"

for display in unset empty; do
  out="$E2E_TMP/out" err="$E2E_TMP/err"
  if [ $display = unset ]; then
    env -u DISPLAY bash "$E2E_TMP/tree/play" >"$out" 2>"$err"
  else
    DISPLAY= bash "$E2E_TMP/tree/play" >"$out" 2>"$err"
  fi
  status=$?
  [ $status = 1 ] || e2e_fail "DISPLAY $display: status $status, not 1"
  [ ! -s "$out" ] || e2e_fail "DISPLAY $display: it went on: $(cat "$out")"
  grep -q "DISPLAY=:0 ./play" "$err" && grep -q "xvfb-run -a ./play" "$err" \
    || e2e_fail "DISPLAY $display: no word of what to do: $(cat "$err")"
done

# DISPLAY | arguments | whether the game has a display
source "$E2E_TMP/tree/scripts/display.sh"
cases=(
  "|-display :7|yes"
  "|-geometry 10x10 -display :7|yes"
  "|-display|no"
  "||no"
  "|-geometry 10x10|no"
  ":3||yes"
  ":3|-display :7|yes"
)
for row in "${cases[@]}"; do
  IFS='|' read -r d args want <<<"$row"
  # shellcheck disable=SC2086
  if DISPLAY="$d" display_given $args; then got=yes; else got=no; fi
  [ "$got" = "$want" ] || e2e_fail "DISPLAY \"$d\", arguments \"$args\": $got, want $want"
done
echo "e2e play_without_display: ok"
