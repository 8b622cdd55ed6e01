// The four splitting heuristics on the worked matrix, their edge cases and the fallback.

#include "dpll/scegli_letterale.h"

#include <gtest/gtest.h>

#include "dpll/propaga_unitarie.h"
#include "tests/unit/orologio_fisso.h"
#include "tests/unit/supporto.h"

namespace {

std::string apertura(int h) {
  return "DEBUG: ___________________SPLITTING con euristica: " + std::to_string(h) +
         "___________________\n";
}

// The rows (X1 or X2 or X3), (!X2 or X3), (X1 or !X3).
void matrice_esempio() { matrice_da({"X1 X2 X3", "!X2 X3", "X1 !X3"}); }

}  // namespace

TEST(ScegliLetterale, Euristica1RandomDistinct) {
  for (std::time_t istante : {10, 11, 12, 13, 14, 15}) {
    Cattura cattura;
    OrologioFisso orologio(istante);
    matrice_esempio();
    const char* distinti[] = {"X2", "X1", "X3"};
    const char* atteso = distinti[OrologioFisso::posizione(3)];
    EXPECT_EQ(testo_cella(scegli_letterale(1)), atteso);
    EXPECT_EQ(cattura.testo(),
              apertura(1) +
                  "DEBUG: Selezione letterale di splitting: euristica scelta: \"random distinct\"\n"
                  "DEBUG: Letterali tra i quali scegliere quello di splitting: \n"
                  "DEBUG: X2 X1 X3 \n");
  }
}

TEST(ScegliLetterale, Euristica2RandomPesato) {
  for (std::time_t istante : {20, 21, 22, 23, 24, 25, 26}) {
    Cattura cattura;
    OrologioFisso orologio(istante);
    matrice_esempio();
    const char* occorrenze[] = {"X1", "X2", "X3", "X2", "X3", "X1", "X3"};
    const char* atteso = occorrenze[OrologioFisso::posizione(7)];
    EXPECT_EQ(testo_cella(scegli_letterale(2)), atteso);
    EXPECT_EQ(cattura.testo(),
              apertura(2) +
                  "DEBUG: Selezione letterale di splitting: euristica scelta: \"random pesato\"\n"
                  "DEBUG: letterali tra i quali scegliere quello di splitting: \n"
                  "DEBUG: X1 X2 X3 X2 X3 X1 X3 \n");
  }
}

TEST(ScegliLetterale, Euristica3SegnatoPiuPresente) {
  Cattura cattura;
  matrice_esempio();
  EXPECT_EQ(testo_cella(scegli_letterale(3)), "X1");
  EXPECT_EQ(cattura.testo(), apertura(3) +
                                 "DEBUG: Selezione letterale di splitting: euristica scelta: "
                                 "\"letterale segnato più presente\"\n"
                                 "DEBUG: ritorno il letterale segnato più presente \n"
                                 "DEBUG: che e': X1 che ha: 2 ricorrenze.\n");
}

// The pure literal step and heuristic 3 share one tally of the scan: every write and every
// undo between two readings makes it count again.
TEST(ScegliLetterale, Euristica3ContaDiNuovoDopoOgniScritturaERipristino) {
  Cattura cattura;
  matrice_da({"X1 X2", "X1 !X2", "X2 X3"});
  EXPECT_EQ(testo_cella(scegli_letterale(3)), "X1");
  const auto segno = matrix_cnf.segna();
  matrix_cnf.imposta(0, 0, FALSA);
  EXPECT_EQ(testo_cella(scegli_letterale(3)), "X2");
  matrix_cnf.ripristina(segno);
  EXPECT_EQ(testo_cella(scegli_letterale(3)), "X1");
  matrix_cnf.scrivi_riga_unitaria(3, codice_letterale("X3"));
  matrix_cnf.scrivi_riga_unitaria(4, codice_letterale("X3"));
  EXPECT_EQ(testo_cella(scegli_letterale(3)), "X3");
  matrice_da({"!X4 X5", "!X4"});
  EXPECT_EQ(testo_cella(scegli_letterale(3)), "!X4");
}

// Without the trace a satisfied row keeps its literals past column 0: the fallback passes
// over it as over a row made "true" in every cell by the trace.
TEST(ScegliLetterale, UnaRigaSoddisfattaNonOffreLetteraliConOSenzaTraccia) {
  for (const bool con_traccia : {true, false}) {
    Cattura cattura;
    traccia_attiva = con_traccia;
    matrice_da({"X1 X2", "!X1 X3"});
    conta_clau = 2;
    unitarie.assign(1, codice_letterale("X1"));
    conta_num_unitarie = 1;
    EXPECT_FALSE(propaga_unitarie());
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(scegli_letterale(h), VUOTA) << h << con_traccia;
    traccia_attiva = true;
  }
}

TEST(ScegliLetterale, Euristica4PiuPresenteNellePiuCorte) {
  Cattura cattura;
  matrice_esempio();
  EXPECT_EQ(testo_cella(scegli_letterale(4)), "X3");
  EXPECT_EQ(cattura.testo(), apertura(4) +
                                 "DEBUG: Selezione letterale di splitting: euristica scelta: "
                                 "\"letterale piu' presente nelle clausole più corte\"\n"
                                 "DEBUG: Dimensione minima clausole: 2\n"
                                 "DEBUG: letterale[0]=X2 che ha num_ricorrenze: 1\n"
                                 "DEBUG: letterale[1]=X3 che ha num_ricorrenze: 2\n"
                                 "DEBUG: letterale[2]=X1 che ha num_ricorrenze: 1\n");
}

TEST(ScegliLetterale, SegnoSoloNellEuristica3) {
  struct Caso {
    std::initializer_list<const char*> righe;
    int euristica;
    const char* atteso;
  };
  const Caso casi[] = {
      {{"!X4 !X4 !X5"}, 1, nullptr},  // checked below: positive form
      {{"X1 !X1 !X1"}, 3, "!X1"},
      {{"!X7", "X1 X2"}, 3, "!X7"},
      {{"!X7 !X8", "!X7 X2 X3"}, 4, "X7"},
      {{"false !X9 X3", "true true"}, 3, "!X9"},
      {{"false !X9 X3", "true true"}, 4, "X9"},
      // Rows after a row not in use do not count.
      {{"!X2 X3", "", "X1", "X1", "X1"}, 3, "!X2"},
  };
  for (const Caso& caso : casi) {
    Cattura cattura;
    matrice_da(caso.righe);
    const std::string scelto(testo_cella(scegli_letterale(caso.euristica)));
    if (caso.atteso != nullptr) {
      EXPECT_EQ(scelto, caso.atteso) << *caso.righe.begin() << " h" << caso.euristica;
    } else {
      EXPECT_EQ(scelto.front(), 'X') << scelto;
    }
  }
  // On a tie the first literal of the scan wins, and the trace names it with its count.
  Cattura cattura;
  matrice_da({"X1 X2 !X1"});
  EXPECT_EQ(testo_cella(scegli_letterale(3)), "X1");
  EXPECT_NE(cattura.testo().find("DEBUG: che e': X1 che ha: 1 ricorrenze.\n"), std::string::npos);
}

TEST(ScegliLetterale, Euristica4ConRigheDiCentoOPiuLetterali) {
  for (int n : {100, 150}) {
    Cattura cattura;
    matrix_cnf.svuota();
    // Row 0: X0 .. X(n-1). Row 1, also n literals: X(n-1) twice, then X1 .. X(n-2).
    auto x = [](int i) { return codice_letterale("X" + std::to_string(i)); };
    for (int i = 0; i < n; ++i) matrix_cnf.aggiungi_in_coda(0, x(i));
    matrix_cnf.aggiungi_in_coda(1, x(n - 1));
    matrix_cnf.aggiungi_in_coda(1, x(n - 1));
    for (int i = 1; i <= n - 2; ++i) matrix_cnf.aggiungi_in_coda(1, x(i));
    conta_clau = 1;
    EXPECT_EQ(testo_cella(scegli_letterale(4)), "X" + std::to_string(n - 1));
    EXPECT_NE(
        cattura.testo().find("DEBUG: Dimensione minima clausole: " + std::to_string(n) + "\n"),
        std::string::npos);
  }
}

TEST(ScegliLetterale, SenzaNullaDaScegliereOEuristicaFuoriIntervallo) {
  {
    Cattura cattura;
    matrice_da({"X1 X2"});
    EXPECT_EQ(testo_cella(scegli_letterale(7)), "X1");
    EXPECT_EQ(cattura.testo(), apertura(7));
  }
  {
    Cattura cattura;
    matrice_da({"!X2"});
    EXPECT_EQ(testo_cella(scegli_letterale(0)), "X2");
  }
  for (int h = 1; h <= 4; ++h) {
    // Every scanned row satisfied, an open literal only past the row not in use.
    Cattura cattura;
    matrice_da({"true", "", "!X6 X2"});
    const std::string scelto(testo_cella(scegli_letterale(h)));
    EXPECT_EQ(scelto, h == 3 ? "!X6" : "X6") << h;
  }
  for (int h = 1; h <= 4; ++h) {
    Cattura cattura;
    matrice_da({"true", "false"});
    EXPECT_EQ(scegli_letterale(h), VUOTA) << h;
  }
}

TEST(ScegliLetterale, NonCambiaLoStato) {
  Cattura cattura;
  matrice_esempio();
  conta_clau = 3;
  soluzione = "X9 ";
  for (int h = 1; h <= 4; ++h) scegli_letterale(h);
  EXPECT_EQ(riga_testo(0), "X1 X2 X3");
  EXPECT_EQ(matrix_cnf.num_righe(), 3);
  EXPECT_EQ(conta_clau, 3);
  EXPECT_EQ(soluzione, "X9 ");
}
