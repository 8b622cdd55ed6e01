// Drawing the two panels: scales, axes with ticks, the lines, the points and the legend.

#include "console/grafico_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "state/stato.h"

namespace {

// The size of the whole picture in pixels; the panels' areas, their labels and the legend are
// placed by fixed numbers that must fit in it.
constexpr double LARGHEZZA = 920;
constexpr double ALTEZZA = 480;
// The plotting area of each panel: left, top, width, height.
struct Area {
  double x, y, l, a;
};
// This area ends at x = 450 and the next begins at 580; the gap holds the tick labels and the
// title of the second panel's vertical axis.
constexpr Area CACTUS{70, 50, 380, 300};
constexpr Area DISPERSIONE{580, 50, 300, 300};
// The smallest time drawn: a faster run is drawn at it.
constexpr double SECONDI_MINIMI = 1e-5;

// Numbers outside 1-4 are clamped, so the index stays within the table: 7 would take the fourth
// colour.
const char* colore(int32_t euristica) {
  static constexpr const char* COLORI[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd"};
  return COLORI[static_cast<size_t>(std::clamp(euristica, 1, 4) - 1)];
}

std::string numero(double v) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%.1f", v);
  return testo;
}

// Works one character at a time, so the '&' of an entity it has just written is not escaped again.
// It escapes quotes too, which makes the result usable inside a double-quoted attribute.
std::string xml(std::string_view testo) {
  std::string r;
  for (char c : testo) {
    if (c == '&') {
      r += "&amp;";
    } else if (c == '<') {
      r += "&lt;";
    } else if (c == '>') {
      r += "&gt;";
    } else if (c == '"') {
      r += "&quot;";
    } else {
      r += c;
    }
  }
  return r;
}

// The text t is escaped here, but attributi is copied as it stands, so callers must pass
// well-formed attributes.
std::string testo_svg(double x, double y, std::string_view t, std::string_view attributi = "") {
  std::string r = "<text x=\"";
  r += numero(x) + "\" y=\"" + numero(y) + "\"";
  if (!attributi.empty()) (r += ' ') += attributi;
  return r + ">" + xml(t) + "</text>\n";
}

std::string linea(double x1, double y1, double x2, double y2, std::string_view classe) {
  return "<line class=\"" + std::string(classe) + "\" x1=\"" + numero(x1) + "\" y1=\"" +
         numero(y1) + "\" x2=\"" + numero(x2) + "\" y2=\"" + numero(y2) + "\"/>\n";
}

// A logarithmic scale over whole decades [10^da, 10^a] onto [inizio, fine] pixels.
struct ScalaLog {
  int da, a;
  double inizio, fine;
  double operator()(double v) const {
    // v must be above 0. With decades -5 to 0 mapped onto pixels 350 to 50, v = 0.01 gives t = (-2
    // + 5) / 5 = 0.6 and the pixel 350 - 180 = 170.
    const double t = (std::log10(v) - da) / std::max(1, a - da);
    return inizio + t * (fine - inizio);
  }
};

ScalaLog scala_log(double minimo, double massimo, double inizio, double fine) {
  // The range is widened to whole decades: 0.003 to 2 becomes -3 to 1.
  int da = static_cast<int>(std::floor(std::log10(minimo)));
  int a = static_cast<int>(std::ceil(std::log10(massimo)));
  // Keeps at least one decade even when both ends fall on the same power of ten or the range is
  // reversed: 1 to 1 becomes 0 to 1.
  if (a <= da) a = da + 1;
  return {da, a, inizio, fine};
}

// "10^-3" as a tick label: 0.001, 0.01 ... 1, 10, 100 ... then 1e+06.
std::string etichetta_decade(int esponente) {
  char testo[32];
  if (esponente >= -6 && esponente <= 5) {
    // The precision is the number of decimals a negative exponent needs: -3 prints "0.001", 2
    // prints "100".
    std::snprintf(testo, sizeof testo, "%.*f", std::max(0, -esponente), std::pow(10.0, esponente));
  } else {
    // 6 prints "1e6" and -7 prints "1e-7".
    std::snprintf(testo, sizeof testo, "1e%d", esponente);
  }
  return testo;
}

// A step of 1, 2 or 5 times a power of ten that cuts [0, massimo] into at most 8 ticks.
int64_t passo_lineare(int64_t massimo) {
  // Tries 1, 2, 5, 10, 20, 50 and so on with integer division. For 30 the quotients are 30, 15 and
  // 6, so the step is 5.
  int64_t potenza = 1;
  for (;;) {
    for (int64_t m : {1, 2, 5}) {
      if (massimo / (m * potenza) <= 8) return m * potenza;
    }
    potenza *= 10;
  }
}

std::string cornice(const Area& a) {
  return "<rect class=\"area\" x=\"" + numero(a.x) + "\" y=\"" + numero(a.y) + "\" width=\"" +
         numero(a.l) + "\" height=\"" + numero(a.a) + "\"/>\n";
}

// The ticks and labels of a vertical log axis at the left of the area.
std::string asse_y_log(const Area& area, const ScalaLog& s) {
  std::string r;
  for (int e = s.da; e <= s.a; ++e) {
    const double y = s(std::pow(10.0, e));
    r += linea(area.x - 5, y, area.x, y, "tacca");
    // The baseline is set 4 pixels below the tick, which brings the middle of the text level with
    // it.
    r += testo_svg(area.x - 8, y + 4, etichetta_decade(e), "text-anchor=\"end\"");
  }
  return r;
}

std::string asse_x_log(const Area& area, const ScalaLog& s) {
  std::string r;
  for (int e = s.da; e <= s.a; ++e) {
    const double x = s(std::pow(10.0, e));
    r += linea(x, area.y + area.a, x, area.y + area.a + 5, "tacca");
    r += testo_svg(x, area.y + area.a + 18, etichetta_decade(e), "text-anchor=\"middle\"");
  }
  return r;
}

// The solved runs' seconds of each heuristic, increasing.
std::map<int32_t, std::vector<double>> tempi_risolte(const std::vector<EsitoCorsa>& esiti) {
  std::map<int32_t, std::vector<double>> tempi;
  for (const EsitoCorsa& e : esiti) {
    // Raising short times to the minimum also keeps 0 out of the logarithm.
    if (risolta(e.risposta)) tempi[e.euristica].push_back(std::max(e.secondi, SECONDI_MINIMI));
  }
  for (auto& [_, t] : tempi) std::sort(t.begin(), t.end());
  return tempi;
}

std::string pannello_cactus(const std::vector<EsitoCorsa>& esiti,
                            const std::vector<int32_t>& euristiche) {
  // Not const, because tempi[h] below adds an empty list for a heuristic that solved nothing.
  auto tempi = tempi_risolte(esiti);
  // The starting values bound the axis: its lower end is never above 1 second and its upper end
  // never below 1e-4. If nothing was solved they stay in reverse order, and scala_log turns them
  // into the single decade from 1 to 10.
  double minimo = 1, massimo = SECONDI_MINIMI * 10;
  size_t piu_risolte = 0;
  for (int32_t h : euristiche) {
    const auto& t = tempi[h];
    if (t.empty()) continue;
    // The lists are sorted, so front and back are the extremes.
    minimo = std::min(minimo, t.front());
    massimo = std::max(massimo, t.back());
    piu_risolte = std::max(piu_risolte, t.size());
  }
  const Area& a = CACTUS;
  // SVG's y grows downwards, so the bottom edge is passed as the start of the scale and longer
  // times are drawn higher.
  const ScalaLog sy = scala_log(minimo, massimo, a.y + a.a, a.y);
  // At least 1, so that fine_x is never 0 and sx can divide by it.
  const auto n = static_cast<int64_t>(std::max<size_t>(piu_risolte, 1));
  const int64_t passo = passo_lineare(n);
  // Rounded up to a whole number of steps, so that the last tick falls on the right edge: 17 runs
  // with step 2 give 18.
  const int64_t fine_x = (n + passo - 1) / passo * passo;
  auto sx = [&](double v) { return a.x + v / static_cast<double>(fine_x) * a.l; };

  std::string r = "<g class=\"pannello-cactus\">\n" + cornice(a);
  r += testo_svg(a.x + a.l / 2, a.y - 18, "Corse risolte entro il tempo",
                 "class=\"titolo\" text-anchor=\"middle\"");
  for (int64_t v = 0; v <= fine_x; v += passo) {
    const double x = sx(static_cast<double>(v));
    r += linea(x, a.y + a.a, x, a.y + a.a + 5, "tacca");
    r += testo_svg(x, a.y + a.a + 18, std::to_string(v), "text-anchor=\"middle\"");
  }
  r += asse_y_log(a, sy);
  r += testo_svg(a.x + a.l / 2, a.y + a.a + 38, "corse risolte", "text-anchor=\"middle\"");
  r += testo_svg(a.x - 52, a.y + a.a / 2, "secondi (scala logaritmica)",
                 "text-anchor=\"middle\" transform=\"rotate(-90 " + numero(a.x - 52) + " " +
                     numero(a.y + a.a / 2) + ")\"");
  for (int32_t h : euristiche) {
    std::string punti;
    const auto& t = tempi[h];
    // The times are increasing, so point i says that i + 1 runs were solved within t[i] seconds
    // each. With no solved runs the polyline is still written, with no points.
    for (size_t i = 0; i < t.size(); ++i) {
      if (!punti.empty()) punti += ' ';
      punti += numero(sx(static_cast<double>(i + 1))) + "," + numero(sy(t[i]));
    }
    r += "<polyline class=\"cactus\" data-euristica=\"" + std::to_string(h) + "\" stroke=\"" +
         colore(h) + "\" points=\"" + punti + "\"/>\n";
  }
  return r + "</g>\n";
}

std::string pannello_split(const std::vector<EsitoCorsa>& esiti,
                           const std::vector<int32_t>& euristiche) {
  const Area& a = DISPERSIONE;
  std::string r = "<g class=\"pannello-split\">\n" + cornice(a);
  if (euristiche.size() < 2) {
    return r +
           testo_svg(a.x + a.l / 2, a.y + a.a / 2,
                     "una sola euristica: nessun confronto degli split", "text-anchor=\"middle\"") +
           "</g>\n";
  }
  // Only the first two heuristics of the list are compared, the first on the horizontal axis and
  // the second on the vertical one.
  const int32_t ha = euristiche[0], hb = euristiche[1];
  std::map<std::string, std::pair<int64_t, int64_t>> coppie;  // split + 1; 0: not solved
  for (const EsitoCorsa& e : esiti) {
    if (!risolta(e.risposta) || (e.euristica != ha && e.euristica != hb)) continue;
    // A new entry starts as {0, 0}, so a side that is never solved stays 0. The + 1 keeps a run
    // solved with 0 splits apart from that, and gives it a place on the log scale.
    auto& c = coppie[e.file];
    (e.euristica == ha ? c.first : c.second) = e.split + 1;
  }
  // Starts at 10 so the axes cover at least one decade. Files solved by only one of the two
  // heuristics also count here, though they get no point.
  double massimo = 10;
  for (const auto& [_, c] : coppie) {
    massimo = std::max({massimo, static_cast<double>(c.first), static_cast<double>(c.second)});
  }
  // Both axes take the same range, which is what makes the diagonal the line of equal splits.
  const ScalaLog sx = scala_log(1, massimo, a.x, a.x + a.l);
  const ScalaLog sy = scala_log(1, massimo, a.y + a.a, a.y);
  r +=
      testo_svg(a.x + a.l / 2, a.y - 18,
                "Split per file: euristica " + std::to_string(ha) + " contro " + std::to_string(hb),
                "class=\"titolo\" text-anchor=\"middle\"");
  r += asse_x_log(a, sx) + asse_y_log(a, sy);
  r += testo_svg(a.x + a.l / 2, a.y + a.a + 38,
                 "split + 1, euristica " + std::to_string(ha) + " (scala logaritmica)",
                 "text-anchor=\"middle\"");
  r += testo_svg(a.x - 45, a.y + a.a / 2,
                 "split + 1, euristica " + std::to_string(hb) + " (scala logaritmica)",
                 "text-anchor=\"middle\" transform=\"rotate(-90 " + numero(a.x - 45) + " " +
                     numero(a.y + a.a / 2) + ")\"");
  // A point below this line is a file on which the second heuristic needed fewer splits than the
  // first.
  r += linea(a.x, a.y + a.a, a.x + a.l, a.y, "diagonale");
  for (const auto& [file, c] : coppie) {
    if (c.first == 0 || c.second == 0) continue;
    // The position uses the stored split + 1, while the title takes the 1 away again to show the
    // real counts.
    r += "<circle class=\"punto\" cx=\"" + numero(sx(static_cast<double>(c.first))) + "\" cy=\"" +
         numero(sy(static_cast<double>(c.second))) + "\" r=\"3\"><title>" + xml(file) + ": " +
         std::to_string(c.first - 1) + " contro " + std::to_string(c.second - 1) +
         " split</title></circle>\n";
  }
  return r + "</g>\n";
}

// Two entries a row under the panels.
std::string legenda(const std::vector<int32_t>& euristiche) {
  std::string r = "<g class=\"legenda\">\n";
  for (size_t k = 0; k < euristiche.size(); ++k) {
    const int32_t h = euristiche[k];
    // Even entries go left and odd ones 450 pixels to the right; k / 2 is an integer division that
    // gives the row. Entry 3 is on the right at y = 480 - 50 + 20 = 450.
    const double x = k % 2 == 0 ? CACTUS.x : CACTUS.x + 450;
    const double y = ALTEZZA - 50 + 20 * static_cast<double>(k / 2);
    r += "<line class=\"voce\" x1=\"" + numero(x) + "\" y1=\"" + numero(y) + "\" x2=\"" +
         numero(x + 24) + "\" y2=\"" + numero(y) + "\" stroke=\"" + colore(h) + "\"/>\n";
    r += testo_svg(x + 30, y + 4,
                   "euristica " + std::to_string(h) + " " + std::string(nome_euristica(h)));
  }
  return r + "</g>\n";
}

}  // namespace

std::string grafico_svg(const std::vector<EsitoCorsa>& esiti,
                        const std::vector<int32_t>& euristiche) {
  // The class names in this style sheet are the ones the panel functions write, so a renaming must
  // touch both. The colours of the heuristics are not here: they go into each line's stroke
  // attribute.
  std::string r =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      numero(LARGHEZZA) + "\" height=\"" + numero(ALTEZZA) + "\" viewBox=\"0 0 " +
      numero(LARGHEZZA) + " " + numero(ALTEZZA) +
      "\">\n"
      "<style>\n"
      "text { font-family: sans-serif; font-size: 12px; fill: #222; }\n"
      ".titolo { font-size: 14px; font-weight: bold; }\n"
      ".area { fill: #fcfcfc; stroke: #444; }\n"
      ".tacca { stroke: #444; }\n"
      ".cactus { fill: none; stroke-width: 2; }\n"
      ".voce { stroke-width: 3; }\n"
      ".diagonale { stroke: #999; stroke-dasharray: 4 3; }\n"
      ".punto { fill: #1f77b4; fill-opacity: 0.6; }\n"
      "</style>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  r += pannello_cactus(esiti, euristiche);
  r += pannello_split(esiti, euristiche);
  r += legenda(euristiche);
  return r + "</svg>\n";
}
