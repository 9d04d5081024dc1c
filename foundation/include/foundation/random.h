// Random numbers in the shapes the animations need: integer ranges, weighted
// choices and reals. Every function maps fresh values of one generator that
// yields 0 to 32767; how they are mapped is fixed, so a run seeded the same
// way (the library seeds it at start-up from the tick count) repeats itself.
#pragma once

#include <cstdint>

// A generator yields values 0 to 32767.
using RandomGenerator = int (*)();

// The next generator value, 0 to 32767.
int RandomGenerate();
// Seeds the standard generator.
void RandomSeed(unsigned seed);
// Puts another generator in place (tests give fixed values); null brings the
// standard one back. Returns the one that was in place.
RandomGenerator RandomSetGenerator(RandomGenerator generator);

// 0 .. n-1 for n > 0 (n × r / 32768); 0 for n = 0.
std::int16_t RandomBelow(std::int16_t n);
// low .. high inclusive.
std::int16_t RandomBetween(std::int16_t low, std::int16_t high);
// 0.0 .. 1.0, both ends included.
double RandomUnit();
double RandomScaled(double x);
// a .. b.
double RandomRange(double a, double b);
// An index 0 .. count-1, chosen with probability proportional to its weight;
// -1 for count 0, count-1 when every weight is 0.
std::int16_t RandomWeighted(std::int16_t count, const std::int16_t* weights);
// The same with the weights as further arguments (count ≥ 2). The counts of
// the variadic forms are int because va_start cannot start after a
// promoted parameter; they are taken as 16-bit values.
std::int16_t RandomWeightedOf(int count, ...);

// One of several values, as RandomValue hands it out.
struct RandomPick {
    std::int16_t value;
    operator std::int16_t() const { return value; }
};
// One of the n values given as further arguments, each as likely.
RandomPick RandomValue(int n, ...);
