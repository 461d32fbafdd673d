# A PostgreSQL of a script's own, on a free local port, removed afterwards.
# Source this file, then:
#   start_throwaway_postgres || exit 1   sets THROWAWAY_PG_URL (no binaries: returns 2)
#   stop_throwaway_postgres              (call it from the script's EXIT trap)

throwaway_pg_bin=
throwaway_pg_dir=
throwaway_as_pg=()

throwaway_free_port() {
  # A port nobody answers on; bash's /dev/tcp avoids needing another tool. The
  # range stays below the kernel's ephemeral ports (32768 and up), which
  # outgoing connections hold without answering on them.
  local p
  for p in $(shuf -i 20000-32000 -n 50); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

start_throwaway_postgres() {
  local initdb port attempt started=
  initdb=$(ls /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V | tail -n1 || true)
  [[ -n "$initdb" ]] || return 2
  throwaway_pg_bin=$(dirname "$initdb")
  # PostgreSQL refuses to run as root, so the cluster belongs to the postgres user.
  throwaway_as_pg=()
  if [[ $(id -u) -eq 0 ]]; then throwaway_as_pg=(runuser -u postgres --); fi
  throwaway_pg_dir=$(mktemp -d /tmp/matwise-pg.XXXXXX)
  if [[ ${#throwaway_as_pg[@]} -gt 0 ]]; then chown postgres:postgres "$throwaway_pg_dir"; fi
  "${throwaway_as_pg[@]}" "$throwaway_pg_bin/initdb" -D "$throwaway_pg_dir/data" -A trust -U postgres --no-sync \
    >"$throwaway_pg_dir/initdb.log" 2>&1 || { cat "$throwaway_pg_dir/initdb.log"; return 1; }
  # Another program may take the chosen port before PostgreSQL binds it: then
  # another port is tried.
  for attempt in 1 2 3; do
    port=$(throwaway_free_port)
    if "${throwaway_as_pg[@]}" "$throwaway_pg_bin/pg_ctl" -D "$throwaway_pg_dir/data" -l "$throwaway_pg_dir/server.log" -w \
      -o "-k $throwaway_pg_dir -p $port -h 127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null; then
      started=1
      break
    fi
    grep -q "Address already in use" "$throwaway_pg_dir/server.log" || break
  done
  [[ -n $started ]] || { cat "$throwaway_pg_dir/server.log"; return 1; }
  THROWAWAY_PG_URL="postgresql://postgres@127.0.0.1:$port/postgres"
  THROWAWAY_PG_VERSION=$("$throwaway_pg_bin/postgres" --version | awk '{print $3}')
}

stop_throwaway_postgres() {
  [[ -n "$throwaway_pg_dir" ]] || return 0
  "${throwaway_as_pg[@]}" "$throwaway_pg_bin/pg_ctl" -D "$throwaway_pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$throwaway_pg_dir"
  throwaway_pg_dir=
}
