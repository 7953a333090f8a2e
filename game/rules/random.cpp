#include "game/rules/random.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

std::deque<int>& Presets() {
  static std::deque<int> presets;
  return presets;
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
  Generator().seed(seed);
  Presets().clear();
}

std::uint32_t TimeOfDaySeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return static_cast<std::uint32_t>(micros ^ (micros >> 32));
}

int Random(int n) {
  if (!Presets().empty()) {
    const int value = Presets().front();
    Presets().pop_front();
    return ((value % n) + n) % n;
  }
  // The generator's numbers are the same with every standard library, but the way
  // uniform_int_distribution turns them into a range is not: the draw is made here, by
  // rejection, so that a seed gives the same cave in the browser build as on the desktop.
  const std::uint64_t range = static_cast<std::uint64_t>(n);
  const std::uint64_t usable = (std::uint64_t{1} << 32) / range * range;
  std::uint64_t value = Generator()();
  while (value >= usable) value = Generator()();
  return static_cast<int>(value % range);
}

void PresetDraws(std::initializer_list<int> values) {
  for (int value : values) Presets().push_back(value);
}
