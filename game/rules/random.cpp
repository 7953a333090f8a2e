#include "game/rules/random.h"

#include <chrono>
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
  std::uniform_int_distribution<int> draw(0, n - 1);
  return draw(Generator());
}

void PresetDraws(std::initializer_list<int> values) {
  for (int value : values) Presets().push_back(value);
}
