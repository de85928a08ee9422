# Collects the figures of a benchmark run into one table: each figure, its reference, the ratio
# of the two and the goal. Input files (named <benchmark>.out or <benchmark>.csv):
#   .out  a benchmark's console; lines "FIGURE|name|value|unit|reference|reference value|goal"
#         are figures (goal optional: "<=0.5", ">=0.95" for the ratio; "value<=0.3" for a goal
#         on the figure itself, the reference shown beside it), and so are ratio lines of the form
#         "ours / theirs what: 0.43 (spread 0.41 to 0.45, ...; goal 0.5 or less)" (spread and
#         goal optional, "or more" also taken); other lines that mention a ratio are quoted
#         when the benchmark gave no figure.
#   .csv  Google Benchmark's CSV output; a row labelled "reference" (or named ..._ref or
#         ...Reference) is the reference of the other rows with the same arguments.
# Usage: awk -f summarise.awk RESULTS...
BEGIN { FS = "\n"; nrow = 0; scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9 }

function bench_name(path,   n) {
  n = path
  sub(/.*\//, "", n)
  sub(/\.(out|csv)$/, "", n)
  return n
}

function add(bench, figure, value, unit, ref, refvalue, goal) {
  nrow++
  rb[nrow] = bench; rf[nrow] = figure; rv[nrow] = value; ru[nrow] = unit
  rr[nrow] = ref; rrv[nrow] = refvalue; rg[nrow] = goal
}

function unquote(s) { gsub(/^"|"$/, "", s); return s }

# "name: 0.432 (goal 0.5 or less)" -> a figure whose ratio is given, not computed.
function ratio_line(b, line,   name, rest, value, goal, g) {
  name = line; sub(/: *[-+0-9.eE]+.*$/, "", name); sub(/^[ \t]+/, "", name); sub(/^ratio /, "", name)
  rest = line; sub(/^[^:]*: */, "", rest)
  value = rest; sub(/[^-+0-9.eE].*$/, "", value)
  goal = ""
  if (match(rest, /goal [<>]?=? *[0-9.]+( or (less|more))?/)) {
    g = substr(rest, RSTART + 5, RLENGTH - 5)
    if (g ~ /or more/) { sub(/ or more/, "", g); goal = ">=" g }
    else if (g ~ /or less/) { sub(/ or less/, "", g); goal = "<=" g }
    else { gsub(/ /, "", g); goal = g ~ /^[<>]/ ? g : "<=" g }
  }
  nrow++
  # "ours / theirs what": the figure is ours, the reference theirs.
  rb[nrow] = b; rv[nrow] = ""; ru[nrow] = ""; rrv[nrow] = ""
  rf[nrow] = substr(name, 1, index(name, " / ") - 1); rr[nrow] = substr(name, index(name, " / ") + 3)
  rg[nrow] = goal; given[nrow] = value
  if (match(rest, /spread [-+0-9.eE]+ to [-+0-9.eE]+/)) spread[nrow] = substr(rest, RSTART + 7, RLENGTH - 7)
}

# Pipe-separated figure lines.
FILENAME ~ /\.out$/ {
  b = bench_name(FILENAME)
  if ($0 ~ /^FIGURE\|/) {
    n = split($0, f, "|")
    add(b, f[2], f[3], f[4], f[5], f[6], n >= 7 ? f[7] : "")
    hasFigures[b] = 1
  } else if ($0 ~ /^[^:]+ \/ [^:]+: *[-+]?[0-9.]+/) {
    ratio_line(b, $0)
    hasFigures[b] = 1
  } else if (tolower($0) ~ /ratio/) {
    quoted[b] = quoted[b] "    " $0 "\n"
  }
  seen[b] = 1
  next
}

# Google Benchmark CSV: name,iterations,real_time,cpu_time,time_unit,...,label,...
FILENAME ~ /\.csv$/ {
  b = bench_name(FILENAME)
  seen[b] = 1
  if ($0 !~ /^"/) next  # the header and any warning
  n = split($0, c, ",")
  name = unquote(c[1]); label = unquote(c[8]); err = unquote(c[9])
  if (err == "true") { quoted[b] = quoted[b] "    " name ": error " unquote(c[10]) "\n"; next }
  base = name; args = ""
  if (index(name, "/")) { base = substr(name, 1, index(name, "/") - 1); args = substr(name, index(name, "/")) }
  ns = c[3] * scale[c[5]]
  k = ++ngb[b]
  gn[b, k] = name; gargs[b, k] = args; gns[b, k] = ns
  gref[b, k] = (label == "reference" || base ~ /(_ref|Reference)$/)
  if (gref[b, k]) { nref[b]++; refByArgs[b, args] = k; lastRef[b] = k }
  next
}

function pretty_time(ns) {
  if (ns >= 1e9) return sprintf("%.3f s", ns / 1e9)
  if (ns >= 1e6) return sprintf("%.3f ms", ns / 1e6)
  if (ns >= 1e3) return sprintf("%.3f us", ns / 1e3)
  return sprintf("%.1f ns", ns)
}

function verdict(ratio, goal,   bound) {
  if (goal == "" || ratio == "") return ""
  bound = goal; sub(/^[<>]=?/, "", bound)
  if (goal ~ /^<=/) return ratio <= bound + 0 ? "met" : "MISSED"
  if (goal ~ /^>=/) return ratio >= bound + 0 ? "met" : "MISSED"
  if (goal ~ /^</) return ratio < bound + 0 ? "met" : "MISSED"
  if (goal ~ /^>/) return ratio > bound + 0 ? "met" : "MISSED"
  return ""
}

END {
  # Google Benchmark rows become figures against their references.
  for (b in ngb)
    for (k = 1; k <= ngb[b]; k++) {
      if (gref[b, k]) continue
      r = ((b, gargs[b, k]) in refByArgs) ? refByArgs[b, gargs[b, k]] : (nref[b] == 1 ? lastRef[b] : 0)
      if (r) add(b, gn[b, k], gns[b, k], "ns", gn[b, r], gns[b, r], "")
      # Rows without a reference are raw times: shown only when the benchmark gave no figure.
      else if (!(b in hasFigures)) add(b, gn[b, k], gns[b, k], "ns", "", "", "")
    }

  printf "%-16s %-38s %14s  %-40s %14s %8s %-16s %s\n", "benchmark", "figure", "value", "reference", "value", "ratio", "spread", "goal"
  for (i = 1; i <= nrow; i++) {
    ratio = (i in given) ? given[i] + 0 : (rrv[i] != "" && rrv[i] + 0 != 0) ? rv[i] / rrv[i] : ""
    goal = rg[i]; judged = ratio
    if (goal ~ /^value/) { sub(/^value/, "", goal); judged = rv[i] + 0 }
    v = ru[i] == "ns" ? pretty_time(rv[i]) : (rv[i] == "" ? "" : rv[i] " " ru[i])
    rvs = rr[i] == "" ? "" : (ru[i] == "ns" ? pretty_time(rrv[i]) : rrv[i] " " ru[i])
    printf "%-16s %-38s %14s  %-40s %14s %8s %-16s %s\n", rb[i], rf[i], v, (rr[i] == "" ? "(no reference)" : rr[i]), rvs,
      (ratio == "" ? "-" : sprintf("%.3f", ratio)), ((i in spread) ? spread[i] : ""),
      (rg[i] == "" ? "" : rg[i] " " verdict(judged, goal))
  }
  for (b in seen)
    if (!(b in hasFigures) && quoted[b] != "") printf "%s (its own lines):\n%s", b, quoted[b]
}
