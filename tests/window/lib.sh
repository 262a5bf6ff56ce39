# Shared by the window tests: an Xvfb of our own, the real program in it,
# screenshots and their colours. Source it with the program as $1.
set -uo pipefail
program=$1
work=$(mktemp -d)
# The program's recovery copies stay inside the test.
export XDG_STATE_HOME="$work/state"
xvfb_pid=""
app_pid=""
wid=""

cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP  # so that cleanup runs when the test is stopped

fail() {
  echo "FAILED: $*"
  for f in "$work"/app.out "$work"/app.err "$work"/xvfb.err; do
    [ -s "$f" ] && { echo "--- ${f##*/}"; tail -n 40 "$f"; }
  done
  exit 1
}

# Runs "$@" every 0.1 s until it succeeds; false after the given seconds.
retry_for() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# Xvfb chooses a free display itself and writes its number when it is ready.
# The screen is 1024 x 768 unless given.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
  xvfb_pid=$!
  retry_for 15 grep -q '^[0-9]' "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# launch FOLDER NAME OPTIONS...: the program in the background in the fresh
# FOLDER (its C:), its output in NAME.out and NAME.err of the work folder.
# Leaks inside the desktop libraries are not ours (lsan.supp); ours still count.
launch() {
  local folder=$1 name=$2 supp
  shift 2
  supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
  rm -rf "$folder" && mkdir "$folder"
  (cd "$folder" && LSAN_OPTIONS="suppressions=$supp:print_suppressions=0" SDL_VIDEODRIVER=x11 \
    exec "$program" "$@" >"$work/$name.out" 2>"$work/$name.err") &
}

# The program with the given options in a fresh folder, until its window shows.
start_program() {
  launch "$work/c" app "$@"
  app_pid=$!
  # "*Spritewerk" while a picture has unsaved changes.
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^[*]?Spritewerk$' | head -n 1)
  [ -n "$wid" ] || fail "no window titled Spritewerk"
}

# The window's title is exactly the text.
titled() { [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "$1" ]; }

# Ended: gone, or a zombie waiting for us.
program_ended() { [ ! -d "/proc/$app_pid" ] || grep -q "^State:[[:space:]]*Z" "/proc/$app_pid/status" 2>/dev/null; }

# Ends the program at once, as a crash or a power cut would.
kill_program() {
  kill -KILL "$app_pid"
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

# Waits for the program to end by itself and checks its status.
expect_end() {
  local status=$1 why=$2
  retry_for 20 program_ended || fail "$why did not end the program"
  wait "$app_pid"
  local got=$?
  app_pid=""
  [ "$got" -eq "$status" ] || fail "after $why the program ended with status $got, not $status"
}

shot="$work/shot.ppm"
snap() {
  xwd -silent -id "$wid" -out "$work/shot.xwd" 2>/dev/null && convert "xwd:$work/shot.xwd" "$shot" 2>/dev/null
}
# The distinct colours of the rectangle W x H at X, Y of the last snap, as #RRGGBB lines.
colours() {
  convert "$shot" -crop "$3x$4+$1+$2" +repage -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'
}
save_snap() { cp "$shot" "$work/$1.ppm"; }
# same_image FILE [OPTIONS...]: the last snap is pixel for pixel the image
# FILE (compare's OPTIONS, e.g. -extract, choose a part of both).
same_image() { [ "$(compare -metric AE "${@:2}" "$shot" "$1" null: 2>&1)" = "0" ]; }
# The last snap is pixel for pixel the one saved as NAME.
same_as() { same_image "$work/$1.ppm"; }
# only "COLOURS..." X Y W H: the rectangle has exactly these colours (sorted).
only() { [ "$(colours "${@:2}" | sort -u | tr '\n' ' ')" = "$1 " ]; }
has() { colours "${@:2}" | grep -qx "$1"; }
lacks() { ! has "$@"; }

black='#000000'
grey='#AAAAAA'    # colour 7 (42, 42, 42) widened to 8 bits
yellow='#FFFF55'  # colour 14 (63, 63, 21)
white='#FFFFFF'   # colour 15
red='#AA0000'     # colour 4

frame_shown() {
  only "$grey" 0 0 800 1 && only "$grey" 0 599 800 1 && only "$grey" 0 0 1 600 && only "$grey" 799 0 1 600
}

main_menu_shown() { snap && frame_shown && only "$black $grey" 2 81 280 500; }
# The main menu with a set pixel in the box of slot 1.
pixel_set() { main_menu_shown && has "$white" 15 10 48 48; }
# "Ungesicherte Bilder wiederherstellen J/N ?" at start: 46 cells by 5,
# centred, colour 15 on 4.
recovery_question_shown() { snap && only "$red $white" 216 265 368 70 && has "$white" 232 293 336 14; }
