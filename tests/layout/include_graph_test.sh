#!/usr/bin/env bash
# The include-graph check on small trees of its own: a clean tree passes both checks; an include
# against the directions and a cycle inside a folder fail, each named.
set -u
bin=${INCLUDE_GRAPH:?}
tmp=$(mktemp -d /tmp/stonerise-includes-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail=0
src() {  # src FILE LINE...: a source file of the test tree
  local file=$1
  shift
  mkdir -p "$(dirname "$tmp/$file")"
  printf '%s\n' "$@" >"$tmp/$file"
}
expect() {  # expect STATUS TEXT -- COMMAND...: the status and a line of the output
  local want=$1 text=$2
  shift 3
  local out status
  out=$("$@" 2>&1)
  status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: $* gave status $status (wanted $want) and no line \"$text\":"
    echo "$out"
    fail=1
  fi
}

src app/shell.cpp '#include "app/shell.h"' '#include "app/screens.h"' '#include "game/rules.h"'
src app/shell.h '#pragma once'
src app/screens.cpp '#include "app/screens.h"' '#include "render/draw.h"'
src app/screens.h '#pragma once' '#include "board/board.h"'
src game/rules.cpp '#include "game/rules.h"' '  #include "board/board.h"' '#include <vector>'
src game/rules.h '#pragma once'
src board/board.h '#pragma once' '#include "platform/fatal.h"'
src render/draw.h '#pragma once' '#include "models/matrix.h"'
expect 0 "includes, every one in an allowed direction" -- "$bin" "$tmp" directions
expect 0 "no include cycle among the 2 modules of app/" -- "$bin" "$tmp" cycles app

# The screens call back into the shell: a cycle of two modules, through a header.
src app/screens.h '#pragma once' '#include "board/board.h"' '#include "app/shell.h"'
src app/shell.h '#pragma once' '#include "app/screens.h"'
expect 1 "FAIL: 2 modules include each other in a cycle: screens shell" -- "$bin" "$tmp" cycles app
expect 1 "the fewest includes whose removal leaves no cycle (1):" -- "$bin" "$tmp" cycles app

# The rules reach up into drawing, and the board into the rules.
src game/rules.cpp '#include "game/rules.h"' '#include "render/draw.h"'
src board/board.h '#pragma once' '#include "game/rules.h"'
expect 1 'FAIL: game/rules.cpp:2 includes "render/draw.h": game/ may not include render/' -- "$bin" "$tmp" directions
expect 1 'FAIL: board/board.h:2 includes "game/rules.h": board/ may not include game/' -- "$bin" "$tmp" directions
expect 1 "FAIL: no includes found" -- "$bin" "$tmp/none" directions
[ $fail = 0 ] && echo "the include-graph check passes a clean tree and names each fault"
exit $fail
