#pragma once
// Renders a recipe: every voice is an oscillator through its envelope and
// filters, the voices are added up, and the sum is scaled to the recipe's peak
// and written as 16-bit mono samples.
#include "recipe.h"

#include <cstdint>
#include <vector>

std::vector<int16_t> Synthesize(const Recipe& recipe);
