#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build/fuzz and
# runs each of them, all at the same time, for the given seconds (default 60), each from a
# copy of its committed corpus. Exits with status 1 when any target has a finding (a crash,
# a sanitizer report, a hang, a wrong answer of the search, lost lines of "formule.dat"),
# 2 when the build cannot be made.
#
#   tests/fuzz/esegui_fuzz.sh [secondi-per-bersaglio]
#
# Needs clang++ and libFuzzer; on Debian 12: apt-get install clang libclang-rt-dev.
# Work files, logs and the inputs of findings go to tests/fuzz/lavoro/<target>/.
set -uo pipefail
cd "$(dirname "$0")/../.."

secondi="${1:-60}"
cxx="${CXX_FUZZ:-clang++}"
fuzz=tests/fuzz
lavoro="$fuzz/lavoro"
build=build/fuzz

if ! command -v "$cxx" >/dev/null; then
  echo "manca $cxx: apt-get install clang libclang-rt-dev" >&2
  exit 2
fi
if [ ! -f "$("$cxx" -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  echo "manca libFuzzer: apt-get install libclang-rt-dev" >&2
  exit 2
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDPLL_FUZZ=ON -DDPLL_WERROR=ON -DDPLL_TEST=OFF -DDPLL_SANITIZER=OFF >/dev/null || exit 2
cmake --build "$build" -j"$(nproc)" \
  --target fuzz_valorizza_matrice fuzz_lettore_cnf fuzz_sessione fuzz_riga_di_comando >/dev/null || {
  cmake --build "$build" -j1 --target fuzz_valorizza_matrice fuzz_lettore_cnf fuzz_sessione \
    fuzz_riga_di_comando
  exit 2
}

# target, corpus, dictionary, longest input, options of its own. A session takes some
# milliseconds, too few of them run for the fuzzer to lengthen its inputs step by step: the
# session target tries long inputs from the start.
bersagli=(
  "fuzz_valorizza_matrice valorizza_matrice formula.dict 2048"
  "fuzz_lettore_cnf lettore_cnf cnf.dict 4096"
  "fuzz_sessione sessione sessione.dict 4096 -len_control=0"
  "fuzz_riga_di_comando riga_di_comando riga_di_comando.dict 1024"
)

processi=()
for riga in "${bersagli[@]}"; do
  read -r bersaglio corpus dizionario lunghezza opzioni <<<"$riga"
  cartella="$lavoro/$bersaglio"
  rm -rf "$cartella"
  mkdir -p "$cartella/corpus"
  cp "$fuzz/corpus/$corpus"/* "$cartella/corpus/"
  # A single input may take at most 30 s (a hang beyond that is a finding); the session
  # target gives each session 10 s of its own before it calls it a hang. AddressSanitizer
  # keeps 256 MiB of freed memory in quarantine, and in a long run the resident memory of a
  # target grows past 1 GiB without any leak (measured with the quarantine off: 60 MiB).
  "$build/$fuzz/$bersaglio" "$cartella/corpus" -max_total_time="$secondi" -timeout=30 \
    -rss_limit_mb=4096 \
    -max_len="$lunghezza" -dict="$fuzz/$dizionario" -print_final_stats=1 ${opzioni:-} \
    -artifact_prefix="$cartella/" >"$cartella/registro.txt" 2>&1 &
  processi+=("$!")
done

esito=0
for i in "${!bersagli[@]}"; do
  read -r bersaglio _ <<<"${bersagli[$i]}"
  cartella="$lavoro/$bersaglio"
  wait "${processi[$i]}"
  stato=$?
  esecuzioni=$(sed -n 's/^stat::number_of_executed_units: *//p' "$cartella/registro.txt")
  reperti=$(find "$cartella" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' \
    -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  echo "$bersaglio: ${esecuzioni:-?} esecuzioni in $secondi s, reperti: $reperti, stato $stato"
  if [ "$stato" -ne 0 ] || [ "$reperti" -ne 0 ]; then
    esito=1
    echo "  registro: $cartella/registro.txt"
    grep -E 'ERRORE TROVATO|ERROR:|runtime error|SUMMARY' "$cartella/registro.txt" | head -5 |
      sed 's/^/  /'
  fi
done
exit "$esito"
