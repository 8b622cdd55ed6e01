// The bytes of an open file as a stream buffer, decompressed on the way when the file is a
// gzip, bzip2 or xz file, so that a compressed CNF file reads like the plain one. Memory stays
// bounded: only fixed-size buffers and the decoder's own state are ever held.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

enum class Compressione { nessuna, gzip, bzip2, xz };

// The name of the format as a refusal names it: "gzip", "bzip2", "xz" ("" for nessuna).
std::string_view nome_compressione(Compressione c);

// One decoder of a compressed format; defined with its implementations in sorgente_file.cpp.
class Decompressore;

// The bytes of an open file descriptor as a std::streambuf, decompressed as they are read
// when the file begins with the gzip (1f 8b), bzip2 ("BZh") or xz (fd 37 7a 58 5a 00)
// signature, whatever the file's name; any other file passes through byte for byte.
// Concatenated gzip members and bzip2 streams read as their concatenation, as do xz streams.
// The format is found lazily: the first underflow reads the first bytes and looks at them,
// so constructing one never blocks on the descriptor.
class SorgenteFile : public std::streambuf {
 public:
  // Size of the input buffer and of the output buffer.
  static constexpr size_t DIMENSIONE_BUFFER = 64 * 1024;

  // Reads `descrittore` from its current offset; the caller keeps it open for the lifetime of
  // this object and closes it afterwards.
  explicit SorgenteFile(int descrittore);
  ~SorgenteFile() override;
  SorgenteFile(const SorgenteFile&) = delete;
  SorgenteFile& operator=(const SorgenteFile&) = delete;

  // The format of the file; nessuna until the first character has been asked for.
  Compressione compressione() const { return compressione_; }

  // Empty while everything read was sound; otherwise the reason in Italian, naming the format
  // ("file gzip troncato o danneggiato") or the failed read ("errore di lettura: ..."). Once it
  // is set the stream is at its end.
  const std::string& errore() const { return errore_; }

 protected:
  int_type underflow() override;

 private:
  // Reads the first bytes, sets compressione_ and starts its decoder.
  bool esamina();
  // Moves the unconsumed input to the front of the buffer and reads more after it; false
  // after a read error, which is then in errore_.
  bool riempi();
  int_type prossimo_semplice();
  int_type prossimo_decompresso();
  int_type fallisci(std::string motivo);

  int descrittore_;
  std::unique_ptr<char[]> ingresso_;
  std::unique_ptr<char[]> uscita_;
  size_t inizio_ = 0;  // the unconsumed input is ingresso_[inizio_, fine_)
  size_t fine_ = 0;
  bool ingresso_finito_ = false;  // the descriptor has reported its end
  bool esaminato_ = false;
  bool finito_ = false;  // the decoder has reached the end of the compressed data
  Compressione compressione_ = Compressione::nessuna;
  std::unique_ptr<Decompressore> decompressore_;
  std::string errore_;
};
