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

# Without a window manager the window sits at the top left. The menu bar
# alone is not the client: count the colours of the page area below it,
# which is one flat colour until the client draws text and images there.
colours=0
while :; do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "matwise exited early:"; cat "$work/app.log"; exit 1
  fi
  if import -window root "$work/shot.png" 2>/dev/null; then
    colours=$(convert "$work/shot.png" -crop 1000x700+10+60 +repage -format '%k' info: 2>/dev/null || echo 0)
    if ((colours > 16)); then break; fi
  fi
  ((SECONDS < end)) || { echo "nothing drawn within ${deadline_s}s (colours: $colours)"; cat "$work/app.log"; exit 1; }
  sleep 0.5
done

cp "$work/shot.png" "$shot"
echo "client drawn ($colours colours); screenshot at $shot"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
app_pid=

# The client reports its first drawn screen through the bridge, under the
# window's content policy, and breaks none of it: the console (copied to
# stdout with the developer tools) names no refused load or inline code.
MATWISE_SHELL_EXIT_AFTER_FIRST_DRAW=1 MATWISE_SHELL_DEVTOOLS=1 "$exe" >"$work/first.log" 2>&1 &
app_pid=$!
end=$((SECONDS + deadline_s))
while kill -0 "$app_pid" 2>/dev/null; do
  ((SECONDS < end)) || { echo "no first draw reported within ${deadline_s}s:"; cat "$work/first.log"; exit 1; }
  sleep 0.2
done
status=0
wait "$app_pid" || status=$?
app_pid=
if ((status != 0)) || ! grep -q '^first draw: [0-9.]* s$' "$work/first.log"; then
  echo "the first draw was not reported (status $status):"; cat "$work/first.log"; exit 1
fi
if grep -qi 'content security policy' "$work/first.log"; then
  echo "the client broke its content policy:"; grep -i 'content security policy' "$work/first.log"; exit 1
fi
echo "first draw reported ($(grep '^first draw: ' "$work/first.log")), no content policy violation"

# The bridge, end to end: a page served over http and named by
# MATWISE_SHELL_URL calls through the injected script and paints its verdict.
if ! command -v python3 >/dev/null; then
  echo "bridge check skipped: python3 is needed to serve the test page"
  exit 0
fi
cat >"$work/bridge.html" <<'HTML'
<!doctype html>
<html><head><title>Page title</title></head>
<body style="margin:0;height:100vh;background:#808080"><script>
(async () => {
  const invoke = (cmd, args) => window.__MATWISE__.core.invoke(cmd, args);
  try {
    if (!window.__MATWISE__ || !window.__MATWISE_INTERNALS__) throw new Error('no bridge globals');
    const version = await invoke('plugin:app|version');
    if (version !== '1.0.940') throw new Error('version ' + version);
    const update = await invoke('plugin:updater|check', {});
    if (update !== null) throw new Error('update ' + JSON.stringify(update));
    const refusal = await invoke('plugin:process|exit', { code: 0 }).then(() => null, (e) => e);
    if (!refusal || refusal.code !== 'not_granted') throw new Error('exit was not refused');
    document.title = 'Changed by the page';
    document.body.style.background = '#00c000';
  } catch (e) {
    document.body.style.background = '#c00000';
    console.error(e);
  }
})();
</script></body></html>
HTML
python3 - "$work" >"$work/port" 2>"$work/http.log" <<'PY' &
import functools, http.server, socketserver, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
with socketserver.TCPServer(("127.0.0.1", 0), handler) as httpd:
    print(httpd.server_address[1], flush=True)
    httpd.serve_forever()
PY
http_pid=$!
trap 'kill $http_pid 2>/dev/null; cleanup' EXIT
until [[ -s $work/port ]]; do
  ((SECONDS < end + 30)) || { echo "test page server did not start"; cat "$work/http.log"; exit 1; }
  sleep 0.1
done
port=$(cat "$work/port")

MATWISE_SHELL_URL="http://127.0.0.1:$port/bridge.html" MATWISE_SHELL_DEVTOOLS=1 "$exe" >"$work/app.log" 2>&1 &
app_pid=$!
end=$((SECONDS + deadline_s))
verdict=
while [[ -z $verdict ]]; do
  kill -0 "$app_pid" 2>/dev/null || { echo "matwise exited early:"; cat "$work/app.log"; exit 1; }
  if import -window root "$work/bridge.png" 2>/dev/null; then
    case $(convert "$work/bridge.png" -format '%[hex:p{500,400}]' info: 2>/dev/null) in
      00C000*) verdict=pass ;;
      C00000*) verdict=fail ;;
    esac
  fi
  [[ -n $verdict ]] && break
  ((SECONDS < end)) || { echo "bridge page gave no verdict within ${deadline_s}s"; cat "$work/app.log"; exit 1; }
  sleep 0.5
done
if [[ $verdict != pass ]]; then
  echo "bridge page failed:"; cat "$work/app.log"; exit 1
fi
# The page changed its document title; the window keeps its own.
if command -v xwininfo >/dev/null; then
  names=$(xwininfo -root -tree)
  grep -q '"Matwise"' <<<"$names" || { echo "window title is not Matwise:"; echo "$names"; exit 1; }
  ! grep -q 'Changed by the page' <<<"$names" || { echo "the page's title reached the window"; exit 1; }
fi
echo "bridge answered the granted calls and refused plugin:process|exit; window title stayed Matwise"
