// The decompressing file source: each format read back to the text it was made from, damaged
// files refused naming their format, plain files passed through, and CNF files read through it.
// The compressed inputs are made here with the libraries' own encoders.

#include "sources/sorgente_file.h"

#define ZLIB_CONST  // next_in points to const bytes
#include <bzlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <lzma.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "sources/file_cnf.h"
#include "state/letterali.h"
#include "state/matrice.h"

namespace {

namespace fs = std::filesystem;

// Compresses the whole text with a single deflate call, which works because the output buffer is
// sized for the worst case up front. Any outcome other than Z_STREAM_END gives an empty string,
// which the callers' comparisons then expose.
std::string gzip(const std::string& testo) {
  z_stream flusso{};
  // 16 + 15: a gzip wrapper rather than a zlib one.
  if (deflateInit2(&flusso, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return "";
  }
  // The bound depends on the stream's own settings, wrapper included, so it is asked for only
  // after deflateInit2.
  std::string compresso(deflateBound(&flusso, testo.size()), '\0');
  flusso.next_in = reinterpret_cast<const Bytef*>(testo.data());
  flusso.avail_in = static_cast<uInt>(testo.size());
  flusso.next_out = reinterpret_cast<Bytef*>(compresso.data());
  flusso.avail_out = static_cast<uInt>(compresso.size());
  const bool finito = deflate(&flusso, Z_FINISH) == Z_STREAM_END;
  // The bound is an upper limit; total_out is what was really written, and the unused tail of
  // zeros must not follow the member.
  compresso.resize(flusso.total_out);
  deflateEnd(&flusso);
  return finito ? compresso : "";
}

std::string bzip2(const std::string& testo) {
  // Room for the worst case of bzip2, one per cent more than the input plus 600 bytes: 20'000
  // bytes of text get 20'800.
  std::string compresso(testo.size() + testo.size() / 100 + 600, '\0');
  auto lunghezza = static_cast<unsigned>(compresso.size());
  // `lunghezza` goes in as the room available and comes back as the size written. The cast is
  // there because the library takes its source as a non-const pointer.
  if (BZ2_bzBuffToBuffCompress(compresso.data(), &lunghezza, const_cast<char*>(testo.data()),
                               static_cast<unsigned>(testo.size()), 9, 0, 0) != BZ_OK) {
    return "";
  }
  compresso.resize(lunghezza);
  return compresso;
}

std::string xz(const std::string& testo) {
  std::string compresso(lzma_stream_buffer_bound(testo.size()), '\0');
  // The encoder writes from this position and moves it forward, so it must start at 0 and ends as
  // the compressed size.
  size_t lunghezza = 0;
  if (lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr,
                              reinterpret_cast<const uint8_t*>(testo.data()), testo.size(),
                              reinterpret_cast<uint8_t*>(compresso.data()), &lunghezza,
                              compresso.size()) != LZMA_OK) {
    return "";
  }
  compresso.resize(lunghezza);
  return compresso;
}

// With `nessuna` the text comes back unchanged, which lets one loop cover plain and compressed
// input alike.
std::string comprimi(Compressione formato, const std::string& testo) {
  switch (formato) {
    case Compressione::gzip:
      return gzip(testo);
    case Compressione::bzip2:
      return bzip2(testo);
    case Compressione::xz:
      return xz(testo);
    case Compressione::nessuna:
      break;
  }
  return testo;
}

// A CNF text of a few hundred KiB of varied clauses: larger, both plain and compressed, than
// the source's buffers.
std::string cnf_lungo() {
  std::string testo = "c generato\np cnf 5000 40000\n";
  // A fixed seed: every run gets the same text, so a failure can be reproduced.
  uint32_t stato = 2024;
  for (int clausola = 0; clausola < 40'000; ++clausola) {
    for (int letterale = 0; letterale < 3; ++letterale) {
      // Unsigned arithmetic wraps modulo 2^32, as this generator needs. Both constants are odd, so
      // the lowest bit flips at every step: from 2024, which is even, the first literal is
      // negated, the second is not, and so on.
      stato = stato * 1664525u + 1013904223u;
      // The low eight bits, the least varied ones, are dropped. The result lies between 1 and
      // 5000: it stays within the header's variable count and is never 0, which would end the
      // clause early.
      const uint32_t variabile = (stato >> 8) % 5000 + 1;
      testo += ((stato & 1) != 0 ? "-" : "") + std::to_string(variabile) + " ";
    }
    testo += "0\n";
  }
  return testo;
}

// Built at the first call and then shared by all the tests; callers get a reference and take
// substrings when they need less.
const std::string& testo_lungo() {
  static const std::string testo = cnf_lungo();
  return testo;
}

// A descriptor of an unnamed temporary file holding `dati`, at its start; closed with it.
class FileAnonimo {
 public:
  explicit FileAnonimo(const std::string& dati) : file_(std::tmpfile()) {
    if (file_ == nullptr) return;
    // Writes through the descriptor, not through stdio, so nothing is left in a buffer. Reading
    // uses the same file offset, hence the seek back to the start: without it the source would
    // find the end at once.
    if (::write(descrittore(), dati.data(), dati.size()) != static_cast<ssize_t>(dati.size())) {
      ADD_FAILURE() << "temporary file not written";
    }
    ::lseek(descrittore(), 0, SEEK_SET);
  }
  ~FileAnonimo() {
    if (file_ != nullptr) std::fclose(file_);
  }
  // Two copies would close the same FILE twice.
  FileAnonimo(const FileAnonimo&) = delete;
  FileAnonimo& operator=(const FileAnonimo&) = delete;

  int descrittore() const { return file_ == nullptr ? -1 : fileno(file_); }

 private:
  std::FILE* file_;
};

// What one complete reading gave: the text handed over, the error if there was one, and the format
// recognised. Text and error can both be present, since a damaged file may yield some text before
// it is refused.
struct Letto {
  std::string testo;
  std::string errore;
  Compressione compressione = Compressione::nessuna;
  bool fine_dopo = false;  // the source still answers EOF after the end
};

// Drains the source first and asks for the error afterwards, because damage may show only at the
// last bytes. The descriptor stays the caller's to close.
Letto leggi_da(int descrittore) {
  SorgenteFile sorgente(descrittore);
  Letto letto;
  letto.testo.assign(std::istreambuf_iterator<char>(&sorgente), std::istreambuf_iterator<char>());
  letto.errore = sorgente.errore();
  letto.compressione = sorgente.compressione();
  letto.fine_dopo = sorgente.sgetc() == std::char_traits<char>::eof();
  return letto;
}

// `file` lives until the reading is over, so the descriptor stays valid throughout.
Letto leggi_dati(const std::string& dati) {
  FileAnonimo file(dati);
  return leggi_da(file.descrittore());
}

// Inverts all eight bits, so the byte is sure to change. `posizione` must be inside the data; the
// caller's string is untouched because `dati` is a copy.
std::string con_byte_invertito(std::string dati, size_t posizione) {
  dati[posizione] = static_cast<char>(~dati[posizione]);
  return dati;
}

// A named file in a temporary folder of its own, removed with it.
class CartellaProva {
 public:
  CartellaProva() {
    // mkdtemp writes the unique name over the X's, so it needs a string of its own that can be
    // modified.
    std::string modello = (fs::temp_directory_path() / "sorgente_file_XXXXXX").string();
    percorso_ = mkdtemp(modello.data());
  }
  ~CartellaProva() { fs::remove_all(percorso_); }
  CartellaProva(const CartellaProva&) = delete;
  CartellaProva& operator=(const CartellaProva&) = delete;

  std::string scrivi(const std::string& nome, const std::string& dati) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned. Writing the same name again replaces the earlier contents.
    std::ofstream(percorso_ / nome, std::ios::binary) << dati;
    return (percorso_ / nome).string();
  }

 private:
  fs::path percorso_;
};

// One line per row with a blank after every cell, the last included, so a row of two literals
// reads "X1 !X2 \n". Two matrices can then be compared as plain strings.
std::string righe_di(const Matrice& matrice) {
  std::string testo;
  for (int32_t r = 0; r < matrice.num_righe(); ++r) {
    for (Cella c : matrice.riga(r)) testo.append(testo_cella(c)) += " ";
    testo += "\n";
  }
  return testo;
}

constexpr Compressione FORMATI[] = {Compressione::gzip, Compressione::bzip2, Compressione::xz};

}  // namespace

TEST(SorgenteFile, OgniFormatoSiRileggeComeIlTestoDiPartenza) {
  const struct {
    Compressione formato;
    const char* nome;
  } casi[] = {
      {Compressione::gzip, "gzip"}, {Compressione::bzip2, "bzip2"}, {Compressione::xz, "xz"}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(nome_compressione(caso.formato), caso.nome);
    const std::string compresso = comprimi(caso.formato, testo_lungo());
    // Makes sure the case does its job: the compressed data must not fit in one buffer, so the
    // source has to refill its input in the middle of a stream.
    ASSERT_GT(compresso.size(), SorgenteFile::DIMENSIONE_BUFFER);
    const Letto letto = leggi_dati(compresso);
    EXPECT_EQ(letto.errore, "");
    EXPECT_EQ(letto.compressione, caso.formato);
    // Compared inside EXPECT_TRUE so that a mismatch reports a size instead of printing hundreds
    // of KiB.
    EXPECT_TRUE(letto.testo == testo_lungo()) << letto.testo.size() << " bytes read";
    EXPECT_TRUE(letto.fine_dopo);
  }
}

TEST(SorgenteFile, FileTroncatiODanneggiatiRifiutatiColNomeDelFormato) {
  const std::string testo = testo_lungo().substr(0, 20'000);
  for (Compressione formato : FORMATI) {
    const std::string compresso = comprimi(formato, testo);
    // Length of the signature that identifies each format; cutting there leaves a file that is
    // recognised but has nothing to decode.
    const size_t firma = formato == Compressione::gzip ? 2 : formato == Compressione::bzip2 ? 3 : 6;
    const struct {
      const char* come;
      std::string dati;
      bool prefisso;  // what was handed over before the refusal begins the text
    } casi[] = {
        {"cut in the middle", compresso.substr(0, compresso.size() / 2), true},
        {"only the signature", compresso.substr(0, firma), true},
        {"last byte missing", compresso.substr(0, compresso.size() - 1), true},
        {"byte flipped in the middle", con_byte_invertito(compresso, compresso.size() / 2), false},
    };
    for (const auto& caso : casi) {
      SCOPED_TRACE(std::string(nome_compressione(formato)) + ", " + caso.come);
      const Letto letto = leggi_dati(caso.dati);
      EXPECT_EQ(letto.compressione, formato);
      EXPECT_EQ(letto.errore,
                "file " + std::string(nome_compressione(formato)) + " troncato o danneggiato");
      EXPECT_TRUE(letto.fine_dopo);
      if (caso.prefisso) {
        // Compares only as much as was handed over, so an empty text passes as well; what matters
        // is that no wrong byte came out.
        EXPECT_EQ(letto.testo, testo.substr(0, letto.testo.size()));
      }
    }
  }
}

TEST(SorgenteFile, UnFileXzCheChiedeTroppaMemoriaRifiutato) {
  std::string dati = xz("p cnf 1 1\n1 0\n");
  // After the 12 bytes of the stream header, the block header: its size in 4-byte units less
  // one, its flags, the sizes the flags announce (one-byte numbers for so small a block), the
  // LZMA2 filter with one byte of properties (the dictionary size), padding, and its CRC32.
  // The dictionary becomes the largest one the format can name, 4 GiB less one byte.
  const size_t blocco = 12;
  // A size byte of 2, for instance, means (2 + 1) * 4 = 12 bytes, CRC included.
  const size_t lunghezza = (static_cast<uint8_t>(dati[blocco]) + 1) * 4;
  const auto bandiere = static_cast<uint8_t>(dati[blocco + 1]);
  // Each of the two flags, when set, puts one more byte before the filter: with both set the
  // filter starts at 12 + 2 + 2 = 16.
  const size_t filtro = blocco + 2 + ((bandiere & 0x40) != 0) + ((bandiere & 0x80) != 0);
  // Checks the layout worked out above before a byte is overwritten; if the encoder wrote the
  // header differently, the test stops here.
  ASSERT_EQ(dati.substr(filtro, 2), "\x21\x01");
  dati[filtro + 2] = 40;
  // The CRC covers the header except its own last four bytes. It has to be made again after the
  // change, or the file would be refused as damaged and the memory limit never reached.
  const uint32_t crc =
      lzma_crc32(reinterpret_cast<const uint8_t*>(dati.data() + blocco), lunghezza - 4, 0);
  // Stored with the lowest byte first: 0x11223344 becomes 44 33 22 11.
  for (size_t i = 0; i < 4; ++i)
    dati[blocco + lunghezza - 4 + i] = static_cast<char>(crc >> (8 * i));
  const Letto letto = leggi_dati(dati);
  EXPECT_EQ(letto.errore, "file xz che richiede troppa memoria per essere decompresso");
  EXPECT_EQ(letto.testo, "");
}

TEST(SorgenteFile, FileNonCompressiPassanoBytePerByte) {
  std::string tutti_i_byte;
  for (int b = 0; b < 256; ++b) tutti_i_byte.push_back(static_cast<char>(b));
  // Mostly near misses: a signature cut short by the end of the file, or followed by a wrong byte.
  // The bytes already examined must still come out as text. The xz strings are split after \xfd
  // because the 7 that follows is a hex digit and would be taken into the escape.
  const std::string casi[] = {
      "",
      "p",
      "\x1f",  // the first byte of the gzip signature and nothing after it
      "\x1f\x8a rest",
      "BZ",
      "BZ\nh",
      std::string("\xfd"
                  "7zXZ",
                  5),
      std::string("\xfd"
                  "7zXZ\1",
                  6),
      "p cnf 1 1\n1 0\n",
      tutti_i_byte,
      testo_lungo(),
  };
  for (const std::string& dati : casi) {
    SCOPED_TRACE(dati.substr(0, 12));
    const Letto letto = leggi_dati(dati);
    EXPECT_EQ(letto.errore, "");
    EXPECT_EQ(letto.compressione, Compressione::nessuna);
    EXPECT_TRUE(letto.testo == dati) << letto.testo.size() << " bytes read";
    EXPECT_TRUE(letto.fine_dopo);
  }
}

TEST(SorgenteFile, FlussiConcatenatiSiLeggonoUnoDopoLAltro) {
  const std::string primo = "p cnf 3 2\n1 -3 0\n";
  // Longer than the streams around it, so the joins between streams fall at quite different points
  // of the input.
  const std::string secondo = testo_lungo().substr(0, 70'000);
  for (Compressione formato : FORMATI) {
    SCOPED_TRACE(std::string(nome_compressione(formato)));
    // Each part is compressed on its own, so the data holds three complete streams, each with its
    // own header and end.
    const std::string dati =
        comprimi(formato, primo) + comprimi(formato, secondo) + comprimi(formato, primo);
    const Letto letto = leggi_dati(dati);
    EXPECT_EQ(letto.errore, "");
    EXPECT_TRUE(letto.testo == primo + secondo + primo) << letto.testo.size() << " bytes read";
  }
}

TEST(SorgenteFile, ByteDopoUnMembroGzipIgnoratiComeFaGzip) {
  const std::string testo = "p cnf 1 1\n1 0\n";
  // The zeros are built with a count because a string literal would end at the first of them. The
  // lone \x1f starts like another member but is not one.
  const std::string code[] = {std::string(1, '\0'), std::string(700, '\0'), "\x1f", "coda"};
  for (const std::string& coda : code) {
    // Traced by size, since a tail of zeros would not show.
    SCOPED_TRACE(coda.size());
    const Letto letto = leggi_dati(gzip(testo) + coda);
    EXPECT_EQ(letto.errore, "");
    EXPECT_EQ(letto.testo, testo);
  }
}

TEST(SorgenteFile, UnTuboCheDaIByteUnoAllaVolta) {
  const std::string testo = testo_lungo().substr(0, 3000);
  for (Compressione formato :
       {Compressione::nessuna, Compressione::gzip, Compressione::bzip2, Compressione::xz}) {
    SCOPED_TRACE(std::string(nome_compressione(formato)));
    const std::string dati = comprimi(formato, testo);
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    // The writer runs beside the reader, so reads can return very few bytes, even one, and the
    // signature may have to be put together from several of them. Closing the write end is what
    // lets the reader see the end.
    std::thread scrittore([&] {
      for (char c : dati) {
        if (::write(tubo[1], &c, 1) != 1) break;
      }
      ::close(tubo[1]);
    });
    const Letto letto = leggi_da(tubo[0]);
    // Joined before the read end is closed: a write to a pipe with no reader would raise SIGPIPE.
    scrittore.join();
    ::close(tubo[0]);
    EXPECT_EQ(letto.errore, "");
    EXPECT_EQ(letto.compressione, formato);
    EXPECT_EQ(letto.testo, testo);
  }
}

namespace {
// It has to exist even though it does nothing: by default SIGUSR1 ends the process, and an ignored
// signal would not interrupt the read.
void nessuna_azione(int) {}
}  // namespace

TEST(SorgenteFile, UnaLetturaInterrottaDaUnSegnaleRiprende) {
  // Without SA_RESTART the signal makes the pending read fail with EINTR.
  struct sigaction azione {};
  struct sigaction prima {};
  azione.sa_handler = nessuna_azione;
  ASSERT_EQ(sigaction(SIGUSR1, &azione, &prima), 0);
  const std::string dati = gzip("p cnf 1 1\n1 0\n");
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  // The signal is aimed at the thread that reads; one sent to the whole process could be delivered
  // to the writer instead.
  const pthread_t lettore = pthread_self();
  std::thread scrittore([&] {
    // The first pause lets the reader block on the empty pipe. The second keeps the pipe empty
    // after the signal, so the read has to be started again before any data arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(lettore, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::write(tubo[1], dati.data(), dati.size()) < 0) ADD_FAILURE() << "pipe not written";
    ::close(tubo[1]);
  });
  const Letto letto = leggi_da(tubo[0]);
  scrittore.join();
  ::close(tubo[0]);
  // Puts the previous handling back once the writer has finished, so the other tests are not
  // affected.
  sigaction(SIGUSR1, &prima, nullptr);
  EXPECT_EQ(letto.errore, "");
  EXPECT_EQ(letto.testo, "p cnf 1 1\n1 0\n");
}

TEST(SorgenteFile, UnErroreDiLetturaDelDescrittore) {
  // A directory opens for reading, and every read of it fails.
  const int cartella = ::open(fs::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(cartella, 0);
  const Letto letto = leggi_da(cartella);
  ::close(cartella);
  // The expected wording comes from strerror too, so it matches whatever the system calls this
  // error.
  EXPECT_EQ(letto.errore, std::string("errore di lettura: ") + std::strerror(EISDIR));
  EXPECT_EQ(letto.testo, "");
  EXPECT_TRUE(letto.fine_dopo);
}

TEST(SorgenteFile, DueGigabyteDiZeriInMemoriaLimitata) {
  // One gzip member of 2 GiB of zeros, made a chunk at a time: about 2 MiB compressed.
  constexpr uint64_t ZERI = uint64_t{2} << 30;
  const std::vector<char> blocco(1 << 20, '\0');
  std::string compresso;
  {
    z_stream flusso{};
    ASSERT_EQ(deflateInit2(&flusso, 1, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<char> uscita(1 << 16);
    for (uint64_t dati = 0; dati < ZERI; dati += blocco.size()) {
      flusso.next_in = reinterpret_cast<const Bytef*>(blocco.data());
      flusso.avail_in = static_cast<uInt>(blocco.size());
      // 2 GiB is exactly 2048 blocks of 1 MiB, so the equality holds on the last round and only
      // there the member is finished.
      const int svuota = dati + blocco.size() == ZERI ? Z_FINISH : Z_NO_FLUSH;
      // A full output buffer may mean that more is waiting, so deflate is called again until it
      // leaves some room; only then is the next block given or the stream ended.
      do {
        flusso.next_out = reinterpret_cast<Bytef*>(uscita.data());
        flusso.avail_out = static_cast<uInt>(uscita.size());
        deflate(&flusso, svuota);
        compresso.append(uscita.data(), uscita.size() - flusso.avail_out);
      } while (flusso.avail_out == 0);
    }
    deflateEnd(&flusso);
  }
  FileAnonimo file(compresso);
  // Measured after the compressed data has been built, because the peak never goes down: what the
  // preparation used is already in it and does not count against the source.
  rusage prima{};
  getrusage(RUSAGE_SELF, &prima);
  SorgenteFile sorgente(file.descrittore());
  std::vector<char> letti(1 << 16);
  uint64_t totale = 0;
  bool tutti_zeri = true;
  // sgetn gives 0 both at the end and after an error, so the error and the total are checked after
  // the loop.
  for (std::streamsize n; (n = sorgente.sgetn(letti.data(), letti.size())) > 0;) {
    totale += static_cast<uint64_t>(n);
    // `letti` holds 64 KiB and `blocco` 1 MiB of zeros, so the comparison stays inside both.
    tutti_zeri = tutti_zeri && std::memcmp(letti.data(), blocco.data(), n) == 0;
  }
  rusage dopo{};
  getrusage(RUSAGE_SELF, &dopo);
  EXPECT_EQ(sorgente.errore(), "");
  EXPECT_EQ(totale, ZERI);
  EXPECT_TRUE(tutti_zeri);
  // ru_maxrss is the peak, in KiB; a source holding what it inflated would add 2 GiB to it.
  EXPECT_LT(dopo.ru_maxrss - prima.ru_maxrss, 64 * 1024);
}

TEST(SorgenteFile, UnFileCnfCompressoSiLeggeComeQuelloSemplice) {
  CartellaProva cartella;
  Matrice semplice;
  // The plain file is the reference: what is checked below is that compression changes nothing,
  // row by row.
  ASSERT_TRUE(std::holds_alternative<ContiCnf>(
      leggi_file_cnf(cartella.scrivi("semplice.cnf", testo_lungo()), semplice)));
  for (Compressione formato : FORMATI) {
    SCOPED_TRACE(std::string(nome_compressione(formato)));
    Matrice matrice;
    const EsitoFileCnf esito =
        leggi_file_cnf(cartella.scrivi("compresso.cnf", comprimi(formato, testo_lungo())), matrice);
    const auto* conti = std::get_if<ContiCnf>(&esito);
    ASSERT_NE(conti, nullptr);
    EXPECT_EQ(conti->clausole_lette, 40'000);
    EXPECT_TRUE(righe_di(matrice) == righe_di(semplice));
  }
  // The name does not decide: plain text named as a gzip file is read as plain text.
  Matrice matrice;
  const EsitoFileCnf esito =
      leggi_file_cnf(cartella.scrivi("semplice.gz", "p cnf 2 1\n1 -2 0\n"), matrice);
  ASSERT_TRUE(std::holds_alternative<ContiCnf>(esito));
  // In the matrix 1 becomes X1 and -2 becomes !X2; the final blank comes from righe_di.
  EXPECT_EQ(righe_di(matrice), "X1 !X2 \n");
}

TEST(SorgenteFile, UnFileCnfCompressoTroncatoRifiutatoAllaRigaUno) {
  CartellaProva cartella;
  // Cut after its first clauses, the file would read as a shorter formula, or stop on a
  // literal cut in two: either way the refusal is the truncation's.
  const std::string testo = testo_lungo().substr(0, 50'000);
  for (Compressione formato : FORMATI) {
    SCOPED_TRACE(std::string(nome_compressione(formato)));
    const std::string compresso = comprimi(formato, testo);
    // Keeps two thirds of the compressed bytes: 9000 would become 6000.
    const std::string nome =
        cartella.scrivi("troncato.cnf", compresso.substr(0, 2 * compresso.size() / 3));
    Matrice matrice;
    const EsitoFileCnf esito = leggi_file_cnf(nome, matrice);
    const auto* errore = std::get_if<ErroreCnf>(&esito);
    ASSERT_NE(errore, nullptr);
    EXPECT_EQ(errore->file, nome);
    EXPECT_EQ(errore->riga, 1);
    EXPECT_EQ(errore->motivo,
              "file " + std::string(nome_compressione(formato)) + " troncato o danneggiato");
  }
}

TEST(SorgenteFile, UnDescrittoreGiaApertoComeLoStandardInput) {
  const std::string dati = xz("p cnf 2 2\n1 0\n-2 0\n");
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  // The whole file is written before anyone reads, which works because it is small enough for the
  // pipe's buffer; a longer one would block here.
  ASSERT_EQ(::write(tubo[1], dati.data(), dati.size()), static_cast<ssize_t>(dati.size()));
  ::close(tubo[1]);
  Matrice matrice;
  const EsitoFileCnf esito = leggi_descrittore_cnf(tubo[0], "-", matrice);
  // The descriptor stays open: closing it again succeeds.
  EXPECT_EQ(::close(tubo[0]), 0);
  ASSERT_TRUE(std::holds_alternative<ContiCnf>(esito));
  EXPECT_EQ(righe_di(matrice), "X1 \n!X2 \n");

  Matrice rifiutata;
  // The last four bytes belong to the closing part of the xz stream, after all the compressed
  // text: the clauses are complete, yet the file must still be refused.
  const FileAnonimo troncato(dati.substr(0, dati.size() - 4));
  const EsitoFileCnf rifiuto = leggi_descrittore_cnf(troncato.descrittore(), "-", rifiutata);
  const auto* errore = std::get_if<ErroreCnf>(&rifiuto);
  ASSERT_NE(errore, nullptr);
  EXPECT_EQ(testo_errore_file_cnf(*errore),
            "Errore nel file - alla riga 1: file xz troncato o danneggiato");
}
