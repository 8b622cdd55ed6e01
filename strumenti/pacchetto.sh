#!/usr/bin/env bash
# Builds the Release preset, makes the Debian package with CPack, installs it with dpkg and
# checks the installed copy: the version, one solve of an installed example, the man page and
# the completion. Usage: bash strumenti/pacchetto.sh [--rimuovi]   (--rimuovi: dpkg -r after)
set -euo pipefail
cd "$(dirname "$0")/.."

rimuovi=false
case "${1-}" in
  "") ;;
  --rimuovi) rimuovi=true ;;
  *)
    echo "uso: bash strumenti/pacchetto.sh [--rimuovi]" >&2
    exit 2
    ;;
esac

fallisci() {
  echo "pacchetto.sh: $*" >&2
  exit 1
}

# Installing needs root; elsewhere sudo, when there is one.
come_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || fallisci "per installare il pacchetto servono i permessi di root"
  come_root=(sudo)
fi

# Configure, build and package build/rilascio (the workflow preset "pacchetto").
cmake --workflow --preset pacchetto

versione=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' build/rilascio/CMakeCache.txt)
pacchetto="build/rilascio/dpll_${versione}_$(dpkg --print-architecture).deb"
[ -f "$pacchetto" ] || fallisci "manca $pacchetto"
dpkg-deb --info "$pacchetto"
dpkg-deb --contents "$pacchetto"

if $rimuovi; then
  trap '"${come_root[@]}" dpkg -r dpll >/dev/null || true' EXIT
fi
# The include filters win over a system's path-exclude of documentation (minimal images),
# which would drop the man page and the examples the checks below use.
"${come_root[@]}" dpkg --path-include='/usr/share/doc/dpll/*' \
  --path-include='/usr/share/man/man1/dpll.1*' -i "$pacchetto"

# The installed copy.
[ -x /usr/bin/dpll ] || fallisci "manca /usr/bin/dpll"
uscita=$(/usr/bin/dpll --version) || fallisci "dpll --version: stato $?"
echo "$uscita"
[[ "$uscita" == *"$versione"* ]] || fallisci "dpll --version non dice $versione"

esempio=/usr/share/doc/dpll/esempi/insoddisfacibile.cnf
stato=0
/usr/bin/dpll --senza-traccia "$esempio" || stato=$?
[ "$stato" -eq 20 ] || fallisci "dpll su $esempio: stato $stato invece di 20"

pagina=""
for p in /usr/share/man/man1/dpll.1.gz /usr/share/man/man1/dpll.1; do
  [ -f "$p" ] && pagina=$p
done
[ -n "$pagina" ] || fallisci "manca la pagina di manuale in /usr/share/man/man1"
if command -v man >/dev/null; then
  testo=$(MANWIDTH=80 man dpll </dev/null) || fallisci "man dpll: stato $?"
  [[ "$testo" == *"STATO DI USCITA"* ]] || fallisci "man dpll non mostra la pagina di dpll"
fi

completamento=/usr/share/bash-completion/completions/dpll
[ -f "$completamento" ] || fallisci "manca $completamento"
bash --norc --noprofile -c "source $completamento && complete -p dpll" >/dev/null ||
  fallisci "$completamento non registra il completamento di dpll"

echo "pacchetto.sh: $pacchetto installato e verificato"
