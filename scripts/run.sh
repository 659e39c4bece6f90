#!/usr/bin/env bash
# Builds Varnelight and starts it. With no instrument attached (no /dev/usbtmc* device), or
# with --sim, it first starts the instrument simulator and offers it to the program as a USB
# resource; --no-sim always starts the program alone.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=auto
for argument in "$@"; do
  case "$argument" in
    --sim) mode=sim ;;
    --no-sim) mode=none ;;
    *) echo "usage: scripts/run.sh [--sim | --no-sim]" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELIGHT_TESTS=OFF
cmake --build build/release -j"$(nproc)"

bin=build/release/bin
if [ "$mode" = auto ]; then
  if compgen -G "/dev/usbtmc*" >/dev/null; then mode=none; else mode=sim; fi
fi

program_args=()
if [ "$mode" = sim ]; then
  rundir=$(mktemp -d)
  "$bin/qx4400-sim" --usb "$rundir/qx4400.sock" &
  sim=$!
  trap 'kill $sim 2>/dev/null; rm -rf "$rundir"' EXIT
  for _ in $(seq 50); do [ -S "$rundir/qx4400.sock" ] && break; sleep 0.1; done
  export VARNELIGHT_VISA_RESOURCES="USB0::0x5345::0x4400::QX4400SIM::INSTR=$rundir/qx4400.sock"
  echo "Started the QX4400KM simulator as USB0::0x5345::0x4400::QX4400SIM::INSTR"
  # The simulator is the only resource offered, so that the connection needs no choice
  # among the machine's serial ports; the frame opens connected to it, and the stored
  # start-up option is left alone.
  export VARNELIGHT_SYSFS_ROOT="$rundir/no-devices"
  program_args+=(--connect)
fi

"$bin/Varnelight" "${program_args[@]}"
