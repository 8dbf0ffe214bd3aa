#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from build/bin,
# where its pictures and sounds are.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
pomurako_install "${POMURAKO_PACKAGES[@]}"
pomurako_build default
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: start it under a virtual X server with 'xvfb-run -a ./run.sh'." >&2
  exit 1
fi
cd build/bin
exec ./pomurako
