#pragma once

// quenlo-cli diff DIR_OLD DIR_NEW: two revisions of a drawing set, drawing by
// drawing.

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// Whether diff's arguments name two folders (options of a set comparison
// allowed).
bool NamesDrawingSets(const std::vector<std::string>& args);

// Pairs the drawings of two folders by name, lists those added and removed,
// compares each pair on several threads and prints one line per drawing and
// a total (with --json one object per line). Exit 0: every drawing the same;
// 1: differences; 2: trouble, such as a damaged drawing (told on its line,
// the others still compared) or bad arguments.
int DrawingSetsDiff(const std::vector<std::string>& args);

// Options, usage and help of diff with two folders.
const CliCommand& DrawingSetsCommandLine();

}  // namespace quenlo
