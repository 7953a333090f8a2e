// The game's one random generator. Every random choice of the game (room labels, hazard
// places, bat flights, arrow flights) is a draw from it.
#pragma once

#include <cstdint>
#include <initializer_list>

// Seeds the generator; the program does this once at start-up.
void SeedRandom(std::uint32_t seed);

// A seed taken from the time of day.
std::uint32_t TimeOfDaySeed();

// An integer from 0 to n - 1, each equally likely; n must be at least 1.
int Random(int n);

// Tests: the next draws give these values, in order, before the generator is asked again.
// A preset value outside 0 to n - 1 is taken modulo n.
void PresetDraws(std::initializer_list<int> values);
