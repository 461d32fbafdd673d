#!/usr/bin/env bash
# Starts the real program on a private X display and waits until the client
# has drawn something, then keeps the screenshot.
#   smoke_test.sh MATWISE_EXECUTABLE SCREENSHOT.png
set -euo pipefail
exe=$1
shot=$2
deadline_s=${MATWISE_SMOKE_DEADLINE:-60}

if ! command -v Xvfb >/dev/null || ! command -v import >/dev/null; then
  echo "smoke test skipped: Xvfb and ImageMagick's import are needed (apt-get install xvfb imagemagick)"
  exit 77
fi

# A display number nobody uses: no socket, no lock file.
display=
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=$n; break; fi
done
[[ -n $display ]] || { echo "no free X display between :90 and :140"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  set +e
  if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
unset WAYLAND_DISPLAY MATWISE_SHELL_URL
export NO_AT_BRIDGE=1 XDG_RUNTIME_DIR="$work"

end=$((SECONDS + deadline_s))
until xdpyinfo >/dev/null 2>&1 || import -window root -crop 1x1+0+0 "$work/probe.png" 2>/dev/null; do
  ((SECONDS < end)) || { echo "Xvfb did not come up"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.2
done

"$exe" >"$work/app.log" 2>&1 &
app_pid=$!

# The root window is black until something is drawn; the client's window
# brings more colours than a blank page (one or two).
colours=0
while :; do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "matwise exited early:"; cat "$work/app.log"; exit 1
  fi
  if import -window root "$work/shot.png" 2>/dev/null; then
    colours=$(identify -format '%k' "$work/shot.png" 2>/dev/null || echo 0)
    if ((colours > 8)); then break; fi
  fi
  ((SECONDS < end)) || { echo "nothing drawn within ${deadline_s}s (colours: $colours)"; cat "$work/app.log"; exit 1; }
  sleep 0.5
done

cp "$work/shot.png" "$shot"
echo "client drawn ($colours colours); screenshot at $shot"
