#!/usr/bin/env bash
# A private PostgreSQL server for one test run, reached only through a Unix socket in
# its own folder under /tmp (no TCP), with fsync off to keep the suite quick.
#   test-postgres-server.sh start FOLDER [durable]
#                                          makes a fresh cluster in FOLDER and starts it;
#                                          durable keeps fsync on, for measurements
#   test-postgres-server.sh stop FOLDER    stops it and removes FOLDER
#   test-postgres-server.sh halt FOLDER    stops it at once, as a crash would, keeping its data
#   test-postgres-server.sh resume FOLDER  starts it again on the data it has
# PostgreSQL refuses to run as root, so as root the server runs as the user postgres.
set -euo pipefail
action="$1"
folder="$2"
durability="-c fsync=off"
[ "${3:-}" = durable ] && durability=""
bin=/usr/lib/postgresql/15/bin

case "$folder" in
/tmp/?*) ;;
*) echo "The test server's folder must lie under /tmp: $folder" >&2; exit 1 ;;
esac

as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

stop() {
    if [ -f "$folder/data/postmaster.pid" ]; then
        as_server_user "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null || true
    fi
    rm -rf "$folder"
}

run() {
    if ! as_server_user "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$folder' $durability -c max_connections=50" start >/dev/null; then
        cat "$folder/server.log" >&2
        exit 1
    fi
}

case "$action" in
start)
    stop # what an interrupted run left behind
    mkdir -p "$folder"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$folder"; fi
    as_server_user "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C --no-sync >"$folder/initdb.log"
    run
    ;;
stop)
    stop
    ;;
halt)
    as_server_user "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null
    ;;
resume)
    run
    ;;
*)
    echo "usage: $0 start|stop|halt|resume FOLDER" >&2
    exit 1
    ;;
esac
