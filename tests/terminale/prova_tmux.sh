#!/usr/bin/env bash
# dpll in a real terminal: a detached tmux session on a server of its own. Checks that each
# screen is cleared where it should be, that the program stands waiting at each prompt, that
# a cleared screen keeps the trace in the terminal's history, that no control byte of a file
# reaches the terminal, and (under strace, when it works here) that no other program is run.
# Usage: prova_tmux.sh <dpll>. Exits 77 (skipped) when tmux is missing.
set -euo pipefail

if ! command -v tmux >/dev/null; then
  echo "tmux non disponibile: prova saltata"
  exit 77
fi
programma=$(realpath "$1")

lavoro=$(mktemp -d)
server="dpll_prova_$$"
t() { tmux -u -L "$server" -f /dev/null "$@"; }
trap 't kill-server 2>/dev/null || true; rm -rf "$lavoro"' EXIT

schermo() { t capture-pane -p -t dpll; }
# The whole pane: the history above the screen, then the screen.
storia() { t capture-pane -p -S - -t dpll; }
ultima_riga() { schermo | sed '/^[[:space:]]*$/d' | tail -n 1; }

fallisci() {
  echo "FALLITO: $1"
  echo "----- schermo -----"
  schermo || true
  exit 1
}

# Waits (at most 20 s) until the screen shows the text.
aspetta() {
  local i
  for ((i = 0; i < 200; i++)); do
    if schermo | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fallisci "atteso sullo schermo: $1"
}

assente() {
  if schermo | grep -qF -- "$1"; then fallisci "non doveva essere sullo schermo: $1"; fi
}

# The program is waiting at the prompt: it is the last thing on the screen, and it stays so.
attende() {
  local prima
  [[ "$(ultima_riga)" == "$1"* ]] || fallisci "l'ultima riga doveva essere: $1"
  prima=$(schermo)
  sleep 0.3
  [[ "$(schermo)" == "$prima" ]] || fallisci "lo schermo e' cambiato senza input dopo: $1"
}

invia() { t send-keys -t dpll -- "$1" Enter; }

# Every program the session starts, when strace can follow one here.
traccia_exec=""
if command -v strace >/dev/null && strace -f -e trace=execve -o /dev/null true 2>/dev/null; then
  # LeakSanitizer cannot work under ptrace.
  traccia_exec="ASAN_OPTIONS=detect_leaks=0 strace -f -e trace=execve -o \"$lavoro/execve\""
fi

printf '(X1),(!X1 or X2)\n' >"$lavoro/formule.dat"
t new-session -d -s dpll -x 120 -y 50 -c "$lavoro" \
  "$traccia_exec \"$programma\"; echo \"stato=\$?\"; sleep 600"

# Start-up screen: the load lines are gone, the program waits for Enter.
aspetta "Premi un invio per continuare"
assente "Inizializzazione formule da file"
aspetta "Cariate ed inizializzate 1 formule"
attende "                     Premi un invio per continuare"

invia ""
aspetta "Inserisci scelta:"
assente "Cariate ed inizializzate"
attende "Inserisci scelta:"

# A bad choice: the screen is cleared and the error stands above the menu.
invia "7"
aspetta "Errore inserimento"
[[ "$(schermo | head -n 1)" == "************* Errore inserimento!!!***********" ]] ||
  fallisci "la riga d'errore doveva aprire lo schermo"
attende "Inserisci scelta:"

# Option 4 on a cleared screen, waiting for the number with no prompt; cleared after.
invia "4"
aspetta "Inserire euristica per selezione letterale"
assente "Inserisci scelta:"
attende "_______________________________________________________________________"
invia "3"
aspetta "Euristica corrente: \"letterale segnato pi"
assente "Inserire euristica"
attende "Inserisci scelta:"

# Option 1: the list on a cleared screen, the index asked on the next line.
invia "1"
aspetta "Inserisci indice formula da selezionare:"
assente "Formula corrente"
attende "Inserisci indice formula da selezionare:"
invia "0"
aspetta "Inserisci scelta:"
assente "Lista formule"

# Option 2: each question on its own cleared screen.
invia "2"
aspetta " Inserire numero clausole (max = 100)"
assente "Inserisci scelta:"
attende " Inserire numero clausole (max = 100)"
invia "1"
aspetta "inserire numero letterali (max = 100) per la clausola 1"
assente "Modulo inserimento"
invia "1"
aspetta "Clausola corrente: 1/1 - Inserire letterale: 1/1"
assente "inserire numero letterali"
attende "Clausola corrente: 1/1 - Inserire letterale: 1/1"
invia "X3"
aspetta "Impostare come formula corrente (s o n)?"
assente "Nuova formula da definire"
attende "Impostare come formula corrente (s o n)?"
invia "s"
aspetta "Formula corrente : (X3)"

# Option 5: the trace is cleared away before the report, which waits for Enter.
invia "5"
aspetta "Premi invio per tornare al menu'..."
assente "DEBUG: "
attende "Premi invio per tornare al menu'..."
invia ""
aspetta "Inserisci scelta:"
assente "La formula:"

# Option 6: the last line under the menu, not cleared, status 0.
invia "6"
aspetta "stato=0"
aspetta "Fine programma"
aspetta "Inserisci scelta: 6"
grep -qxF "(X3)" "$lavoro/formule.dat" || fallisci "formule.dat non ha la nuova formula"
if [[ -n "$traccia_exec" ]]; then
  esecuzioni=$(grep -c 'execve(' "$lavoro/execve" || true)
  [[ "$esecuzioni" == 1 ]] || fallisci "la sessione ha eseguito altri programmi: $(cat "$lavoro/execve")"
fi
t kill-session -t dpll

# A trace longer than the screen: after the report's clearing its first line is still in
# the pane's history, and the report is on the screen. A hand-written line of formule.dat
# with an escape sequence shows it as '?' in the menu header and in the trace.
{
  printf '(X1 or X2 or X3),(!X1 or !X2),(!X1 or !X3),(!X2 or !X3),(X4 or X5),(!X4 or !X5)'
  printf ',(X6 or X7),(!X6 or !X7),(X8 or X9),(!X8 or !X9),(X10),(!X10 or X11)\n'
  printf '(X1\033[2J or X2),(!X2)\n'
} >"$lavoro/formule.dat"
t new-session -d -s dpll -x 120 -y 30 -c "$lavoro" "\"$programma\"; sleep 600"
aspetta "Premi un invio per continuare"
invia ""
aspetta "Inserisci scelta:"
invia "5"
aspetta "Premi invio per tornare al menu'..."
aspetta "-e' soddisfacibile!"
assente "DEBUG: "
storia | grep -qF "DEBUG: esecuzione DPLL su formula: (X1 or X2 or X3)" ||
  fallisci "la prima riga della traccia non e' piu' nella storia del terminale"
[[ $(storia | grep -c "DEBUG: ") -gt 30 ]] || fallisci "la traccia non e' nella storia"
invia ""
aspetta "Inserisci scelta:"
invia "1"
aspetta "Inserisci indice formula da selezionare:"
aspetta "formula 1 = (X1?[2J or X2),(!X2)"
invia "1"
aspetta "Formula corrente : (X1?[2J or X2),(!X2)"
invia "5"
aspetta "Premi invio per tornare al menu'..."
aspetta "La formula: (X1?[2J or X2),(!X2)"
storia | grep -qF "DEBUG: matrix_cnf[0][0]=X1?[2J" || fallisci "la traccia mostra il byte ESC"
echo "terminale: tutto come atteso"
