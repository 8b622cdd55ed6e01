// Cutting the trace into pieces: the workers, their dictionaries with the compression of
// each as it grows, and the hand-over of the output's blocks.

#include "console/traccia_pagina.h"

#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <tuple>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace {

// Of the buffers handed back: below what malloc maps apart, which it would unmap when freed.
constexpr size_t CAPACITA_BLOCCHI = 2 * dettaglio::BLOCCO - 4096;
constexpr size_t MASSIMO_IN_GIRO = 64;  // past these (4 MiB) the output waits for a free one
constexpr size_t PICCOLO = dettaglio::BLOCCO / 2;  // smaller blocks are gathered first
constexpr uint32_t NESSUNA = UINT32_MAX;
constexpr size_t PEZZO_ARENA = size_t{1} << 20;
constexpr size_t PEZZO_MASSIMO = size_t{1} << 30;  // a longer line is cut into pieces this long
constexpr size_t DA_COMPRIMERE = size_t{1} << 16;  // new dictionary bytes worth a deflate call
// A waiting worker looks at its ring this often (waking a thread for each block would cost
// the output a system call every 64 KiB), and so does the output in the rare case that every
// buffer is taken.
constexpr auto SGUARDO = std::chrono::microseconds(50);
// The workers' niceness: where cores are short the search goes first, and the workers catch up
// while the page is written.
constexpr int GENTILEZZA = 10;

struct Lavoro {
  uint64_t numero;  // of the block in the trace
  BloccoUscita blocco;
};

// Blocks handed from one thread to one other without a lock: the writer moves only
// `scritti_`, the reader only `letti_`.
class Anello {
 public:
  bool metti(const Lavoro& x) {
    const size_t s = scritti_.load(std::memory_order_relaxed);
    if (s - letti_.load(std::memory_order_acquire) == POSTI) return false;
    posti_[s % POSTI] = x;
    scritti_.store(s + 1, std::memory_order_release);
    return true;
  }
  bool togli(Lavoro& x) {
    const size_t l = letti_.load(std::memory_order_relaxed);
    if (l == scritti_.load(std::memory_order_acquire)) return false;
    x = posti_[l % POSTI];
    letti_.store(l + 1, std::memory_order_release);
    return true;
  }
  size_t quanti() const {
    return scritti_.load(std::memory_order_acquire) - letti_.load(std::memory_order_acquire);
  }

 private:
  static constexpr size_t POSTI = 2 * MASSIMO_IN_GIRO;  // more than there are buffers
  std::array<Lavoro, POSTI> posti_{};
  alignas(64) std::atomic<size_t> scritti_{0};
  alignas(64) std::atomic<size_t> letti_{0};
};

uint64_t parola(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

uint64_t mescola(uint64_t x) {
  x *= 0xff51afd7ed558ccdULL;
  return x ^ (x >> 32);
}

// A hash of the piece, eight bytes at a time; its high bits pick the table's slot.
uint64_t impronta(const char* p, size_t n) {
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) h = mescola(h ^ parola(p + i));
  if (i < n) {
    uint64_t resto = 0;
    if (n >= 8) {
      resto = parola(p + n - 8);
    } else {
      std::memcpy(&resto, p, n);
    }
    h = mescola(h ^ resto);
  }
  return h * 0x9E3779B97F4A7C15ULL;
}

// The block's bytes leave this core's caches: the output writes into the buffer again, and
// each line still cached here would make its stores wait for this core to let it go (on the
// machines measured, twice the search's time).
void dimentica(const char* dati, size_t n) {
#if defined(__x86_64__) || defined(__i386__)
  const auto inizio = reinterpret_cast<uintptr_t>(dati) & ~uintptr_t{63};
  for (auto p = inizio; p < reinterpret_cast<uintptr_t>(dati) + n; p += 64) {
    _mm_clflush(reinterpret_cast<const void*>(p));
  }
#else
  (void)dati;
  (void)n;
#endif
}

std::string base64(const std::string& dati) {
  static constexpr char ALFABETO[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  auto byte = [&](size_t i) {
    return i < dati.size() ? static_cast<uint32_t>(static_cast<unsigned char>(dati[i])) : 0u;
  };
  std::string testo((dati.size() + 2) / 3 * 4, '=');
  size_t n = 0;
  for (size_t i = 0; i < dati.size(); i += 3, n += 4) {
    const uint32_t x = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    testo[n] = ALFABETO[(x >> 18) & 63];
    testo[n + 1] = ALFABETO[(x >> 12) & 63];
    if (i + 1 < dati.size()) testo[n + 2] = ALFABETO[(x >> 6) & 63];
    if (i + 2 < dati.size()) testo[n + 3] = ALFABETO[x & 63];
  }
  return testo;
}

bool uguali(const char* a, const char* b, size_t n) {
  if (n < 8) return std::memcmp(a, b, n) == 0;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    if (parola(a + i) != parola(b + i)) return false;
  }
  return parola(a + n - 8) == parola(b + n - 8);
}

}  // namespace

// One worker's dictionary and numbers. Pieces are compared with the one that followed the
// previous piece last time before any hashing: most lines of a trace come in the same order
// as before, and a hit costs one pass over the bytes.
class RaccoltaTraccia::Lavoratore {
 public:
  Lavoratore() { deflateInit2(&z_, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY); }
  ~Lavoratore() { deflateEnd(&z_); }
  Lavoratore(const Lavoratore&) = delete;
  Lavoratore& operator=(const Lavoratore&) = delete;

  // Made by the worker's own thread, not by the output's: room for a trace like uf50's at
  // once, which malloc maps apart with no growing (each growth of a thread's heap is a system
  // call that holds up the output's page faults).
  void prepara() {
    tabella_.assign(size_t{1} << bit_, {});
    voci_.reserve(size_t{1} << 14);
    impronte_.reserve(size_t{1} << 14);
    numeri.reserve(size_t{1} << 20);
    blocchi.reserve(size_t{1} << 12);
  }

  // Cuts the block [p, e), the `numero`-th of the trace, into pieces and writes their numbers.
  void taglia(uint64_t numero, const char* p, const char* e) {
    const size_t inizio = numeri.size();
    uint32_t precedente = NESSUNA;
    while (p < e) {
      uint32_t voce = NESSUNA;
      if (precedente != NESSUNA && voci_[precedente].successore != NESSUNA) {
        const Voce& prima = voci_[precedente];
        const size_t n = prima.lunghezza_successore;
        const char* t = prima.testo_successore;
        // Any entry whose bytes come next would do; an entry with no line end (the end of a
        // block) is taken only where a block ends, so that pieces stay whole lines.
        if (n <= static_cast<size_t>(e - p) && uguali(t, p, n) &&
            (t[n - 1] == '\n' || p + n == e)) {
          voce = prima.successore;
          p += n;
          numeri += CIFRE_ULTIME[0];
        }
      }
      if (voce == NESSUNA) {
        const size_t resto = std::min(static_cast<size_t>(e - p), PEZZO_MASSIMO);
        const void* a_capo = std::memchr(p, '\n', resto);
        const char* fine = a_capo != nullptr ? static_cast<const char*>(a_capo) + 1 : p + resto;
        voce = cerca(p, static_cast<size_t>(fine - p));
        p = fine;
        scrivi_numero(voce + 1);
        if (precedente != NESSUNA) {
          Voce& prima = voci_[precedente];
          prima.successore = voce;
          prima.testo_successore = voci_[voce].testo;
          prima.lunghezza_successore = voci_[voce].lunghezza;
        }
      }
      // The bytes the next piece is compared with first: on their way while this one ends.
      __builtin_prefetch(voci_[voce].testo_successore);
      precedente = voce;
    }
    blocchi.emplace_back(numero, inizio, numeri.size());
    if (arena_usati_ - arena_compressi_ >= DA_COMPRIMERE) comprimi_arena(Z_NO_FLUSH);
  }

  // The dictionary is complete: its gzip member is ended, and written in base64.
  void finisci() {
    comprimi_arena(Z_FINISH);
    compresso.resize(compressi_);
    compresso = base64(compresso);
  }

  Anello da_fare;  // blocks to cut up, from the output
  Anello fatti;    // their buffers once cut up, back to the output
  std::string numeri;
  std::string compresso;
  std::vector<std::tuple<uint64_t, size_t, size_t>> blocchi;  // number, first and end digit

 private:
  struct Casella {
    uint32_t etichetta = 0;  // the hash's low bits
    uint32_t voce = 0;       // the entry plus one; 0 for a free slot
  };

  void scrivi_numero(uint64_t n) {
    char cifre[14];
    int k = 0;
    do {
      cifre[k++] = static_cast<char>(n & 31);
      n >>= 5;
    } while (n != 0);
    while (k > 1) numeri += CIFRE_CONTINUA[static_cast<size_t>(cifre[--k])];
    numeri += CIFRE_ULTIME[static_cast<size_t>(cifre[0])];
  }

  // The entry of the piece [p, p + n), made when new.
  uint32_t cerca(const char* p, size_t n) {
    const uint64_t h = impronta(p, n);
    const auto etichetta = static_cast<uint32_t>(h);
    const size_t maschera = tabella_.size() - 1;
    size_t k = static_cast<size_t>(h >> (64 - bit_));
    for (;; k = (k + 1) & maschera) {
      const Casella c = tabella_[k];
      if (c.voce == 0) break;
      const uint32_t v = c.voce - 1;
      if (c.etichetta == etichetta && voci_[v].lunghezza == n && uguali(voci_[v].testo, p, n)) {
        return v;
      }
    }
    const auto voce = static_cast<uint32_t>(voci_.size());
    voci_.push_back({aggiungi_all_arena(p, n), nullptr, static_cast<uint32_t>(n), NESSUNA, 0});
    impronte_.push_back(h);
    tabella_[k] = {etichetta, voce + 1};
    if (2 * voci_.size() > tabella_.size()) ingrandisci();
    return voce;
  }

  void ingrandisci() {
    ++bit_;
    tabella_.assign(size_t{1} << bit_, {});
    const size_t maschera = tabella_.size() - 1;
    for (size_t v = 0; v < impronte_.size(); ++v) {
      size_t k = static_cast<size_t>(impronte_[v] >> (64 - bit_));
      while (tabella_[k].voce != 0) k = (k + 1) & maschera;
      tabella_[k] = {static_cast<uint32_t>(impronte_[v]), static_cast<uint32_t>(v + 1)};
    }
  }

  // Appends the entry (its length, then its bytes) to the dictionary; returns its bytes.
  const char* aggiungi_all_arena(const char* p, size_t n) {
    char lunghezza[10];
    size_t m = 0;
    for (size_t x = n;; x >>= 7) {
      lunghezza[m++] = static_cast<char>((x & 127) | (x >= 128 ? 128 : 0));
      if (x < 128) break;
    }
    if (arena_usati_ + m + n > arena_capacita_) {
      comprimi_arena(Z_NO_FLUSH);
      arena_capacita_ = std::max(PEZZO_ARENA, m + n);
      // Not value-initialized: only the bytes written are ever touched.
      arena_.emplace_back(new char[arena_capacita_]);
      arena_usati_ = 0;
      arena_compressi_ = 0;
    }
    char* dove = arena_.back().get() + arena_usati_;
    std::memcpy(dove, lunghezza, m);
    std::memcpy(dove + m, p, n);
    arena_usati_ += m + n;
    return dove + m;
  }

  // Compresses the entries made since the last call (and ends the member for Z_FINISH).
  void comprimi_arena(int modo) {
    const char* da = arena_.empty() ? nullptr : arena_.back().get() + arena_compressi_;
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(da));
    z_.avail_in = static_cast<uInt>(arena_usati_ - arena_compressi_);
    arena_compressi_ = arena_usati_;
    for (;;) {
      if (compressi_ == compresso.size()) {
        compresso.resize(std::max<size_t>(size_t{1} << 16, 2 * compresso.size()));
      }
      z_.next_out = reinterpret_cast<Bytef*>(compresso.data() + compressi_);
      z_.avail_out = static_cast<uInt>(compresso.size() - compressi_);
      const int esito = deflate(&z_, modo);
      compressi_ = compresso.size() - z_.avail_out;
      if (modo == Z_FINISH ? esito == Z_STREAM_END : z_.avail_in == 0 && z_.avail_out != 0) break;
    }
  }

  z_stream z_{};
  size_t compressi_ = 0;  // bytes of `compresso` written so far
  std::vector<std::unique_ptr<char[]>> arena_;
  size_t arena_usati_ = 0;
  size_t arena_capacita_ = 0;
  size_t arena_compressi_ = 0;  // of the last piece of the arena
  // An entry, with the one that followed it last time (NESSUNA before any), whose bytes are
  // copied here so that a piece's guess costs one memory access less.
  struct Voce {
    const char* testo;
    const char* testo_successore;
    uint32_t lunghezza;
    uint32_t successore;
    uint32_t lunghezza_successore;
  };
  std::vector<Voce> voci_;
  std::vector<uint64_t> impronte_;  // the entries' hashes, for a larger table
  std::vector<Casella> tabella_;
  int bit_ = 15;
};

unsigned RaccoltaTraccia::lavoratori_predefiniti() {
  return std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
}

RaccoltaTraccia::RaccoltaTraccia(unsigned lavoratori) {
  for (unsigned i = 0; i < std::max(1u, lavoratori); ++i) {
    lavoratori_.push_back(std::make_unique<Lavoratore>());
  }
  for (auto& l : lavoratori_) fili_.emplace_back([this, &l] { lavora(*l); });
  raccogli_uscita_in(this);
  attiva_ = true;
}

RaccoltaTraccia::~RaccoltaTraccia() {
  ferma();
  for (auto& l : lavoratori_) {
    for (Lavoro x; l->fatti.togli(x);) std::free(x.blocco.dati);
  }
  std::free(raccolto_.dati);
}

BloccoUscita RaccoltaTraccia::libero() {
  for (;;) {
    for (auto& l : lavoratori_) {
      if (Lavoro x; l->fatti.togli(x)) return x.blocco;
    }
    if (in_giro_ < MASSIMO_IN_GIRO) {
      ++in_giro_;
      auto* dati = static_cast<char*>(std::malloc(CAPACITA_BLOCCHI));
      if (dati == nullptr) std::abort();
      return {dati, 0, CAPACITA_BLOCCHI};
    }
    std::this_thread::sleep_for(SGUARDO);
  }
}

void RaccoltaTraccia::accoda(BloccoUscita blocco) {
  const Lavoro lavoro{accodati_++, blocco};
  for (;;) {
    // To the worker with the fewest blocks waiting.
    Lavoratore* scelto = lavoratori_.front().get();
    for (auto& l : lavoratori_) {
      if (l->da_fare.quanti() < scelto->da_fare.quanti()) scelto = l.get();
    }
    if (scelto->da_fare.metti(lavoro)) return;
    std::this_thread::sleep_for(SGUARDO);
  }
}

BloccoUscita RaccoltaTraccia::prendi(BloccoUscita scritto) {
  byte_ += scritto.usati;
  // A terminal's output comes a line at a time: gathered, not handed to a worker each.
  if (scritto.usati < PICCOLO) {
    if (raccolto_.dati == nullptr) raccolto_ = libero();
    if (raccolto_.usati + scritto.usati > raccolto_.capacita) {
      raccolto_.capacita = 2 * (raccolto_.usati + scritto.usati);
      raccolto_.dati = static_cast<char*>(std::realloc(raccolto_.dati, raccolto_.capacita));
      if (raccolto_.dati == nullptr) std::abort();
    }
    std::memcpy(raccolto_.dati + raccolto_.usati, scritto.dati, scritto.usati);
    raccolto_.usati += scritto.usati;
    if (raccolto_.usati >= dettaglio::BLOCCO) {
      accoda(raccolto_);
      raccolto_ = {};
    }
    scritto.usati = 0;
    return scritto;
  }
  if (raccolto_.usati > 0) {
    accoda(raccolto_);
    raccolto_ = {};
  }
  accoda(scritto);
  return libero();
}

void RaccoltaTraccia::lavora(Lavoratore& lavoratore) {
#ifdef __linux__
  // Linux gives each thread its own niceness: this one only.
  setpriority(PRIO_PROCESS, 0, GENTILEZZA);
#endif
  lavoratore.prepara();
  for (;;) {
    Lavoro lavoro;
    if (!lavoratore.da_fare.togli(lavoro)) {
      // What was queued before the end was said is seen once the end is.
      if (!finito_.load(std::memory_order_acquire)) {
        std::this_thread::sleep_for(SGUARDO);
        continue;
      }
      if (!lavoratore.da_fare.togli(lavoro)) break;
    }
    lavoratore.taglia(lavoro.numero, lavoro.blocco.dati, lavoro.blocco.dati + lavoro.blocco.usati);
    dimentica(lavoro.blocco.dati, lavoro.blocco.usati);
    lavoro.blocco.usati = 0;
    while (!lavoratore.fatti.metti(lavoro)) std::this_thread::sleep_for(SGUARDO);
  }
  lavoratore.finisci();
}

void RaccoltaTraccia::ferma() {
  concludi();
  for (std::thread& f : fili_) {
    if (f.joinable()) f.join();
  }
}

void RaccoltaTraccia::concludi() {
  if (attiva_) raccogli_uscita_in(nullptr);
  attiva_ = false;
  if (raccolto_.usati > 0) {
    accoda(raccolto_);
    raccolto_ = {};
  }
  finito_.store(true, std::memory_order_release);
}

TracciaPagina RaccoltaTraccia::chiudi() {
  ferma();
  TracciaPagina traccia;
  traccia.byte = byte_;
  std::vector<std::tuple<uint64_t, size_t, size_t, uint32_t>> blocchi;
  for (size_t w = 0; w < lavoratori_.size(); ++w) {
    Lavoratore& l = *lavoratori_[w];
    traccia.dizionari.push_back(std::move(l.compresso));
    traccia.numeri.push_back(std::move(l.numeri));
    for (const auto& [numero, inizio, fine] : l.blocchi) {
      blocchi.emplace_back(numero, inizio, fine, static_cast<uint32_t>(w));
    }
  }
  std::sort(blocchi.begin(), blocchi.end());
  for (const auto& [numero, inizio, fine, w] : blocchi)
    traccia.blocchi.push_back({w, inizio, fine});
  return traccia;
}
