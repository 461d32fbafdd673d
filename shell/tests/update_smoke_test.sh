#!/usr/bin/env bash
# The self-update end to end with the real program on a private X display: a
# page of a local server (standing in for the client, without the yes/no
# question) checks, downloads and installs a signed package served next to
# it, then asks for the restart, which must start the newly installed
# program. A second run serves a tampered package: refused, nothing replaced.
#   update_smoke_test.sh MATWISE_EXECUTABLE
set -euo pipefail
exe=$1
deadline_s=${MATWISE_SMOKE_DEADLINE:-60}

for tool in Xvfb python3 minisign tar; do
  if ! command -v $tool >/dev/null; then
    echo "update smoke test skipped: $tool is needed (apt-get install xvfb python3 minisign tar)"
    exit 77
  fi
done

display=
for n in $(seq 141 190); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=$n; break; fi
done
[[ -n $display ]] || { echo "no free X display between :141 and :190"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  set +e
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
unset WAYLAND_DISPLAY MATWISE_SHELL_URL MATWISE_UPDATE_INSTALL_DIR
export NO_AT_BRIDGE=1 XDG_RUNTIME_DIR="$work"

# The signing key and the new build: a stand-in program that records that it
# was started and by which build.
mkdir -p "$work/keys" "$work/site" "$work/new/matwise"
minisign -G -f -W -p "$work/keys/update.pub" -s "$work/keys/update.sec" >/dev/null </dev/null
cat >"$work/new/matwise/matwise" <<SH
#!/bin/sh
echo "new build started" >"$work/started"
SH
chmod 755 "$work/new/matwise/matwise"
echo 1.0.941 >"$work/new/matwise/build.txt"
tar -C "$work/new" -czf "$work/site/good.tar.gz" matwise
minisign -S -s "$work/keys/update.sec" -m "$work/site/good.tar.gz" -x "$work/good.minisig" >/dev/null </dev/null
# The same bytes with one changed near the end, under the good signature.
python3 - "$work/site/good.tar.gz" "$work/site/bad.tar.gz" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
data[-12] ^= 0x01
open(sys.argv[2], 'wb').write(bytes(data))
PY

python3 - "$work/site" >"$work/port" 2>"$work/http.log" <<'PY' &
import functools, http.server, socketserver, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
with socketserver.TCPServer(("127.0.0.1", 0), handler) as httpd:
    print(httpd.server_address[1], flush=True)
    httpd.serve_forever()
PY
pids+=($!)
end=$((SECONDS + deadline_s))
until [[ -s $work/port ]]; do
  ((SECONDS < end)) || { echo "package server did not start"; cat "$work/http.log"; exit 1; }
  sleep 0.1
done
port=$(cat "$work/port")
base="http://127.0.0.1:$port"
signature=$(base64 -w0 "$work/good.minisig")
for kind in good bad; do
  cat >"$work/site/$kind.json" <<JSON
{"version": "1.0.941", "notes": "Test build", "pub_date": "2025-03-01T10:00:00Z",
 "platforms": {"linux-x86_64": {"url": "$base/$kind.tar.gz", "signature": "$signature"}}}
JSON
done
# The page reports each step by asking the server for /report/<step>.
cat >"$work/site/update.html" <<'HTML'
<!doctype html>
<html><body><script>
(async () => {
  const invoke = (cmd, args) => window.__MATWISE__.core.invoke(cmd, args);
  const report = (what) => fetch('/report/' + encodeURIComponent(what)).catch(() => {});
  let events = 0;
  window.addEventListener('matwise:channel', () => { events += 1; });
  try {
    const update = await invoke('plugin:updater|check', {});
    if (!update) return report('no-update');
    await report('offered-' + update.version);
    await invoke('plugin:updater|download_and_install', { rid: update.rid, onEvent: '__CHANNEL__:1' });
    await report('installed-events-' + events);
    await invoke('plugin:process|restart');
  } catch (e) {
    report('refused-' + (e && e.code));
  }
})();
</script></body></html>
HTML

base64_pub=$(base64 -w0 "$work/keys/update.pub")
wait_for_report() {  # wait_for_report STEP
  local until_s=$((SECONDS + deadline_s))
  until grep -q "GET /report/$1" "$work/http.log"; do
    if grep -E "GET /report/(no-update|refused|installed)" "$work/http.log" | grep -qv "GET /report/$1"; then
      echo "expected $1, the page reported:"; grep "GET /report/" "$work/http.log"; cat "$work/app.log"; exit 1
    fi
    ((SECONDS < until_s)) || { echo "no report $1 within ${deadline_s}s"; cat "$work/http.log" "$work/app.log"; exit 1; }
    sleep 0.2
  done
}
run_program() {  # run_program INSTALL_DIR MANIFEST
  : >"$work/http.log"
  MATWISE_SHELL_URL="$base/update.html" MATWISE_UPDATE_URL="$base/$2" MATWISE_UPDATE_PUBKEY="$base64_pub" \
    MATWISE_UPDATE_ALLOW_INSECURE_LOCALHOST=1 "$1/matwise" >"$work/app.log" 2>&1 &
  pids+=($!)
}

# 1. A good package: installed, and the restart starts the new build.
mkdir -p "$work/install"
cp "$exe" "$work/install/matwise"
run_program "$work/install" good.json
wait_for_report "installed-events-"
end=$((SECONDS + deadline_s))
until [[ -s $work/started ]]; do
  ((SECONDS < end)) || { echo "the new build was not started"; cat "$work/app.log"; exit 1; }
  sleep 0.2
done
grep -q "GET /report/installed-events-[1-9]" "$work/http.log" || { echo "no progress events reached the page"; exit 1; }
[[ $(cat "$work/install/build.txt") == 1.0.941 ]] || { echo "install folder does not hold the new build"; exit 1; }
leftovers=$(ls -A "$work" | grep -c '^\.install-update-' || true)
((leftovers == 0)) || { echo "the staging folder was left behind"; exit 1; }
echo "signed update installed and the new build restarted"

# 2. A tampered package: refused, the installed program untouched.
rm -rf "$work/install2"; mkdir -p "$work/install2"
cp "$exe" "$work/install2/matwise"
run_program "$work/install2" bad.json
wait_for_report "refused-signature_refused"
cmp -s "$exe" "$work/install2/matwise" || { echo "the installed program changed"; exit 1; }
[[ $(ls -A "$work/install2") == matwise ]] || { echo "files were added to the install folder"; ls -A "$work/install2"; exit 1; }
echo "tampered update refused; nothing replaced"
