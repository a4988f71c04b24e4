#!/usr/bin/env bash
# Sets up and starts the program (on the current display, or a virtual one when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/kavorin
fi
exec xvfb-run -a ./build/kavorin
