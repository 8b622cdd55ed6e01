#!/usr/bin/env bash
# Installs what the tests need, then compiles the test build (warnings as errors,
# AddressSanitizer and UBSan) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash strumenti/dipendenze.sh prove
cmake --workflow --preset prova
