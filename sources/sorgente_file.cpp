// The decompressing file source: the signature check, one decoder per format over zlib,
// libbz2 and liblzma, and the loop that refills the input buffer and the get area from them.

#include "sources/sorgente_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#define ZLIB_CONST  // next_in points to const bytes
#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>

using namespace std::string_view_literals;

namespace {

constexpr std::string_view FIRMA_GZIP = "\x1f\x8b"sv;
constexpr std::string_view FIRMA_BZIP2 = "BZh"sv;
constexpr std::string_view FIRMA_XZ =
    "\xfd"
    "7zXZ\0"sv;
constexpr size_t FIRMA_PIU_LUNGA = FIRMA_XZ.size();

// An xz file names the dictionary its decoder needs, up to 1.5 GiB; beyond this the file is
// refused rather than have the allocation fail or crowd out the matrix.
constexpr uint64_t LIMITE_MEMORIA_XZ = uint64_t{1} << 30;

bool comincia_con(const unsigned char* dati, size_t disponibili, std::string_view firma) {
  return disponibili >= firma.size() && std::memcmp(dati, firma.data(), firma.size()) == 0;
}

}  // namespace

class Decompressore {
 public:
  // What one call of a decoder did: the bytes it took from the input and wrote to the output,
  // and how things stand.
  struct Passo {
    enum class Esito {
      avanti,          // more to come; with nothing taken or written, it needs more input
      fine,            // the compressed data has ended; no further byte will be written
      danneggiato,     // truncated or corrupt data
      memoria,         // the decoder could not allocate its state
      troppa_memoria,  // the file asks for more memory than the decoder is allowed
    };
    Esito esito = Esito::avanti;
    size_t consumati = 0;
    size_t prodotti = 0;
  };

  virtual ~Decompressore() = default;

  // Decodes from dati[0, disponibili) into uscita[0, spazio); `ultimi` tells that no byte of
  // the file follows the given ones. The bytes not taken must be offered again, followed by
  // the next ones of the file.
  virtual Passo passo(const unsigned char* dati, size_t disponibili, bool ultimi,
                      unsigned char* uscita, size_t spazio) = 0;
};

namespace {

// A decoder of a format made of concatenated members, each opening with the format's
// signature, as gzip(1) and bzip2(1) read them: after a member the next one is decoded when
// the bytes that follow begin with the signature; any other bytes after a member are ignored.
class DecompressoreAMembri : public Decompressore {
 public:
  Passo passo(const unsigned char* dati, size_t disponibili, bool ultimi, unsigned char* uscita,
              size_t spazio) final {
    Passo fatto;
    for (;;) {
      if (tra_membri_) {
        const size_t restano = disponibili - fatto.consumati;
        if (restano < firma_.size() && !ultimi) return fatto;
        if (!comincia_con(dati + fatto.consumati, restano, firma_)) {
          fatto.esito = Passo::Esito::fine;
          return fatto;
        }
        if (!nuovo_membro()) {
          fatto.esito = Passo::Esito::memoria;
          return fatto;
        }
        tra_membri_ = false;
      }
      bool fine_membro = false;
      const Passo::Esito esito = decodifica(dati, disponibili, uscita, spazio, fatto.consumati,
                                            fatto.prodotti, fine_membro);
      if (esito != Passo::Esito::avanti || !fine_membro) {
        fatto.esito = esito;
        return fatto;
      }
      tra_membri_ = true;
    }
  }

 protected:
  explicit DecompressoreAMembri(std::string_view firma) : firma_(firma) {}

  // Prepares the decoder for a member that begins at the next byte; false when it cannot
  // allocate its state.
  virtual bool nuovo_membro() = 0;

  // One call of the library from dati[consumati, disponibili) into uscita[prodotti, spazio),
  // advancing both counts; `fine_membro` is set when the member's end was reached.
  virtual Passo::Esito decodifica(const unsigned char* dati, size_t disponibili,
                                  unsigned char* uscita, size_t spazio, size_t& consumati,
                                  size_t& prodotti, bool& fine_membro) = 0;

  // The first member begins with the file, whose signature has already been seen.
  bool tra_membri_ = true;

 private:
  std::string_view firma_;
};

class DecompressoreGzip final : public DecompressoreAMembri {
 public:
  DecompressoreGzip() : DecompressoreAMembri(FIRMA_GZIP) {}
  ~DecompressoreGzip() override {
    if (pronto_) inflateEnd(&flusso_);
  }

 private:
  bool nuovo_membro() override {
    if (pronto_) return inflateReset(&flusso_) == Z_OK;
    // 16 + 15: a gzip wrapper only, with the largest window.
    pronto_ = inflateInit2(&flusso_, 16 + 15) == Z_OK;
    return pronto_;
  }

  Passo::Esito decodifica(const unsigned char* dati, size_t disponibili, unsigned char* uscita,
                          size_t spazio, size_t& consumati, size_t& prodotti,
                          bool& fine_membro) override {
    flusso_.next_in = dati + consumati;
    flusso_.avail_in = static_cast<uInt>(disponibili - consumati);
    flusso_.next_out = uscita + prodotti;
    flusso_.avail_out = static_cast<uInt>(spazio - prodotti);
    const int esito = inflate(&flusso_, Z_NO_FLUSH);
    consumati = disponibili - flusso_.avail_in;
    prodotti = spazio - flusso_.avail_out;
    switch (esito) {
      case Z_STREAM_END:
        fine_membro = true;
        return Passo::Esito::avanti;
      case Z_OK:
      case Z_BUF_ERROR:  // no progress possible: more input is needed
        return Passo::Esito::avanti;
      case Z_MEM_ERROR:
        return Passo::Esito::memoria;
      default:
        return Passo::Esito::danneggiato;
    }
  }

  z_stream flusso_{};
  bool pronto_ = false;
};

class DecompressoreBzip2 final : public DecompressoreAMembri {
 public:
  DecompressoreBzip2() : DecompressoreAMembri(FIRMA_BZIP2) {}
  ~DecompressoreBzip2() override { chiudi(); }

 private:
  void chiudi() {
    if (pronto_) BZ2_bzDecompressEnd(&flusso_);
    pronto_ = false;
  }

  // libbz2 has no reset: each stream gets a decoder of its own.
  bool nuovo_membro() override {
    chiudi();
    flusso_ = bz_stream{};
    pronto_ = BZ2_bzDecompressInit(&flusso_, 0, 0) == BZ_OK;
    return pronto_;
  }

  Passo::Esito decodifica(const unsigned char* dati, size_t disponibili, unsigned char* uscita,
                          size_t spazio, size_t& consumati, size_t& prodotti,
                          bool& fine_membro) override {
    // libbz2 reads through a non-const pointer but never writes the input.
    flusso_.next_in = const_cast<char*>(reinterpret_cast<const char*>(dati + consumati));
    flusso_.avail_in = static_cast<unsigned>(disponibili - consumati);
    flusso_.next_out = reinterpret_cast<char*>(uscita + prodotti);
    flusso_.avail_out = static_cast<unsigned>(spazio - prodotti);
    const int esito = BZ2_bzDecompress(&flusso_);
    consumati = disponibili - flusso_.avail_in;
    prodotti = spazio - flusso_.avail_out;
    switch (esito) {
      case BZ_STREAM_END:
        fine_membro = true;
        chiudi();
        return Passo::Esito::avanti;
      case BZ_OK:
        return Passo::Esito::avanti;
      case BZ_MEM_ERROR:
        return Passo::Esito::memoria;
      default:
        return Passo::Esito::danneggiato;
    }
  }

  bz_stream flusso_{};
  bool pronto_ = false;
};

// liblzma reads concatenated streams and their padding itself, and refuses anything else
// after them, as xz(1) does.
class DecompressoreXz final : public Decompressore {
 public:
  DecompressoreXz() : avvio_(lzma_stream_decoder(&flusso_, LIMITE_MEMORIA_XZ, LZMA_CONCATENATED)) {}
  ~DecompressoreXz() override { lzma_end(&flusso_); }

  Passo passo(const unsigned char* dati, size_t disponibili, bool ultimi, unsigned char* uscita,
              size_t spazio) override {
    if (avvio_ != LZMA_OK) return {esito_di(avvio_), 0, 0};
    flusso_.next_in = dati;
    flusso_.avail_in = disponibili;
    flusso_.next_out = uscita;
    flusso_.avail_out = spazio;
    // With concatenated streams only LZMA_FINISH lets the decoder tell that the last one ended.
    const lzma_ret esito = lzma_code(&flusso_, ultimi ? LZMA_FINISH : LZMA_RUN);
    return {esito_di(esito), disponibili - flusso_.avail_in, spazio - flusso_.avail_out};
  }

 private:
  static Passo::Esito esito_di(lzma_ret esito) {
    switch (esito) {
      case LZMA_OK:
        return Passo::Esito::avanti;
      case LZMA_STREAM_END:
        return Passo::Esito::fine;
      case LZMA_MEM_ERROR:
        return Passo::Esito::memoria;
      case LZMA_MEMLIMIT_ERROR:
        return Passo::Esito::troppa_memoria;
      default:  // LZMA_BUF_ERROR is a truncated file
        return Passo::Esito::danneggiato;
    }
  }

  lzma_stream flusso_{};
  lzma_ret avvio_;
};

}  // namespace

std::string_view nome_compressione(Compressione c) {
  switch (c) {
    case Compressione::gzip:
      return "gzip";
    case Compressione::bzip2:
      return "bzip2";
    case Compressione::xz:
      return "xz";
    case Compressione::nessuna:
      break;
  }
  return "";
}

SorgenteFile::SorgenteFile(int descrittore)
    : descrittore_(descrittore),
      ingresso_(new char[DIMENSIONE_BUFFER]),
      uscita_(new char[DIMENSIONE_BUFFER]) {}

SorgenteFile::~SorgenteFile() = default;

SorgenteFile::int_type SorgenteFile::fallisci(std::string motivo) {
  errore_ = std::move(motivo);
  setg(nullptr, nullptr, nullptr);
  return traits_type::eof();
}

bool SorgenteFile::riempi() {
  if (inizio_ > 0) {
    std::memmove(ingresso_.get(), ingresso_.get() + inizio_, fine_ - inizio_);
    fine_ -= inizio_;
    inizio_ = 0;
  }
  for (;;) {
    const ssize_t letti = ::read(descrittore_, ingresso_.get() + fine_, DIMENSIONE_BUFFER - fine_);
    if (letti > 0) {
      fine_ += static_cast<size_t>(letti);
      return true;
    }
    if (letti == 0) {
      ingresso_finito_ = true;
      return true;
    }
    if (errno != EINTR) {
      fallisci(std::string("errore di lettura: ") + std::strerror(errno));
      return false;
    }
  }
}

bool SorgenteFile::esamina() {
  esaminato_ = true;
  // A pipe may hand over the first bytes a few at a time; a file shorter than the longest
  // signature is simply compared as far as it goes.
  while (fine_ < FIRMA_PIU_LUNGA && !ingresso_finito_) {
    if (!riempi()) return false;
  }
  const auto* dati = reinterpret_cast<const unsigned char*>(ingresso_.get());
  if (comincia_con(dati, fine_, FIRMA_GZIP)) {
    compressione_ = Compressione::gzip;
    decompressore_ = std::make_unique<DecompressoreGzip>();
  } else if (comincia_con(dati, fine_, FIRMA_BZIP2)) {
    compressione_ = Compressione::bzip2;
    decompressore_ = std::make_unique<DecompressoreBzip2>();
  } else if (comincia_con(dati, fine_, FIRMA_XZ)) {
    compressione_ = Compressione::xz;
    decompressore_ = std::make_unique<DecompressoreXz>();
  }
  return true;
}

SorgenteFile::int_type SorgenteFile::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!errore_.empty()) return traits_type::eof();
  if (!esaminato_ && !esamina()) return traits_type::eof();
  return decompressore_ ? prossimo_decompresso() : prossimo_semplice();
}

// Hands the input buffer itself to the reader.
SorgenteFile::int_type SorgenteFile::prossimo_semplice() {
  if (inizio_ == fine_) {
    if (ingresso_finito_ || !riempi() || inizio_ == fine_) return traits_type::eof();
  }
  setg(ingresso_.get() + inizio_, ingresso_.get() + inizio_, ingresso_.get() + fine_);
  inizio_ = fine_;
  return traits_type::to_int_type(*gptr());
}

// Runs the decoder until it writes something, refilling its input as it asks for more.
SorgenteFile::int_type SorgenteFile::prossimo_decompresso() {
  using Passo = Decompressore::Passo;
  const std::string formato(nome_compressione(compressione_));
  for (;;) {
    if (finito_) return traits_type::eof();
    if (inizio_ == fine_ && !ingresso_finito_ && !riempi()) return traits_type::eof();
    const Passo fatto = decompressore_->passo(
        reinterpret_cast<const unsigned char*>(ingresso_.get() + inizio_), fine_ - inizio_,
        ingresso_finito_, reinterpret_cast<unsigned char*>(uscita_.get()), DIMENSIONE_BUFFER);
    inizio_ += fatto.consumati;
    switch (fatto.esito) {
      case Passo::Esito::danneggiato:
        return fallisci("file " + formato + " troncato o danneggiato");
      case Passo::Esito::memoria:
        return fallisci("memoria insufficiente per decomprimere il file " + formato);
      case Passo::Esito::troppa_memoria:
        return fallisci("file " + formato + " che richiede troppa memoria per essere decompresso");
      case Passo::Esito::fine:
        finito_ = true;
        break;
      case Passo::Esito::avanti:
        break;
    }
    if (fatto.prodotti > 0) {
      setg(uscita_.get(), uscita_.get(), uscita_.get() + fatto.prodotti);
      return traits_type::to_int_type(*gptr());
    }
    if (!finito_ && fatto.consumati == 0) {
      // A decoder that takes nothing from a full buffer would never move on.
      if (ingresso_finito_ || fine_ - inizio_ == DIMENSIONE_BUFFER) {
        return fallisci("file " + formato + " troncato o danneggiato");
      }
      if (!riempi()) return traits_type::eof();
    }
  }
}
