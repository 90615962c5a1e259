#!/usr/bin/env bash
# Installs the library of a build tree (the argument, e.g. build/release) into a fresh prefix and
# builds the C example host examples/sieve_rating.c against the installed tree twice: as a CMake
# package (find_package(kolm CONFIG), examples/installed_host) and through pkg-config (a plain cc
# command with `pkg-config --cflags --libs kolm`); each program runs and its output is checked as
# the example check checks it (scripts/check_sieve_rating_example.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "--- find_package(kolm CONFIG)"
cmake -S examples/installed_host -B "$work/cmake_host" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  >/dev/null
cmake --build "$work/cmake_host" >/dev/null
./scripts/check_sieve_rating_example.sh "$work/cmake_host/kolm_sieve_rating"

echo "--- pkg-config kolm"
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name kolm.pc)")
export PKG_CONFIG_PATH
# shellcheck disable=SC2046  # the flags are words
cc -std=c99 -o "$work/pkg_config_host" examples/sieve_rating.c $(pkg-config --cflags --libs kolm) -lm \
  -Wl,-rpath,"$(pkg-config --variable=libdir kolm)"
./scripts/check_sieve_rating_example.sh "$work/pkg_config_host"
echo "the C example host builds and runs against the installed library, by either way"
