# Nothing in the program seeds the generator: no call of the seeding routines in its sources,
# so every run draws the same sequence. The pattern is tried on lines that must match and lines
# that must not, so that a pattern that finds nothing fails too.
set -u
src=${SOURCE_DIR:?}
pattern='(^|[^A-Za-z0-9_])(std::)?(srand|srandom|srand48|seed48|lcong48|initstate|setstate)[[:space:]]*\('
fail=0
for line in 'srand(time(NULL));' '  std::srand(42);' 'x = srandom (1);' 'seed48(s);'; do
  printf '%s\n' "$line" | grep -Eq "$pattern" || { echo "FAIL: the pattern misses: $line"; fail=1; }
done
for line in 'int r = rand();' 'mysrand(1);' '// srand is never called'; do
  printf '%s\n' "$line" | grep -Eq "$pattern" && { echo "FAIL: the pattern takes: $line"; fail=1; }
done
dirs=()
for d in app board game models platform render scores sound; do
  [ -d "$src/$d" ] && dirs+=("$src/$d")
done
[ ${#dirs[@]} -gt 0 ] || { echo "FAIL: no source folders under $src"; exit 1; }
# Comment lines may name the routines; code may not call them.
found=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "${dirs[@]}" |
  grep -vE ':[0-9]+:[[:space:]]*//' || true)
if [ -n "$found" ]; then
  echo "FAIL: the program seeds the generator:"
  echo "$found"
  fail=1
fi
[ $fail = 0 ] && echo "no seeding call in: ${dirs[*]}"
exit $fail
