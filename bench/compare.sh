#!/usr/bin/env bash
# Side by side with other list controls, in one run: builds the peers' harnesses found in
# $ZELMOR_PEERS (wxpg: a wxPropertyGrid, imgui: a Dear ImGui property table; each as its README
# says), starts its own X server, runs ours and theirs in interleaved rounds and prints the
# table of medians with our ratios. Also measures how each figure grows with the row count and
# draws that as a chart.
#
#   bench/compare.sh BUILD_DIR
#   REPS=5 N=100000 GROWTH_NS="1000 10000 100000 1000000" STARTUP_REPS=3 bench/compare.sh build
#
# Results go to BUILD_DIR/compare/: results.jsonl, table.md, growth.md, growth.png.
set -u
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
PEERS=${ZELMOR_PEERS:-}
REPS=${REPS:-5}
N=${N:-100000}
GROWTH_NS=${GROWTH_NS:-"1000 10000 100000 1000000"}
# wxPropertyGrid holds about 2.4 kB per row: a million rows would take gigabytes.
WX_MAX_N=${WX_MAX_N:-100000}
STARTUP_REPS=${STARTUP_REPS:-3}
OUT=$BUILD/compare
mkdir -p "$OUT"
: >"$OUT/results.jsonl"
note() { echo "# $*" >&2; }

OURS=$BUILD/bench/window_bench
DEMO=$BUILD/demo/zelmor_demo
# ZELMOR_BEFORE: another build folder of ours (an older version), measured in the same rounds.
BEFORE=${ZELMOR_BEFORE:-}
if [ -n "$BEFORE" ] && [ ! -x "$BEFORE/bench/window_bench" ]; then
  note "no window_bench in ZELMOR_BEFORE=$BEFORE: measuring without it"
  BEFORE=
fi
[ -x "$OURS" ] || { echo "window_bench is not built (it needs libxtst-dev)" >&2; exit 1; }

# The peers: each is built out of its folder into BUILD/peers, nothing of theirs is copied.
WX= IM= XWATCH=
if [ -z "$PEERS" ]; then
  note "ZELMOR_PEERS is not set: measuring ours alone (set it to the folder holding wxpg/ and imgui/)"
else
  build_peer() {  # build_peer NAME -> path of its bench, empty when it cannot be built
    local src=$PEERS/$1 dst=$BUILD/peers/$1
    [ -f "$src/CMakeLists.txt" ] || { note "no $1 in $PEERS"; return; }
    if { cmake -S "$src" -B "$dst" -DCMAKE_BUILD_TYPE=Release && cmake --build "$dst" -j"${JOBS:-4}"; } \
         >"$OUT/build-$1.log" 2>&1; then
      echo "$dst/bench"
    else
      note "$1 did not build (see $OUT/build-$1.log; its README lists the packages it needs)"
    fi
  }
  WX=$(build_peer wxpg)
  IM=$(build_peer imgui)
  if [ -f "$PEERS/xwatch.c" ]; then
    cc -O2 -o "$BUILD/peers/xwatch" "$PEERS/xwatch.c" -lX11 2>"$OUT/build-xwatch.log" && XWATCH=$BUILD/peers/xwatch
  fi
fi
[ -n "$XWATCH" ] || note "no start-up watcher (xwatch.c in ZELMOR_PEERS): start-up is not measured"

# An X server of our own, on a display number it picks itself.
XVFB_PID=
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi; }
trap cleanup EXIT
trap 'exit 130' INT TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$OUT/display" >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
d=
for _ in $(seq 1 100); do d=$(cat "$OUT/display" 2>/dev/null); [ -n "$d" ] && break; sleep 0.1; done
[ -n "$d" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$d GDK_BACKEND=x11
note "Xvfb on $DISPLAY; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "{\"mode\":\"machine\",\"nproc\":$(nproc),\"loadavg_before\":\"$(cut -d' ' -f1-3 /proc/loadavg)\"}" >>"$OUT/results.jsonl"

seq_no=0
one() {  # one WHO MODE ARGS...   (WHO: ours | wx | imgui)
  local who=$1 mode=$2; shift 2
  seq_no=$((seq_no + 1))
  local tag line bin envs=""
  tag=$(printf '%03d-%s-%s' "$seq_no" "$who" "$mode")
  case $who in
    ours) bin=$OURS ;;
    before) bin=$BEFORE/bench/window_bench ;;
    wx) bin=$WX; envs="BENCH_KINDS=string BENCH_NOEXTRA=1" ;;
    imgui) bin=$IM; envs="BENCH_RENDERER=software BENCH_FBACCEL=0" ;;
  esac
  if [ "$mode" = startup ]; then
    local cmd=("$bin" startup)
    [ "$who" = ours ] && cmd=("$DEMO")
    [ "$who" = before ] && cmd=("$BEFORE/demo/zelmor_demo")
    env $envs BENCH_HOLD=3 "$XWATCH" "$OUT/$tag.json" -- "${cmd[@]}" >"$OUT/$tag.out" 2>"$OUT/$tag.err"
    line=$(grep -m1 '^{' "$OUT/$tag.json" 2>/dev/null)
    [ -n "$line" ] && line="${line%\}},\"mode\":\"startup\",\"ok\":true}"
  else
    env $envs timeout 600 "$bin" "$mode" "$@" >"$OUT/$tag.out" 2>"$OUT/$tag.err"
    line=$(grep -m1 '^{' "$OUT/$tag.out")
  fi
  [ -n "$line" ] || line="{\"mode\":\"$mode\",\"ok\":false}"
  line="${line%\}},\"who\":\"$who\",\"n\":${1:-0},\"run\":\"$tag\"}"
  echo "$line" >>"$OUT/results.jsonl"
  grep -q '"ok":true' <<<"$line" || note "$tag did not report ok (see $OUT/$tag.*)"
}
peers() { echo ours; [ -n "$BEFORE" ] && echo before; [ -n "$WX" ] && echo wx; [ -n "$IM" ] && echo imgui; }

for rep in $(seq 1 "$REPS"); do
  note "round $rep of $REPS"
  for who in $(peers); do one "$who" populate "$N"; done
  for who in $(peers); do one "$who" click "$N" 16; done
  for who in $(peers); do one "$who" keys "$N" 10; done
  # A start-up is short and the machine's noise large: several interleaved starts per round.
  if [ -n "$XWATCH" ]; then
    for _ in $(seq 1 "$STARTUP_REPS"); do for who in $(peers); do one "$who" startup; done; done
  fi
done
note "growth with the row count: $GROWTH_NS"
for n in $GROWTH_NS; do
  for who in $(peers); do
    [ "$who" = wx ] && [ "$n" -gt "$WX_MAX_N" ] && continue
    one "$who" populate "$n"
    one "$who" click "$n" 8
    one "$who" keys "$n" 6
  done
done
note "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "{\"mode\":\"machine\",\"loadavg_after\":\"$(cut -d' ' -f1-3 /proc/loadavg)\"}" >>"$OUT/results.jsonl"
PY=python3
/usr/bin/python3 -c "import matplotlib" 2>/dev/null && ! python3 -c "import matplotlib" 2>/dev/null && PY=/usr/bin/python3
"$PY" "$HERE/compare.py" "$OUT" "$N"
