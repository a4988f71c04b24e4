#!/usr/bin/env bash
# Sets up and runs every test, under the Turkish locale the workshop uses (decimal comma), so that
# no part of the program leans on the locale of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cd build
# One test more than processors: the server's tests wait on the server (and a few on time-outs)
# more than they compute, and the one more keeps every processor busy meanwhile.
LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(( $(nproc) + 1 ))"
