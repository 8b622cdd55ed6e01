// The Italian reasons of the common errno values, and the line on standard error.

#include "state/errori.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Takes the error number as an argument instead of reading errno, so a caller must save errno
// before another library call can change it. Two codes for refused access share one text. The
// strerror text is copied into the returned string, so a later strerror call cannot alter it.
std::string motivo_errore(int numero) {
  switch (numero) {
    case ENOENT:
      return "file o cartella inesistente";
    case EACCES:
    case EPERM:
      return "permesso negato";
    case EROFS:
      return "file system in sola lettura";
    case ENOSPC:
      return "spazio esaurito sul dispositivo";
    case EDQUOT:
      return "quota del disco superata";
    case EIO:
      return "errore di ingresso/uscita";
    case EBADF:
      return "descrittore di file non valido";
    case EISDIR:
      return "è una cartella";
    case ENOTDIR:
      return "un elemento del percorso non è una cartella";
    case EFBIG:
      return "file troppo grande";
    case EPIPE:
      return "canale chiuso dal lettore";
    case ELOOP:
      return "troppi collegamenti simbolici";
    case 0:
      return "errore sconosciuto";
    default:
      return std::strerror(numero);
  }
}

// Builds the whole line first so that prefix, text and line end go out in one fwrite.
void avvisa(std::string_view testo) {
  std::string riga = "dpll: ";
  riga.append(testo);
  riga.push_back('\n');
  std::fwrite(riga.data(), 1, riga.size(), stderr);
}
