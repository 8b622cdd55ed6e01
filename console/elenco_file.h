// The CNF files of the comparison: the files named, and the CNF files of the folders named,
// searched through every subfolder.
#pragma once

#include <string>
#include <vector>

struct FileTrovati {
  std::vector<std::string> file;  // sorted by bytes, each once
  // A folder that could not be read, with the reason: "impossibile leggere la cartella ...".
  std::vector<std::pair<std::string, std::string>> cartelle_illeggibili;
};

// A name given that is a folder is searched recursively (symbolic links to folders are not
// followed, so no loop) for regular files whose names end in .cnf, .cnf.gz, .cnf.bz2 or
// .cnf.xz; any other name given is taken as a file whatever its name or whether it exists
// (the run then tells why it cannot be read).
FileTrovati trova_file_cnf(const std::vector<std::string>& nomi);
