#!/bin/sh
# Records every distinct Jet text that the SQLite test suite sends through the database layer
# into tests/db_corpus/recorded.txt (one text a line, escaped as src/platform/db/JetLog.h
# writes it; sorted bytewise), which the engine comparison of test_db_corpus runs on both engines.
#
#     tests/db_corpus/record-corpus.sh [BUILD_DIR]     (BUILD_DIR: build, already built)
#
# The corpus test itself is left out of the run: it sends the corpus.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
log=$(mktemp /tmp/kv_jetlog.XXXXXX)
trap 'rm -f "$log"' EXIT
(cd "$build" && KAVORIN_JET_LOG="$log" QT_QPA_PLATFORM=offscreen \
  ctest -L sqlite -E '^db_corpus$' -j3 --output-on-failure)
LC_ALL=C sort -u "$log" >"$root/tests/db_corpus/recorded.txt"
echo "$(wc -l <"$root/tests/db_corpus/recorded.txt") distinct texts of $(wc -l <"$log") sent"
