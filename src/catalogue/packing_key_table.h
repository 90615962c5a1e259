// The packing key table: which (pack type, vendor, material, size) combinations the catalogue
// holds. Rows of one pack type are contiguous; within a type the rows of one vendor and, within
// it, of one material mostly are. Each record carries the code and the name of its list (vendor
// code 3 named "MTL" or "GLITSCH" as meant).
#pragma once

#include <cstdint>
#include <span>

#include "catalogue/code_lists.h"

namespace kolm::catalogue {

struct PackingKeyRow {
  CodeNameRow packType;
  CodeNameRow vendor;
  CodeNameRow material;
  CodeNameRow size;
};

// Number of rows of a complete catalogue and the rows per pack type, in block order.
inline constexpr std::size_t kFullKeyTableRows = 519;
struct PackTypeBlock {
  const char* packType;
  int rows;
};
inline constexpr PackTypeBlock kKeyTableBlocks[] = {
    {"CMR", 35},        {"BERL", 16},       {"INTX", 29},       {"PALL", 50},       {"RASCHIG", 72},
    {"SUPER-RING", 11}, {"SUPER-PAK", 13},  {"HYPAK", 10},      {"IMTP", 15},       {"SUPER-INTX", 10},
    {"SNOWFLAKE", 2},   {"COIL", 3},        {"DIXON", 6},       {"HELI", 4},        {"HELIX", 5},
    {"I-BALL", 3},      {"LESCHIG", 3},     {"MCMAHON", 5},     {"MESH", 4},        {"SIGMA", 5},
    {"GOODLOE", 3},     {"GRID", 3},        {"CY", 1},          {"KERAPAK", 1},     {"MELLAPAK", 20},
    {"BX", 2},          {"ISP", 10},        {"FLEXIRING", 10},  {"HCKP", 4},        {"FLEXIMAX", 4},
    {"FLEXISADDL", 8},  {"FLEXIPAC", 20},   {"FLEXERAMIC", 3},  {"FLEXIGRID", 2},   {"RALU-RING", 9},
    {"RALU-FLOW", 2},   {"RALU-PAK", 1},    {"CROSSFLGRD", 2},  {"TORUSSADDL", 3},  {"STORUSSDDL", 3},
    {"NUTTERRING", 7},  {"I-RING", 5},      {"BXPLUS", 1},      {"MELLAPAKPL", 7},  {"SHEET-PACK", 8},
    {"WIRE-PACK", 2},   {"GRID-PACK", 8},   {"MELLACARBN", 2},  {"MELLAGRID", 5},   {"TELLERETTE", 5},
    {"BETA-RING", 4},   {"GEMPAK", 2},      {"FLEXIPACHC", 2},  {"DURAPACK", 1},    {"FLEXSADLPD", 1},
    {"VSP", 2},         {"TRI-PACKS", 8},   {"JAEGERRING", 4},  {"INTALOX-A", 1},   {"SUPERRINGPLUS", 2},
    {"NEXRING", 7},     {"RASCHIGPAK", 18}, {"MONTZPAC", 3},    {"AYPLUSDC", 1},    {"CYPLUS", 1},
};

// The rows the catalogue holds, in table order.
std::span<const PackingKeyRow> packing_key_table();

// Whether a row has exactly these four codes (no wildcard).
bool packing_key_exists(std::int32_t packType, std::int32_t vendor, std::int32_t material, std::int32_t size);

}  // namespace kolm::catalogue
