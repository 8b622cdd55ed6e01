// The page's data as JSON, written out through a buffer of its own as it is made (never held
// whole), with the trace as its collector encoded it, and the page around it.

#include "console/pagina_esplora.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>
#include <thread>

#include "dpll/refutazione.h"
#include "state/stato.h"
#include "state/uscita.h"

extern const unsigned char PAGINA_ESPLORA_MODELLO[];

namespace {

constexpr std::string_view SEGNAPOSTO = "<!--DATI_ESPLORAZIONE-->";

// The page's bytes on their way to the file (or to a text), 64 KiB at a time.
class Scrittura {
 public:
  explicit Scrittura(int file) : file_(file), buffer_(new char[CAPACITA]) {}
  explicit Scrittura(std::string* testo) : testo_(testo), buffer_(new char[CAPACITA]) {}

  Scrittura& operator<<(std::string_view testo) {
    if (usati_ + testo.size() > CAPACITA) scarica();
    if (testo.size() >= CAPACITA) {
      scrivi(testo);
    } else {
      std::memcpy(buffer_.get() + usati_, testo.data(), testo.size());
      usati_ += testo.size();
    }
    return *this;
  }
  Scrittura& operator<<(char c) {
    if (usati_ == CAPACITA) scarica();
    buffer_[usati_++] = c;
    return *this;
  }
  Scrittura& operator<<(const char* testo) { return *this << std::string_view(testo); }
  Scrittura& operator<<(const std::string& testo) { return *this << std::string_view(testo); }
  template <typename N>
  requires(std::is_integral_v<N> && !std::is_same_v<N, char>) Scrittura& operator<<(N n) {
    if (usati_ + 24 > CAPACITA) scarica();
    char* inizio = buffer_.get() + usati_;
    usati_ += static_cast<size_t>(std::to_chars(inizio, inizio + 24, n).ptr - inizio);
    return *this;
  }

  void scarica() {
    scrivi({buffer_.get(), usati_});
    usati_ = 0;
  }
  // Bytes handed over so far, and the errno of the first write that failed (0: none).
  uint64_t scritti() const { return scritti_; }
  int errore() const { return errore_; }

 private:
  void scrivi(std::string_view testo) {
    scritti_ += testo.size();
    if (testo_ != nullptr) {
      testo_->append(testo);
      return;
    }
    while (errore_ == 0 && !testo.empty()) {
      const ssize_t n = ::write(file_, testo.data(), testo.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        errore_ = n < 0 ? errno : EIO;
        break;
      }
      testo.remove_prefix(static_cast<size_t>(n));
    }
  }

  static constexpr size_t CAPACITA = size_t{1} << 16;
  int file_ = -1;
  uint64_t scritti_ = 0;
  int errore_ = 0;
  std::string* testo_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  size_t usati_ = 0;
};

// A JSON string; '<' is written \u003c so that the data cannot close the script tag.
void stringa(Scrittura& json, std::string_view testo) {
  json << '"';
  size_t tratto = 0;  // the start of the bytes that need no escape
  for (size_t i = 0; i < testo.size(); ++i) {
    const char c = testo[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c != '"' && c != '\\' && c != '<' && byte >= 0x20) continue;
    json << testo.substr(tratto, i - tratto);
    tratto = i + 1;
    if (c == '"' || c == '\\') {
      json << '\\' << c;
    } else if (c == '<') {
      json << "\\u003c";
    } else {
      char codice[8];
      std::snprintf(codice, sizeof codice, "\\u%04x", byte);
      json << codice;
    }
  }
  json << testo.substr(tratto) << '"';
}

// The literals as JSON strings, each made the first time it is written.
class TestiLetterali {
 public:
  const std::string& operator()(Cella c) {
    const auto i = static_cast<size_t>(c);
    if (i >= testi_.size()) testi_.resize(i + 1);
    if (testi_[i].empty()) {
      Scrittura s(&testi_[i]);
      stringa(s, testo_cella(c));
      s.scarica();
    }
    return testi_[i];
  }

 private:
  std::vector<std::string> testi_;
};

void letterali(Scrittura& json, TestiLetterali& testi, const std::vector<Cella>& lista) {
  json << '[';
  for (size_t i = 0; i < lista.size(); ++i) {
    if (i > 0) json << ',';
    json << testi(lista[i]);
  }
  json << ']';
}

const char* nome_arco(Arco a) {
  switch (a) {
    case Arco::radice:
      return "radice";
    case Arco::puro:
      return "puro";
    case Arco::split:
      return "split";
    case Arco::backtrack:
      return "backtrack";
  }
  return "";
}

const char* nome_esito(EsitoNodo e) {
  switch (e) {
    case EsitoNodo::box:
      return "box";
    case EsitoNodo::soddisfatta:
      return "soddisfatta";
    case EsitoNodo::interno:
      return "interno";
    case EsitoNodo::aperto:
      return "aperto";
  }
  return "";
}

const char* nome_motivo(Motivo m) {
  switch (m) {
    case Motivo::split:
      return "split";
    case Motivo::backtrack:
      return "backtrack";
    case Motivo::puro:
      return "puro";
    case Motivo::unitaria:
      return "unitaria";
  }
  return "";
}

void corsa_json(Scrittura& json, const CorsaEsplorata& c, const Esplorazione& r) {
  const Statistiche& s = c.statistiche;
  json << "\"corsa\":{\"sorgente\":";
  stringa(json, c.sorgente);
  json << ",\"euristica\":" << c.euristica << ",\"nome_euristica\":";
  stringa(json, nome_euristica(c.euristica));
  json << ",\"seme\":" << c.seme << ",\"risposta\":";
  stringa(json, c.risposta);
  json << ",\"motivo\":";
  stringa(json, c.motivo);
  json << ",\"split\":" << c.split << ",\"secondi\":" << formato_reale(c.secondi);
  json << ",\"statistiche\":{\"nodi di ricerca\":" << s.nodi << ",\"split\":" << s.split
       << ",\"propagazioni unitarie\":" << s.propagazioni << ",\"letterali puri\":" << s.puri
       << ",\"backtrack\":" << s.backtrack << ",\"conflitti (box)\":" << s.conflitti
       << ",\"profondita' massima\":" << s.profondita_massima
       << ",\"clausole lette\":" << s.clausole << ",\"variabili lette\":" << s.variabili << "}";
  json << ",\"nodi_registrati\":" << r.nodi().size() << ",\"nodi_tralasciati\":" << r.tralasciati()
       << "}";
}

// The trace: its dictionaries, the numbers of all its blocks one after another, and for each
// block its dictionary and where its numbers end.
void traccia_json(Scrittura& json, const TracciaPagina& t) {
  if (t.byte == 0) {
    json << "null";
    return;
  }
  json << "{\"byte\":" << t.byte << ",\"dizionari\":[";
  for (size_t d = 0; d < t.dizionari.size(); ++d) {
    json << (d > 0 ? ",\"" : "\"") << t.dizionari[d] << '"';
  }
  json << "],\"numeri\":\"";
  for (const TracciaPagina::Blocco& b : t.blocchi) {
    json << std::string_view(t.numeri[b.dizionario]).substr(b.inizio, b.fine - b.inizio);
  }
  json << "\",\"blocchi\":[";
  uint64_t fine = 0;
  for (size_t i = 0; i < t.blocchi.size(); ++i) {
    const TracciaPagina::Blocco& b = t.blocchi[i];
    fine += b.fine - b.inizio;
    json << (i > 0 ? ",[" : "[") << b.dizionario << ',' << fine << ']';
  }
  json << "]}";
}

// The derivations of the refutation, as the JSON array's elements.
void derivazioni_json(Scrittura& json, const Refutazione& refutazione,
                      const std::vector<int32_t>& clausola_di) {
  TestiLetterali testi;
  auto clausola = [&](int32_t riga) {
    return riga < 0 ? -1 : clausola_di[static_cast<size_t>(riga)];
  };
  for (size_t d = 0; d < refutazione.derivazioni.size(); ++d) {
    const Derivazione& der = refutazione.derivazioni[d];
    json << (d > 0 ? ",{\"clausola\":" : "{\"clausola\":");
    letterali(json, testi, der.clausola);
    if (der.originale >= 0) {
      json << ",\"originale\":" << clausola(der.originale) << '}';
    } else {
      json << ",\"da\":[" << der.da[0] << ',' << der.da[1] << "],\"su\":" << testi(der.su) << '}';
    }
  }
}

// The nodes, as the JSON array's elements.
void nodi_json(Scrittura& json, const Esplorazione& registrazione,
               const std::vector<int32_t>& clausola_di) {
  TestiLetterali testi;
  auto clausola = [&](int32_t riga) {
    return riga < 0 ? -1 : clausola_di[static_cast<size_t>(riga)];
  };
  const auto& nodi = registrazione.nodi();
  for (size_t n = 0; n < nodi.size(); ++n) {
    const NodoRegistrato& nodo = nodi[n];
    if (n > 0) json << ',';
    json << "{\"padre\":" << nodo.padre << ",\"arco\":\"" << nome_arco(nodo.arco)
         << "\",\"letterale\":";
    if (nodo.letterale == VUOTA) {
      json << "\"\"";
    } else {
      json << testi(nodo.letterale);
    }
    json << ",\"profondita\":" << nodo.profondita << ",\"assegnati\":[";
    for (size_t i = 0; i < nodo.assegnati.size(); ++i) {
      const Assegnato& a = nodo.assegnati[i];
      json << (i > 0 ? ",[" : "[") << testi(a.letterale) << ",\"" << nome_motivo(a.motivo) << "\","
           << clausola(a.ragione) << ']';
    }
    json << "],\"esito\":\"" << nome_esito(nodo.esito)
         << "\",\"conflitto\":" << clausola(nodo.conflitto) << ",\"traccia\":["
         << nodo.traccia_inizio << ',' << nodo.traccia_fine << "]}";
  }
  json.scarica();
}

// The data, the trace last. The collection ends first, and its workers finish while the rest
// is written; the nodes are written into a text on a thread of their own while the refutation
// is derived and written here.
void scrivi_dati(Scrittura& json, const CorsaEsplorata& corsa, const Esplorazione& registrazione,
                 RaccoltaTraccia& raccolta) {
  raccolta.concludi();
  // Rows with no cell (a gap a file leaves) are no clauses: the others are numbered anew.
  const auto& righe = registrazione.clausole();
  std::vector<int32_t> indice(righe.size(), -1);
  int32_t numerate = 0;
  for (size_t r = 0; r < righe.size(); ++r) {
    if (!righe[r].empty()) indice[r] = numerate++;
  }
  std::string nodi;
  std::thread scrittura_nodi([&] {
    Scrittura testo(&nodi);
    nodi_json(testo, registrazione, indice);
  });

  TestiLetterali testi;
  json << "{\"versione\":\"" DPLL_VERSIONE "\",";
  corsa_json(json, corsa, registrazione);
  json << ",\"clausole\":[";
  bool primo = true;
  for (const auto& c : righe) {
    if (c.empty()) continue;
    if (!primo) json << ',';
    primo = false;
    letterali(json, testi, c);
  }
  json << "],\"clausola_vuota\":" << corsa.clausola_vuota << ",\"derivazioni\":[";
  const Refutazione refutazione = deriva_refutazione(registrazione);
  derivazioni_json(json, refutazione, indice);
  json << "],\"refuta\":[";
  for (size_t n = 0; n < refutazione.per_nodo.size(); ++n) {
    if (n > 0) json << ',';
    json << refutazione.per_nodo[n];
  }
  scrittura_nodi.join();
  json << "],\"nodi\":[" << nodi << "],\"modello\":[";
  std::istringstream parole(corsa.soluzione);
  primo = true;
  for (std::string parola; parole >> parola;) {
    if (!primo) json << ',';
    primo = false;
    stringa(json, parola);
  }
  const TracciaPagina traccia = raccolta.chiudi();
  json << "],\"traccia\":";
  traccia_json(json, traccia);
  json << ",\"traccia_iniziale\":[0," << registrazione.inizio_ricerca() << ']';
  json << ",\"traccia_finale\":[" << registrazione.fine_ricerca() << ',' << traccia.byte << "]}";
}

}  // namespace

bool scrivi_pagina_esplora(const std::string& file, const CorsaEsplorata& corsa,
                           const Esplorazione& registrazione, RaccoltaTraccia& traccia) {
  const std::string_view modello = reinterpret_cast<const char*>(PAGINA_ESPLORA_MODELLO);
  const size_t dove = modello.find(SEGNAPOSTO);
  // An earlier page is written over and cut to size at the end, not emptied first: emptying
  // it would free its cached pages only for the new page to take fresh ones (on the machine
  // measured, 1.5 ms for a page of 3 MB).
  const int uscita = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (uscita < 0) return false;
  Scrittura json(uscita);
  json << modello.substr(0, dove) << "<script id=\"dati\" type=\"application/json\">";
  scrivi_dati(json, corsa, registrazione, traccia);
  json << "</script>";
  if (dove != std::string_view::npos) json << modello.substr(dove + SEGNAPOSTO.size());
  json.scarica();
  int errore = json.errore();
  struct stat stato {};
  if (errore == 0 && ::fstat(uscita, &stato) == 0 && S_ISREG(stato.st_mode) &&
      ::ftruncate(uscita, static_cast<off_t>(json.scritti())) != 0) {
    errore = errno;
  }
  if (::close(uscita) != 0 && errore == 0) errore = errno;
  errno = errore;
  return errore == 0;
}
