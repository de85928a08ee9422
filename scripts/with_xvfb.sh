#!/usr/bin/env bash
# Runs a command under an X server of its own (DISPLAY and XAUTHORITY set for it) and ends the
# server afterwards: scripts/with_xvfb.sh COMMAND [ARG...]. XVFB_SCREEN sets the screen
# (1280x1024x24).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
dir=$(mktemp -d /tmp/stonerise-x-XXXXXX)
trap 'xserver_stop; rm -rf "$dir"' EXIT
trap 'exit 130' INT TERM
if ! xserver_start "$dir" "${XVFB_SCREEN:-1280x1024x24}"; then
  echo "with_xvfb: no X server could be started (a fault of this machine, not of the command): $XSERVER_ERROR" >&2
  exit 1
fi
DISPLAY=$XSERVER_DISPLAY XAUTHORITY=$XSERVER_AUTH "$@"
status=$?
# A command that lost its display says little about itself: name the cause.
xserver_check || echo "with_xvfb: $XSERVER_ERROR before the command ended (a fault of this machine, not of the command)" >&2
exit $status
