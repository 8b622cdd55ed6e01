#!/usr/bin/env bash
# Times the proof checker of tests/verifica (built on its own in Release) on proofs written by
# its tiny DPLL genera_prova: dubois20 and dubois21 (millions of lemmas of about 21 literals,
# each pair of children deleted once their parent is written), and proofs of ~180 thousand
# lemmas kept with no deletion. Prints one line per run: the proof, the seconds and peak
# memory of the check, its verdict.
#   bash bench/verifica.sh [CARTELLA_CNF]     (default: ../shared/bench/cnf)
set -euo pipefail
cd "$(dirname "$0")/.."
cnf="${1:-../shared/bench/cnf}"
for nome in dubois20 dubois21 hole7 aim-100-1_6-no-1; do
  if [ ! -f "$cnf/$nome.cnf" ]; then
    echo "manca $cnf/$nome.cnf" >&2
    exit 2
  fi
done
build=build/verifica-rilascio
cmake -S tests/verifica -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
lavoro="$(mktemp -d)"
trap 'rm -rf "$lavoro"' EXIT

# misura NOME FORMULA [OPZIONI DI genera_prova...]: writes the proof, then times the check.
misura() {
  local nome="$1" formula="$2"
  shift 2
  local prova="$lavoro/prova.drat"
  local conti
  conti="$("$build/genera_prova" "$@" "$formula" "$prova" | sed -n 's/^c //p')" || true
  local byte
  byte="$(stat -c %s "$prova")"
  local esito
  esito="$(/usr/bin/time -f '%e s, %M KiB' -o "$lavoro/tempo" \
             "$build/verifica" prova "$formula" "$prova" | tr '\n' ' ')" || true
  printf '%-38s %-48s %4d MB  %-16s %s\n' "$nome" "$conti" $((byte / 1000000)) \
    "$(cat "$lavoro/tempo")" "$esito"
  rm -f "$prova"
}

misura "dubois20, testo" "$cnf/dubois20.cnf"
misura "dubois20, binaria" "$cnf/dubois20.cnf" --binaria
misura "dubois21, binaria" "$cnf/dubois21.cnf" --binaria
misura "hole7, senza cancellazioni" "$cnf/hole7.cnf" --senza-cancellazioni
misura "aim-100-1_6-no-1, senza cancellazioni" "$cnf/aim-100-1_6-no-1.cnf" --senza-cancellazioni
