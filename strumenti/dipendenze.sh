#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that are missing: `programma` checks only what
# building and running the program needs, `prove` also what the tests and the fuzzing need.
# Prints nothing and installs nothing when every need is met. Usage: dipendenze.sh programma|prove
set -euo pipefail

uso="uso: bash strumenti/dipendenze.sh programma|prove"
if [ $# -ne 1 ] || { [ "$1" != programma ] && [ "$1" != prove ]; }; then
  echo "$uso" >&2
  exit 2
fi
scopo="$1"

# Each need is checked by its command or its header file; the package that meets it is
# queued when it is missing.
bisogno=()
command -v g++ >/dev/null || bisogno+=(g++)
command -v cmake >/dev/null || bisogno+=(cmake)
if [ "$scopo" = prove ]; then
  command -v tmux >/dev/null || bisogno+=(tmux)
  command -v strace >/dev/null || bisogno+=(strace)
  command -v picosat >/dev/null || bisogno+=(picosat)
  command -v dpkg-shlibdeps >/dev/null || bisogno+=(dpkg-dev)
  command -v man >/dev/null || bisogno+=(man-db)
  # The explorer page's test: Debian's browser, its driver and Selenium for Debian's python3.
  [ -x /usr/bin/chromium ] || bisogno+=(chromium)
  [ -x /usr/bin/chromedriver ] || bisogno+=(chromium-driver)
  /usr/bin/python3 -c 'import selenium' 2>/dev/null || bisogno+=(python3-selenium)
  # The slices of the comparison of heuristics, run and merged through GNU parallel.
  parallel --version 2>/dev/null | grep -q 'GNU parallel' || bisogno+=(parallel)
fi
[ -f /usr/include/term.h ] || bisogno+=(libncurses-dev)
[ -f /usr/include/zlib.h ] || bisogno+=(zlib1g-dev)
[ -f /usr/include/bzlib.h ] || bisogno+=(libbz2-dev)
[ -f /usr/include/lzma.h ] || bisogno+=(liblzma-dev)
if [ "$scopo" = prove ]; then
  command -v python3 >/dev/null || bisogno+=(python3)
  [ -f /usr/include/gtest/gtest.h ] || bisogno+=(libgtest-dev)
  command -v clang++ >/dev/null || bisogno+=(clang)
  if ! command -v clang++ >/dev/null ||
    [ ! -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
    bisogno+=(libclang-rt-dev)
  fi
fi
[ ${#bisogno[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
  echo "Mancano dei pacchetti e questo sistema non ha apt-get; installa l'equivalente di:" >&2
  echo "  ${bisogno[*]}" >&2
  exit 1
fi
# Root installs directly, anyone else through sudo; without either the list is all we can do.
if [ "$(id -u)" -eq 0 ]; then
  come=(env)
elif command -v sudo >/dev/null; then
  come=(sudo env)
else
  echo "Mancano dei pacchetti, e per installarli servono i permessi di amministratore." >&2
  echo "Da root esegui:" >&2
  echo "  apt-get update && apt-get install -y ${bisogno[*]}" >&2
  exit 1
fi
echo "Installo i pacchetti che mancano: ${bisogno[*]}"
"${come[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -q
"${come[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${bisogno[@]}"
