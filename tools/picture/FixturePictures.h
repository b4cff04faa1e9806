#pragma once
// Small pictures for tests across the tree: built from code in microseconds, each showing a
// particular layout. Picture units; 1000 x 1000 unless told.

#include "tools/picture/PictureWriter.h"

namespace tools::picture::fixtures {

// Block layer "blocks" of three squares (colours 1, 2, 1; the middle one with a square hole),
// line layer "lines" outlining them, decoration layer "deco" with two coloured runs.
PictureSource three_squares();

// A block layer of `count` small squares in a grid, colours cycling through `colours`.
PictureSource grid_of_squares(int count, int colours, Precision precision = Precision::Half);

} // namespace tools::picture::fixtures
