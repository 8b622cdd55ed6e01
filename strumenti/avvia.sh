#!/usr/bin/env bash
# Installs what the program needs, compiles the Release build and starts the program in
# build/esempi-sessione/, a copy of esempi/ made the first time and kept afterwards: the
# formulas typed with option 2 stay there from one session to the next, outside the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
radice="$PWD"

# The set-up reads nothing from standard input: what is typed or piped goes to the program.
bash strumenti/dipendenze.sh programma </dev/null
cmake --workflow --preset rilascio </dev/null

lavoro=build/esempi-sessione
if [ -d "$lavoro" ]; then
  echo "Cartella di lavoro: $lavoro (quella delle sessioni precedenti, con le formule" \
    "inserite allora; cancellala per ripartire da esempi/)"
else
  # Copied aside and then renamed, so that an interrupted copy leaves no half folder.
  rm -rf "$lavoro.nuova"
  cp -r esempi "$lavoro.nuova"
  mv "$lavoro.nuova" "$lavoro"
  echo "Cartella di lavoro: $lavoro (copia di esempi/; le formule inserite restano qui" \
    "anche per le sessioni successive)"
fi
cd "$lavoro"
exec "$radice/build/rilascio/dpll"
