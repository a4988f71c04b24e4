#!/usr/bin/env bash
# The PostgreSQL cluster of the speed benchmark: made once in a folder of its own, listening on a
# unix socket in that folder only, and kept between runs (the benchmark loads its data into it
# once). Unlike the tests' throw-away cluster it runs with the server's ordinary durability:
# fsync, synchronous_commit and full_page_writes on (the defaults), shared_buffers 512MB.
#   pg-bench-cluster.sh start DIR    makes the cluster when DIR holds none, starts it, and makes
#                                    the database "kavorin_bench" with data/schema/pg/common.sql
#   pg-bench-cluster.sh stop DIR     stops it (keeping its data)
# The benchmark then connects with "host=DIR user=kavorin dbname=kavorin_bench".
# The server refuses to run as root: run as root, it runs as the system's postgres user.
set -euo pipefail
action=${1:?start or stop}
dir=$(realpath -m "${2:?folder}")
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "pg-bench-cluster: PostgreSQL server programs not found" >&2; exit 1; }
as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u postgres --); fi

case "$action" in
  start)
    mkdir -p "$dir"
    [ ${#as_owner[@]} -eq 0 ] || chown postgres: "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U kavorin --auth=trust \
        --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    fi
    # pg_ctl status, not the pid file: a machine that restarted leaves the file behind
    if ! "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
      "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 120 \
        -o "-c listen_addresses='' -k $dir -c shared_buffers=512MB -c max_connections=50" \
        start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    fi
    if ! "$bin/psql" -X -qtA "host=$dir user=kavorin dbname=postgres" \
         -c "SELECT 1 FROM pg_database WHERE datname = 'kavorin_bench'" | grep -q 1; then
      "$bin/psql" -X -q -v ON_ERROR_STOP=1 "host=$dir user=kavorin dbname=postgres" \
        -c "CREATE DATABASE kavorin_bench" >/dev/null
      "$bin/psql" -X -q -v ON_ERROR_STOP=1 "host=$dir user=kavorin dbname=kavorin_bench" \
        -f "$(dirname "$0")/../data/schema/pg/common.sql" >/dev/null
    fi
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    fi
    ;;
  *) echo "pg-bench-cluster: start or stop" >&2; exit 2 ;;
esac
