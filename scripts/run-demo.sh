#!/usr/bin/env bash
# Builds the player and plays the demo course: the build lays out build/default/kolt.img (the
# program, its Ogg audio library and an ini that points into demo/) beside the course's
# directory part build/default/kolt.vxa. With --scene-list it plays the second demo course, which
# has no main scene (build/default/scene-list). Without a display the player runs on a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target kolt_course_folder --parallel "$(nproc)"

if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

player=build/default/kolt.img/kolt
if [ "${1:-}" = "--scene-list" ]; then
  player=build/default/scene-list/kolt.img/kolt
  shift
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$player" "$@"
fi
echo "run-demo: no display; the player runs on a virtual X display (end it with Ctrl+C)" >&2
exec xvfb-run --auto-servernum "$player" "$@"
