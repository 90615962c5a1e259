// The fixed-seed random driver of a fuzz target: feeds pseudo-random byte strings to the
// target's LLVMFuzzerTestOneInput for a bounded time, or replays the files named on the command
// line (for example a libFuzzer crash input). The sequence of inputs depends on the seed alone,
// so a failure found here recurs on every run with the same seed.
//
//   kolm_fuzz_<target> [--seconds S] [--seed N] [--inputs N] [FILE...]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" const char* kolm_fuzz_target_name();

int main(int argc, char** argv) {
  double seconds = 3.0;
  std::uint64_t seed = 20261214;
  std::uint64_t limit = 0;  // 0: no limit on the number of inputs
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--inputs") == 0 && i + 1 < argc) {
      limit = std::strtoull(argv[++i], nullptr, 10);
    } else {
      files.push_back(argv[i]);
    }
  }
  if (!files.empty()) {
    for (const char* name : files) {
      std::ifstream f(name, std::ios::binary);
      if (!f) {
        std::fprintf(stderr, "cannot read %s\n", name);
        return 2;
      }
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%s: %zu inputs replayed\n", kolm_fuzz_target_name(), files.size());
    return 0;
  }
  std::mt19937_64 rng(seed);
  std::vector<std::uint8_t> bytes;
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double>(seconds);
  std::uint64_t inputs = 0;
  while ((limit == 0 || inputs < limit) && std::chrono::steady_clock::now() - start < budget) {
    // Mostly short inputs, some long ones: each call takes a few dozen bytes.
    const std::size_t size = (rng() % 8 == 0) ? rng() % 8192 : rng() % 1024;
    bytes.resize(size);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(rng());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++inputs;
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %llu inputs in %.1f s (seed %llu)\n", kolm_fuzz_target_name(),
              static_cast<unsigned long long>(inputs), took, static_cast<unsigned long long>(seed));
  return 0;
}
