#!/usr/bin/env bash
# Builds the Release programs and the measuring tools, runs every workload under every
# heuristic, and rewrites the table in bench/README.md; then times whole menu sessions of the
# program (printed only). Usage: bash bench/esegui.sh [--rapido]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDPLL_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null
python3 bench/misure.py --build build/bench "$@"
# The large and hostile inputs too slow for a test (outcomes in tests/fuzz/README.md).
bash bench/ostili/esegui.sh build/bench/dpll
# The whole process driven from the menu (section "Il processo intero" of bench/README.md).
python3 bench/sessione.py --dpll build/bench/dpll
