// The search tree and its DOT form.

#include "dpll/albero_ricerca.h"

#include <string>

// Keeps the search as a flat list and prints it as a Graphviz graph. Each call appends a node
// without storing its number, so calls must arrive numbered 0, 1, 2 and so on: the position in
// nodi_ is the number that esito() and the parent links rely on. Writing emits the vertices first,
// then one edge per parent link.
void AlberoRicerca::nodo(int64_t, int64_t padre, Arco arco, Cella letterale, int32_t) {
  nodi_.push_back({padre, arco, letterale, EsitoNodo::aperto});
}

namespace {

// A literal as a DOT string: its text, with '"' and '\' escaped.
std::string etichetta(Cella letterale) {
  std::string testo;
  for (char c : testo_cella(letterale)) {
    if (c == '"' || c == '\\') testo.push_back('\\');
    testo.push_back(c);
  }
  return testo;
}

const char* stile_nodo(EsitoNodo esito) {
  switch (esito) {
    case EsitoNodo::box:
      return "shape=box, style=filled, fillcolor=\"#f4b6b6\", label=\"BOX\"";
    case EsitoNodo::soddisfatta:
      return "shape=doublecircle, style=filled, fillcolor=\"#b6e3b6\", label=\"SAT\"";
    // Covers inner nodes and those still aperto, such as the call at which a limit stopped the
    // search.
    default:
      return "shape=circle, label=\"\"";
  }
}

const char* stile_arco(Arco arco) {
  switch (arco) {
    case Arco::puro:
      return ", style=dashed";
    case Arco::backtrack:
      return ", color=\"#a03030\", fontcolor=\"#a03030\"";
    default:
      return "";
  }
}

}  // namespace

bool AlberoRicerca::scrivi_dot(std::FILE* file) const {
  std::fprintf(file, "digraph ricerca {\n  node [fontname=\"Helvetica\", width=0.3];\n");
  std::fprintf(file, "  edge [fontname=\"Helvetica\", fontsize=10];\n");
  for (size_t i = 0; i < nodi_.size(); ++i) {
    std::fprintf(file, "  n%zu [%s];\n", i, stile_nodo(nodi_[i].esito));
  }
  // Starts at 1: node 0 is the root, whose padre is -1.
  for (size_t i = 1; i < nodi_.size(); ++i) {
    const Nodo& n = nodi_[i];
    std::fprintf(file, "  n%lld -> n%zu [label=\"%s\"%s];\n", static_cast<long long>(n.padre), i,
                 etichetta(n.letterale).c_str(), stile_arco(n.arco));
  }
  std::fprintf(file, "}\n");
  return std::ferror(file) == 0;
}
