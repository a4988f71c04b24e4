#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: made in a folder of its own, listening on a unix
# socket in that folder only, without fsync (its data need not survive a crash), and removed when
# stopped.
#   pg-test-cluster.sh start DIR [COMMON.sql]
#                                  makes and starts the cluster, and the database
#                                  "kavorin_sablon" with COMMON.sql (data/schema/pg/common.sql)
#                                  run in it, the template of the tests' own databases
#   pg-test-cluster.sh stop DIR    stops it and removes DIR
# Beside the server, on the same folder's socket at port 6432, a pooler (pgbouncer, one session
# of the server for each connection, reset with DISCARD ALL when the connection ends and kept for
# the next): the tests that open the program again and again go through it, so that a new
# connection costs no new server process (docs/TESTING.md).
# The server and the pooler refuse to run as root: run as root, they run as the system's postgres
# user.
set -euo pipefail
action=${1:?start or stop}
dir=${2:?folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "pg-test-cluster: PostgreSQL server programs not found" >&2; exit 1; }
as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u postgres --); fi

case "$action" in
  start)
    if [ -f "$dir/pooler.pid" ]; then kill "$(cat "$dir/pooler.pid")" 2>/dev/null || true; fi
    if [ -f "$dir/data/postmaster.pid" ]; then "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
    mkdir -p "$dir"
    [ ${#as_owner[@]} -eq 0 ] || chown postgres: "$dir"
    "${as_owner[@]}" "$bin/initdb" --no-sync -D "$dir/data" -U kavorin --auth=trust \
      --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    common=${3:-$(dirname "$0")/../data/schema/pg/common.sql}
    "$bin/psql" -X -q -v ON_ERROR_STOP=1 "host=$dir user=kavorin dbname=postgres" \
      -c "CREATE DATABASE kavorin_sablon" >/dev/null
    "$bin/psql" -X -q -v ON_ERROR_STOP=1 "host=$dir user=kavorin dbname=kavorin_sablon" \
      -f "$common" >/dev/null
    cat >"$dir/pooler.ini" <<EOF
[databases]
* = host=$dir port=5432 user=kavorin
[pgbouncer]
listen_addr =
listen_port = 6432
unix_socket_dir = $dir
auth_type = any
pool_mode = session
server_reset_query = DISCARD ALL
max_client_conn = 1000
default_pool_size = 40
logfile = $dir/pooler.log
pidfile = $dir/pooler.pid
log_connections = 0
log_disconnections = 0
EOF
    "${as_owner[@]}" pgbouncer -d -q "$dir/pooler.ini" || { cat "$dir/pooler.log" >&2; exit 1; }
    for _ in $(seq 50); do [ -S "$dir/.s.PGSQL.6432" ] && break; sleep 0.1; done
    [ -S "$dir/.s.PGSQL.6432" ] || { cat "$dir/pooler.log" >&2; exit 1; }
    ;;
  stop)
    if [ -f "$dir/pooler.pid" ]; then kill "$(cat "$dir/pooler.pid")" 2>/dev/null || true; fi
    if [ -f "$dir/data/postmaster.pid" ]; then
      "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *) echo "pg-test-cluster: start or stop" >&2; exit 2 ;;
esac
