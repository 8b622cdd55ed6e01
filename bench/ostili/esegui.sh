#!/usr/bin/env bash
# The large and hostile inputs too slow for a test: each is made in a temporary folder and
# run through the whole program by tests/ostili/esegui_ostile.py, which checks how it ends.
# Prints one line per case (time, bytes of output, exit status); exits 1 when a case fails.
#   bash bench/ostili/esegui.sh [dpll]     (default: the Release build in build/bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
programma="${1:-build/bench/dpll}"
if [ ! -x "$programma" ]; then
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDPLL_BENCH=ON >/dev/null
  cmake --build build/bench -j "$(nproc)" --target dpll >/dev/null
fi
esito=0
IFS=';' read -r -a casi <<<"$(python3 tests/ostili/esegui_ostile.py --elenco --lenti)"
for caso in "${casi[@]}"; do
  python3 tests/ostili/esegui_ostile.py "$programma" "$caso" || esito=1
done
exit "$esito"
