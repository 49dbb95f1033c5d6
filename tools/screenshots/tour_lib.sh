# Shared by the screen tours (sourced, not run): a private Xvfb, screenshots,
# mouse drags and the app started full-screen in a theme of its own.
# The caller sets: root (the checkout), out (the screenshot folder), work (a
# scratch folder it removes).
app="$root/build/src/app/plimsy-chord-maker"

start_xvfb() { # WIDTH HEIGHT: on a display number no other X server holds
  local number=$((70 + RANDOM % 29))
  while [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; do
    number=$((number + 1))
  done
  display=:$number
  Xvfb "$display" -screen 0 "${1}x${2}x24" >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  screen_width=$1
  screen_height=$2
  sleep 1
}

stop_xvfb() { kill "${xvfb_pid:-0}" 2>/dev/null || true; sleep 0.5; }

shoot() { # NAME: the whole screen into $out/NAME.png (import sees dialogs xwd shows black)
  sleep 0.6
  import -window root "$out/$1.png"
  echo "$out/$1.png"
}

drag_and_hold() { # X1 Y1 X2 Y2 [SECONDS]: press, move in steps, wait; no release
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    sleep 0.08
  done
  sleep "${5:-0.2}"
}

drag() { # X1 Y1 X2 Y2: press, move in steps, release
  drag_and_hold "$@"
  xdotool mouseup 1
}

start_app() { # THEME [SONG [HOME]]: the app on the whole screen, past its splash
  local home=${3:-"$work/home-$1-$RANDOM"}
  mkdir -p "$home/.config/plimsy"
  [[ $1 == dark ]] && printf '[General]\ndark_mode=true\n' > "$home/.config/plimsy/plimsy-chord-maker.conf"
  local arguments=()
  [[ -n "${2:-}" ]] && arguments=("$2")
  HOME=$home XDG_CONFIG_HOME=$home/.config "$app" "${arguments[@]}" >/dev/null 2>&1 &
  app_pid=$!
  sleep 3.5
  local window
  window=$(xdotool search --name "Plimsy Chord Maker$" | head -1)
  xdotool windowmove "$window" 0 0 windowsize "$window" "$screen_width" "$screen_height"
  sleep 0.8
}

# A value of a saved song: the file and a Python expression over it as d.
field() {
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$@"
}
focus_window() { xdotool windowfocus --sync "$(xdotool search --name "Plimsy Chord Maker$" | head -1)"; sleep 0.3; }

stop_app() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }

# Checks for tours that look into the saved songs: "ok: WHAT" or "FAILED:
# WHAT: got …, want …", counted in $failures.
failures=0
check() { # what got want
  if [[ "$2" == "$3" ]]; then echo "ok: $1"; else echo "FAILED: $1: got '$2', want '$3'"; failures=$((failures + 1)); fi
}

