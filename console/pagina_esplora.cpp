// The page's data as JSON, the trace compressed inside it, and the page written out.

#include "console/pagina_esplora.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <thread>

#include "dpll/refutazione.h"
#include "state/stato.h"
#include "state/uscita.h"

extern const unsigned char PAGINA_ESPLORA_MODELLO[];

namespace {

constexpr std::string_view SEGNAPOSTO = "<!--DATI_ESPLORAZIONE-->";

// A JSON string; '<' is written \u003c so that the data cannot close the script tag.
void stringa(std::string& json, std::string_view testo) {
  json += '"';
  for (const char c : testo) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '<') {
      json += "\\u003c";
    } else if (byte < 0x20) {
      char codice[8];
      std::snprintf(codice, sizeof codice, "\\u%04x", byte);
      json += codice;
    } else {
      json += c;
    }
  }
  json += '"';
}

void letterali(std::string& json, const std::vector<Cella>& lista) {
  json += '[';
  for (size_t i = 0; i < lista.size(); ++i) {
    if (i > 0) json += ',';
    stringa(json, testo_cella(lista[i]));
  }
  json += ']';
}

// One piece of the trace as raw deflate data that a next piece can follow: a fresh stream,
// ended by a sync flush (or, for the last piece, by the final block).
std::string deflate_pezzo(const char* dati, size_t n, bool ultimo) {
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string uscita(deflateBound(&z, static_cast<uLong>(n)) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dati));
  z.avail_in = static_cast<uInt>(n);
  z.next_out = reinterpret_cast<Bytef*>(uscita.data());
  z.avail_out = static_cast<uInt>(uscita.size());
  deflate(&z, ultimo ? Z_FINISH : Z_SYNC_FLUSH);
  uscita.resize(z.total_out);
  deflateEnd(&z);
  return uscita;
}

void scrivi_32(std::string& uscita, uint32_t x) {
  for (int i = 0; i < 4; ++i) uscita += static_cast<char>((x >> (8 * i)) & 0xff);
}

// One gzip member made of pieces compressed side by side on every core, as pigz makes them:
// the trace of a long run is tens of megabytes, and one core would take most of a second.
std::string gzip(const std::string& dati) {
  constexpr size_t PEZZO = size_t{1} << 20;
  const size_t pezzi = std::max<size_t>(1, (dati.size() + PEZZO - 1) / PEZZO);
  std::vector<std::string> compressi(pezzi);
  std::vector<uLong> crc(pezzi);
  std::atomic<size_t> prossimo{0};
  auto lavora = [&] {
    for (size_t i = prossimo++; i < pezzi; i = prossimo++) {
      const size_t da = i * PEZZO;
      const size_t n = std::min(PEZZO, dati.size() - std::min(da, dati.size()));
      compressi[i] = deflate_pezzo(dati.data() + da, n, i + 1 == pezzi);
      crc[i] = crc32(0, reinterpret_cast<const Bytef*>(dati.data() + da), static_cast<uInt>(n));
    }
  };
  const size_t lavoratori =
      std::min<size_t>(pezzi, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> fili;
  for (size_t t = 1; t < lavoratori; ++t) fili.emplace_back(lavora);
  lavora();
  for (std::thread& f : fili) f.join();
  std::string uscita("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10);
  uLong somma = crc[0];
  for (size_t i = 0; i < pezzi; ++i) {
    uscita += compressi[i];
    if (i > 0) {
      const size_t n = std::min(PEZZO, dati.size() - i * PEZZO);
      somma = crc32_combine(somma, crc[i], static_cast<z_off_t>(n));
    }
  }
  scrivi_32(uscita, static_cast<uint32_t>(somma));
  scrivi_32(uscita, static_cast<uint32_t>(dati.size()));
  return uscita;
}

std::string base64(const std::string& dati) {
  static constexpr char ALFABETO[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string testo;
  testo.reserve((dati.size() + 2) / 3 * 4);
  for (size_t i = 0; i < dati.size(); i += 3) {
    uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(dati[i])) << 16;
    if (i + 1 < dati.size())
      n |= static_cast<uint32_t>(static_cast<unsigned char>(dati[i + 1])) << 8;
    if (i + 2 < dati.size()) n |= static_cast<uint32_t>(static_cast<unsigned char>(dati[i + 2]));
    testo += ALFABETO[(n >> 18) & 63];
    testo += ALFABETO[(n >> 12) & 63];
    testo += i + 1 < dati.size() ? ALFABETO[(n >> 6) & 63] : '=';
    testo += i + 2 < dati.size() ? ALFABETO[n & 63] : '=';
  }
  return testo;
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

std::string numero(double x) { return formato_reale(x); }

void corsa_json(std::string& json, const CorsaEsplorata& c, const Esplorazione& r) {
  const Statistiche& s = c.statistiche;
  json += "\"corsa\":{\"sorgente\":";
  stringa(json, c.sorgente);
  json += ",\"euristica\":" + std::to_string(c.euristica) + ",\"nome_euristica\":";
  stringa(json, nome_euristica(c.euristica));
  json += ",\"seme\":" + std::to_string(c.seme) + ",\"risposta\":";
  stringa(json, c.risposta);
  json += ",\"motivo\":";
  stringa(json, c.motivo);
  json += ",\"split\":" + std::to_string(c.split) + ",\"secondi\":" + numero(c.secondi);
  json += ",\"statistiche\":{\"nodi di ricerca\":" + std::to_string(s.nodi) +
          ",\"split\":" + std::to_string(s.split) +
          ",\"propagazioni unitarie\":" + std::to_string(s.propagazioni) +
          ",\"letterali puri\":" + std::to_string(s.puri) +
          ",\"backtrack\":" + std::to_string(s.backtrack) +
          ",\"conflitti (box)\":" + std::to_string(s.conflitti) +
          ",\"profondita' massima\":" + std::to_string(s.profondita_massima) +
          ",\"clausole lette\":" + std::to_string(s.clausole) +
          ",\"variabili lette\":" + std::to_string(s.variabili) + "}";
  json += ",\"nodi_registrati\":" + std::to_string(r.nodi().size()) +
          ",\"nodi_tralasciati\":" + std::to_string(r.tralasciati()) + "}";
}

}  // namespace

std::string dati_esplorazione(const CorsaEsplorata& corsa, const Esplorazione& registrazione,
                              const std::string& traccia) {
  // Rows with no cell (a gap a file leaves) are no clauses: the others are numbered anew.
  const auto& righe = registrazione.clausole();
  std::vector<int32_t> indice(righe.size(), -1);
  int32_t numerate = 0;
  for (size_t r = 0; r < righe.size(); ++r) {
    if (!righe[r].empty()) indice[r] = numerate++;
  }
  auto clausola_di = [&](int32_t riga) {
    return riga < 0 ? -1 : indice[static_cast<size_t>(riga)];
  };

  std::string json = "{\"versione\":\"" DPLL_VERSIONE "\",";
  corsa_json(json, corsa, registrazione);
  json += ",\"clausole\":[";
  bool primo = true;
  for (const auto& c : righe) {
    if (c.empty()) continue;
    if (!primo) json += ',';
    primo = false;
    letterali(json, c);
  }
  json += "],\"clausola_vuota\":" + std::to_string(corsa.clausola_vuota) + ",\"nodi\":[";
  const Refutazione refutazione = deriva_refutazione(registrazione);
  const auto& nodi = registrazione.nodi();
  for (size_t n = 0; n < nodi.size(); ++n) {
    const NodoRegistrato& nodo = nodi[n];
    if (n > 0) json += ',';
    json += "{\"padre\":" + std::to_string(nodo.padre) + ",\"arco\":\"" + nome_arco(nodo.arco) +
            "\",\"letterale\":";
    stringa(json, nodo.letterale == VUOTA ? "" : testo_cella(nodo.letterale));
    json += ",\"profondita\":" + std::to_string(nodo.profondita) + ",\"assegnati\":[";
    for (size_t i = 0; i < nodo.assegnati.size(); ++i) {
      const Assegnato& a = nodo.assegnati[i];
      if (i > 0) json += ',';
      json += '[';
      stringa(json, testo_cella(a.letterale));
      json += std::string(",\"") + nome_motivo(a.motivo) + "\"," +
              std::to_string(clausola_di(a.ragione)) + "]";
    }
    json += std::string("],\"esito\":\"") + nome_esito(nodo.esito) +
            "\",\"conflitto\":" + std::to_string(clausola_di(nodo.conflitto)) + ",\"traccia\":[" +
            std::to_string(nodo.traccia_inizio) + "," + std::to_string(nodo.traccia_fine) +
            "],\"refuta\":" + std::to_string(refutazione.per_nodo[n]) + "}";
  }
  json += "],\"derivazioni\":[";
  for (size_t d = 0; d < refutazione.derivazioni.size(); ++d) {
    const Derivazione& der = refutazione.derivazioni[d];
    if (d > 0) json += ',';
    json += "{\"clausola\":";
    letterali(json, der.clausola);
    if (der.originale >= 0) {
      json += ",\"originale\":" + std::to_string(clausola_di(der.originale)) + "}";
    } else {
      json +=
          ",\"da\":[" + std::to_string(der.da[0]) + "," + std::to_string(der.da[1]) + "],\"su\":";
      stringa(json, testo_cella(der.su));
      json += "}";
    }
  }
  json += "],\"modello\":[";
  std::istringstream parole(corsa.soluzione);
  primo = true;
  for (std::string parola; parole >> parola;) {
    if (!primo) json += ',';
    primo = false;
    stringa(json, parola);
  }
  json += "],\"traccia_gz\":";
  stringa(json, traccia.empty() ? "" : base64(gzip(traccia)));
  json += ",\"traccia_iniziale\":[0," + std::to_string(registrazione.inizio_ricerca()) + "]";
  json += ",\"traccia_finale\":[" + std::to_string(registrazione.fine_ricerca()) + "," +
          std::to_string(traccia.size()) + "]}";
  return json;
}

bool scrivi_pagina_esplora(const std::string& file, const CorsaEsplorata& corsa,
                           const Esplorazione& registrazione, const std::string& traccia) {
  const std::string_view modello = reinterpret_cast<const char*>(PAGINA_ESPLORA_MODELLO);
  const size_t dove = modello.find(SEGNAPOSTO);
  std::FILE* uscita = std::fopen(file.c_str(), "wb");
  if (uscita == nullptr) return false;
  const std::string dati = "<script id=\"dati\" type=\"application/json\">" +
                           dati_esplorazione(corsa, registrazione, traccia) + "</script>";
  const std::string_view prima = modello.substr(0, dove);
  const std::string_view dopo = dove == std::string_view::npos
                                    ? std::string_view{}
                                    : modello.substr(dove + SEGNAPOSTO.size());
  std::fwrite(prima.data(), 1, prima.size(), uscita);
  std::fwrite(dati.data(), 1, dati.size(), uscita);
  std::fwrite(dopo.data(), 1, dopo.size(), uscita);
  const bool errore = std::ferror(uscita) != 0;
  return std::fclose(uscita) == 0 && !errore;
}
