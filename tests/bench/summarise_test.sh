# The benchmark summary: figures from FIGURE lines and from Google Benchmark CSV, each with the
# ratio to its reference and the goal's verdict.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; echo "--- summary ---"; cat "$dir/summary"; exit 1; }

cat >"$dir/obj.out" <<'OUT'
chatter before the figures
FIGURE|obj_read_01, 1M vertices|0.41|s|tinyobjloader|0.95|<=0.5
FIGURE|instructions, 5k vertices|7|M|tinyobjloader|10|<=0.6
FIGURE|nothing to divide by|3|s|empty|0|
FIGURE|cores, title|0.12|cores|uncapped|2.4|value<=0.3
FIGURE|frames a second, game|54|fps|uncapped|300|value>=55
a line about the ratio that is not quoted, figures were given
OUT
cat >"$dir/frames.csv" <<'CSV'
name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,error_occurred,error_message
"BM_Immediate/0",100,2,2,ms,,,,,
"BM_Immediate/1",100,1500,1500,us,,,,,
"BM_DisplayList/0",100,1,1,ms,,,"reference",,
"BM_DisplayList/1",100,500,500,us,,,"reference",,
"BM_Broken/0",0,0,0,ns,,,,true,"no window"
CSV
cat >"$dir/solo.csv" <<'CSV'
name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,error_occurred,error_message
"BM_Read/64",10,300,300,ns,,,,,
"BM_Read_ref",10,200,200,ns,,,,,
CSV
printf 'start-up 0.3 s, floor 0.2 s, ratio 1.5\nno figure here\n' >"$dir/startup.out"
# Raw Google Benchmark rows beside ratio lines of the benchmark's own (reader.out below).
cat >"$dir/reader.csv" <<'CSV'
name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,error_occurred,error_message
"objRead01/min_time:5.000",4,643,643,ms,,,,,
CSV
cat >"$dir/raw.csv" <<'CSV'
name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,error_occurred,error_message
"BM_Alone",4,643,643,ms,,,,,
CSV
cat >"$dir/reader.out" <<'OUT'
model: 1000000 vertices, 80.1 MB
obj_read_01 / tinyobjloader time: 0.432 (goal 0.5 or less)
immediate / display lists, fog on: 0.91 (goal 0.95 or more)
obj_read_01 / plain read time:    2.31
  ratio full / floor:     1.234  (goal 1.5 or less)
a ratio worth a look, not quoted as the ratio lines above are figures
OUT

awk -f "$(dirname "$0")/../../bench/summarise.awk" "$dir"/*.out "$dir"/*.csv >"$dir/summary" || fail "awk failed"

# One row per figure: benchmark, figure, reference, ratio, goal verdict (blanks squeezed).
expect_row() {
  tr -s ' ' <"$dir/summary" | grep -qF -- "$1" || fail "no row '$1'"
}
expect_row "obj obj_read_01, 1M vertices 0.41 s tinyobjloader 0.95 s 0.432 <=0.5 met"
expect_row "obj instructions, 5k vertices 7 M tinyobjloader 10 M 0.700 <=0.6 MISSED"
expect_row "obj nothing to divide by 3 s empty 0 s -"
# A goal on the figure itself is judged on its value, whatever the ratio to the reference.
expect_row "obj cores, title 0.12 cores uncapped 2.4 cores 0.050 value<=0.3 met"
expect_row "obj frames a second, game 54 fps uncapped 300 fps 0.180 value>=55 MISSED"
# Ratio lines a benchmark prints itself: ours before the slash, the reference after it.
expect_row "reader obj_read_01 tinyobjloader time 0.432 <=0.5 met"
expect_row "reader immediate display lists, fog on 0.910 >=0.95 MISSED"
expect_row "reader obj_read_01 plain read time 2.310"
expect_row "reader full floor 1.234 <=1.5 met"
! grep -q "objRead01" "$dir/summary" || fail "a raw time shown beside the benchmark's own ratios"
expect_row "raw BM_Alone 643.000 ms (no reference) -"
! grep -q "model:" "$dir/summary" || fail "a line without a ratio became a figure"
! grep -q "worth a look" "$dir/summary" || fail "a ratio line quoted although the benchmark gave figures"
# Rows pair with the reference of the same arguments; units are brought to one scale.
expect_row "frames BM_Immediate/0 2.000 ms BM_DisplayList/0 1.000 ms 2.000"
expect_row "frames BM_Immediate/1 1.500 ms BM_DisplayList/1 500.000 us 3.000"
# A lone reference serves every row, whatever their arguments.
expect_row "solo BM_Read/64 300.0 ns BM_Read_ref 200.0 ns 1.500"
# Lines of a benchmark without FIGURE lines that mention a ratio, and errors, are quoted.
expect_row "startup (its own lines):"
expect_row " start-up 0.3 s, floor 0.2 s, ratio 1.5"
expect_row " BM_Broken/0: error no window"
! grep -q "no figure here" "$dir/summary" || fail "a line without a ratio was quoted"
! grep -q "not quoted" "$dir/summary" || fail "ratio lines quoted although figures were given"
! grep -q "BM_DisplayList/0 .*BM_DisplayList" "$dir/summary" || fail "a reference got a row of its own"
echo "bench summary: ok"
