// The comparison as a picture, in plain SVG text: a cactus plot (runs solved against time,
// one polyline per heuristic, log time axis) and a scatter of the splits of the first
// heuristic against the second (log-log, with the diagonal), with axes, ticks, a legend and
// Italian labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/esito_corsa.h"

// The SVG document. Its counts are fixed by the runs, so a test can check them: one
// <polyline class="cactus"> per heuristic of `euristiche` (in that order, data-euristica
// its number) with one point per solved run; one <circle class="punto"> per file solved by
// both of the first two heuristics; a <line class="diagonale"> when there are two. The
// scatter panel, with fewer than two heuristics, holds only a line of text saying why.
std::string grafico_svg(const std::vector<EsitoCorsa>& esiti,
                        const std::vector<int32_t>& euristiche);
