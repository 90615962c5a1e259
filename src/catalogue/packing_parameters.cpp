// Retrieval of packing parameters from the parameter set of the revision in force, default codes
// of a pack type, pressure-dependent packing factors and the process-wide revision.
#include "catalogue/packing_parameters.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

#include "catalogue/code_lists.h"
#include "channel/entry_intake.h"
#include "catalogue/tables_in_force.h"
#include "numeric/host_values.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::catalogue {
namespace {

using numeric::at_or_above_marker;
using numeric::IMISS;
using numeric::RMISS;

// The packing-database revision in force for the whole process. A chart on one thread may set it
// while a calculation on another reads it: it is one cell written and read whole, and nothing
// else is published through it, so relaxed order suffices.
std::atomic<std::int64_t> g_packing_db_revision{0};

const PackDbRow* find_row(std::span<const PackDbRow> set, std::int64_t packType, std::int64_t vendor,
                          std::int64_t material, std::int64_t sizeKey) {
  for (const PackDbRow& r : set) {
    if (r.vendor == vendor && r.material == material && r.packType == packType &&
        (r.size == sizeKey || r.size == kAnySize)) {
      return &r;
    }
  }
  return nullptr;
}

// N real cells of a host in and out, as HostCells (numeric/host_values.h) takes them in and hands
// them back, except that a cell the routine leaves as it came goes back as the host gave it: -0
// as +0, 1e35 or more as exactly 1e35, and a value that is not finite as 1e35.
template <std::size_t N>
class InOutCells {
 public:
  explicit InOutCells(double* cells) : InOutCells(cells, cells) {}
  // The same cells taken in from `given`, the entry's copy of them (a cell its intake refuses at
  // the marker), and handed back to `cells`.
  InOutCells(double* cells, const double* given) : host_(cells) {
    for (std::size_t k = 0; k < N; ++k) v_[k] = taken_[k] = numeric::take_in(given[k]);
  }
  ~InOutCells() {
    for (std::size_t k = 0; k < N; ++k) {
      const bool unchanged = std::bit_cast<std::uint64_t>(v_[k]) == std::bit_cast<std::uint64_t>(taken_[k]);
      host_[k] = unchanged ? (std::isfinite(v_[k]) ? v_[k] : RMISS) : numeric::hand_back(v_[k]);
    }
  }
  InOutCells(const InOutCells&) = delete;
  InOutCells& operator=(const InOutCells&) = delete;

  double* data() { return v_.data(); }
  double& operator*() { return v_[0]; }

 private:
  double* host_;
  std::array<double, N> v_, taken_;
};

void fill_when_missing(double* value, double catalogue) {
  if (at_or_above_marker(*value)) *value = catalogue;
}

// A code that every row taken must agree on; undecided once two rows differ.
class Agreement {
 public:
  void see(std::int64_t code) {
    if (!taken_) {
      value_ = code;
      taken_ = true;
    } else if (code != value_) {
      undecided_ = true;
    }
  }
  std::int64_t result() const { return taken_ && !undecided_ ? value_ : IMISS; }

 private:
  std::int64_t value_ = IMISS;
  bool taken_ = false;
  bool undecided_ = false;
};

struct ProposedCodes {
  Agreement vendor, material, size;
  bool any = false;
};

ProposedCodes default_pass(std::span<const PackDbRow> set, std::int64_t packType, std::int64_t vendor,
                           std::int64_t materialFilter, std::int64_t sizeKey) {
  ProposedCodes p;
  for (const PackDbRow& r : set) {
    if (r.packType != packType) continue;
    if (vendor != IMISS && r.vendor != vendor) continue;
    if (materialFilter != IMISS && r.material != materialFilter) continue;
    if (sizeKey != IMISS && r.size != sizeKey) continue;
    p.vendor.see(r.vendor);
    p.material.see(r.material);
    p.size.see(r.size);
    p.any = true;
  }
  return p;
}

ProposedCodes default_search(std::span<const PackDbRow> set, std::int64_t packType, std::int64_t vendor,
                             std::int64_t material, std::int64_t sizeKey) {
  ProposedCodes p = default_pass(set, packType, vendor, material, sizeKey);
  if (!p.any && material != IMISS) p = default_pass(set, packType, vendor, IMISS, sizeKey);
  return p;
}

bool has_pack_type(std::span<const PackDbRow> set, std::int64_t packType) {
  for (const PackDbRow& r : set) {
    if (r.packType == packType) return true;
  }
  return false;
}

// Fixed defaults for an output that the catalogue rows leave open.
enum class DefaultOf { kVendor, kMaterial, kSize };
struct FixedDefault {
  DefaultOf output;
  std::int64_t packType;
  std::int64_t code;
};
constexpr FixedDefault kFixedDefaults[] = {
    {DefaultOf::kVendor, 2, 3},     {DefaultOf::kVendor, 100, 3},   {DefaultOf::kVendor, 200, 3},
    {DefaultOf::kVendor, 9, 4},     {DefaultOf::kVendor, 18, 4},    {DefaultOf::kVendor, 607, 4},
    {DefaultOf::kVendor, 38, 8},    {DefaultOf::kVendor, 909, 8},   {DefaultOf::kVendor, 910, 8},
    {DefaultOf::kVendor, 802, 9},   {DefaultOf::kVendor, 903, 9},   {DefaultOf::kVendor, 904, 9},
    {DefaultOf::kVendor, 905, 9},   {DefaultOf::kMaterial, 701, 2}, {DefaultOf::kSize, 28, 225},
    {DefaultOf::kSize, 29, 129},    {DefaultOf::kSize, 38, 227},    {DefaultOf::kSize, 504, 614},
    {DefaultOf::kSize, 903, 614},   {DefaultOf::kSize, 906, 614},   {DefaultOf::kSize, 607, 701},
    {DefaultOf::kSize, 701, 606},   {DefaultOf::kSize, 702, 405},   {DefaultOf::kSize, 703, 501},
    {DefaultOf::kSize, 904, 618},   {DefaultOf::kSize, 905, 641},   {DefaultOf::kSize, 907, 651},
    {DefaultOf::kSize, 909, 9999},  {DefaultOf::kSize, 910, 9999},
};
// MELLAPAKPL: the plastic variants default to another size than the others.
constexpr std::int64_t kMellapakPlus = 902;
constexpr std::int64_t kPlastic = 1;

std::int64_t fixed_default(DefaultOf output, std::int64_t packType, std::int64_t material) {
  if (output == DefaultOf::kSize && packType == kMellapakPlus) return material == kPlastic ? 634 : 633;
  for (const FixedDefault& d : kFixedDefaults) {
    if (d.output == output && d.packType == packType) return d.code;
  }
  return IMISS;
}

void apply_fixed_default(DefaultOf output, std::int64_t given, std::int64_t packType, std::int64_t material,
                         std::int64_t* out) {
  if (given == IMISS && *out == IMISS) *out = fixed_default(output, packType, material);
}

}  // namespace

std::int64_t packing_factor_class(double packingFactor) {
  if (!(packingFactor >= -6.0 && packingFactor <= -1.0)) return 0;
  return numeric::to_int(numeric::abs(packingFactor));
}

void vacuum_packing_factor(double& packingFactor, double pressure) {
  // Packing-factor classes of vacuum service, in 1/m: above 10 psi and at or below it.
  static constexpr double kAbove[] = {91.8635, 65.6168, 49.2126, 44.2913, 41.0105, 72.1785};
  static constexpr double kBelow[] = {77.0997, 50.853, 41.0105, 36.0892, 32.8084, 55.7743};
  const std::int64_t k = packing_factor_class(packingFactor);
  if (k == 0) return;
  packingFactor = numeric::compared(pressure) > 68947.573 ? kAbove[k - 1] : kBelow[k - 1];
}

std::int64_t packing_db_revision() { return g_packing_db_revision.load(std::memory_order_relaxed); }

void set_packing_db_revision(std::int64_t revision) {
  g_packing_db_revision.store(revision, std::memory_order_relaxed);
}

void retrieve_packing_parameters(const PackingSets& sets, std::int64_t revision, std::int64_t packType,
                                 std::int64_t vendor, std::int64_t material, std::int64_t size,
                                 const RetrievalArgs& a) {
  const std::int64_t vendorKey = vendor == IMISS ? kGenericVendor : vendor;
  const std::int64_t materialKey = material == IMISS ? kStandardMaterial : material;
  const std::int64_t sizeKey = size_search_key(size);

  const bool revised = revision == 4 || revision == 5;
  const std::span<const PackDbRow> set = revision == 4 ? sets.rev4 : revision == 5 ? sets.rev5 : sets.latest;
  const PackDbRow* row = find_row(set, packType, vendorKey, materialKey, sizeKey);
  if (row == nullptr && revised) row = find_row(sets.latest, packType, vendorKey, materialKey, sizeKey);

  double* const always[] = {a.raschig5, a.raschig1, a.raschig2, a.raschig3, a.raschig4};
  if (row == nullptr) {
    for (double* p : always) *p = RMISS;
    for (int k = 0; k < kWallisConstants; ++k) a.wallis[k] = RMISS;
    *a.status = -2;
    return;
  }

  const double* v = row->v;
  fill_when_missing(a.specificArea, v[kColArea]);
  fill_when_missing(a.voidFraction, v[kColVoid]);
  fill_when_missing(a.packingFactor, v[kColPackingFactor]);
  // The Stichlmair constants are only taken as a set.
  if (at_or_above_marker(*a.c1) && at_or_above_marker(*a.c2) && at_or_above_marker(*a.c3)) {
    *a.c1 = v[kColC1];
    *a.c2 = v[kColC2];
    *a.c3 = v[kColC3];
    *a.stichlmairFlag = 0;
  }
  fill_when_missing(a.nominalSize, v[kColNominalSize]);
  for (int k = 0; k < 5; ++k) *always[k] = v[kColRaschig5 + k];
  fill_when_missing(a.cl, v[kColCL]);
  fill_when_missing(a.cv, v[kColCV]);
  for (int k = 0; k < kWallisConstants; ++k) a.wallis[k] = v[kColWallis1 + k];

  // Still missing: exactly the marker, in any value but the nominal size.
  const double* const checked[] = {a.packingFactor, a.specificArea, a.voidFraction, a.c1, a.c2, a.c3,
                                   a.raschig5,      a.raschig1,     a.raschig2,     a.raschig3, a.raschig4,
                                   a.cl,            a.cv};
  bool complete = true;
  for (const double* p : checked) complete = complete && *p != RMISS;
  for (int k = 0; k < kWallisConstants; ++k) complete = complete && a.wallis[k] != RMISS;
  *a.status = complete ? 0 : -1;
}

void propose_default_codes(const PackingSets& sets, std::int64_t revision, std::int64_t packType,
                           std::int64_t vendor, std::int64_t material, std::int64_t size, std::int64_t* vendorOut,
                           std::int64_t* materialOut, std::int64_t* sizeOut) {
  const std::int64_t sizeKey = size_search_key(size);
  const std::span<const PackDbRow> early = revision == 1 ? sets.rev1 : revision == 2 ? sets.rev2 : sets.rev3;
  const bool early_revision = revision >= 1 && revision <= 3;
  std::span<const PackDbRow> set = early_revision ? early : sets.rev4;
  // An early revision that does not know the pack type defers to revision 4.
  if (early_revision && !has_pack_type(set, packType)) set = sets.rev4;
  const ProposedCodes p = default_search(set, packType, vendor, material, sizeKey);

  *vendorOut = p.vendor.result();
  *materialOut = p.material.result();
  *sizeOut = p.size.result();
  apply_fixed_default(DefaultOf::kVendor, vendor, packType, material, vendorOut);
  apply_fixed_default(DefaultOf::kMaterial, material, packType, material, materialOut);
  apply_fixed_default(DefaultOf::kSize, size, packType, material, sizeOut);
}

}  // namespace kolm::catalogue

namespace kc = kolm::catalogue;

extern "C" {

// A packing factor that names no class is handed back as the host gave it. The inputs are taken
// in through the entry's intake (channel/entry_intake.h): a packing factor that is not a number
// comes back as a missing one, and a pressure below 0 compares as a missing one, above the
// threshold.
KOLM_API void KOLM_PACKFC_VAC(double* packingFactor, const double* pressure) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(packingFactor, pressure)) return;
  kolm::channel::Intake<"KOLM_PACKFC_VAC"> in;
  const double given = in.value<"packingFactor">(*packingFactor);
  kc::InOutCells<1> pf(packingFactor, &given);
  kc::vacuum_packing_factor(*pf, in.real<"pressure">(*pressure));
}

void kolm_retrpf_c(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                   double* packingFactor, double* specificArea, double* voidFraction, double* c1, double* c2,
                   double* c3, std::int64_t* stichlmairFlag, double* nominalSize, double* raschig5, double* raschig1,
                   double* raschig2, double* raschig3, double* raschig4, double* cl, double* cv, double* wallis,
                   std::int64_t* status) {
  kc::retrieve_packing(packType, vendor, material, size,
                       {packingFactor, specificArea, voidFraction, c1, c2, c3, stichlmairFlag, nominalSize, raschig5,
                        raschig1, raschig2, raschig3, raschig4, cl, cv, wallis, status});
}

KOLM_API void KOLM_RETRPF(const std::int64_t* packType, const std::int64_t* vendor, const std::int64_t* material,
                          const std::int64_t* size, double* packingFactor, double* specificArea, double* voidFraction,
                          double* c1, double* c2, double* c3, std::int64_t* stichlmairFlag, double* nominalSize,
                          double* raschig5, double* raschig1, double* raschig2, double* raschig3, double* raschig4,
                          double* cl, double* cv, double* wallis, std::int64_t* status) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(packType, vendor, material, size, packingFactor, specificArea, voidFraction, c1, c2, c3,
                         stichlmairFlag, nominalSize, raschig5, raschig1, raschig2, raschig3, raschig4, cl, cv, wallis,
                         status))
    return;
  // Every value is completed where missing: each is taken in through the entry's intake
  // (channel/entry_intake.h: one it refuses is a missing one, completed as that is) and handed back,
  // one left as it came as the host gave it. The Raschig and Wallis constants are written only.
  using kc::InOutCells;
  kolm::channel::Intake<"KOLM_RETRPF"> in;
  const double given[] = {in.value<"packingFactor">(*packingFactor), in.value<"specificArea">(*specificArea),
                          in.value<"voidFraction">(*voidFraction),   in.value<"c1">(*c1),
                          in.value<"c2">(*c2),                       in.value<"c3">(*c3),
                          in.value<"nominalSize">(*nominalSize),     in.value<"cl">(*cl),
                          in.value<"cv">(*cv)};
  InOutCells<1> pf(packingFactor, &given[0]), area(specificArea, &given[1]), voidf(voidFraction, &given[2]),
      s1(c1, &given[3]), s2(c2, &given[4]), s3(c3, &given[5]), dnom(nominalSize, &given[6]), r5(raschig5),
      r1(raschig1), r2(raschig2), r3(raschig3), r4(raschig4), bl(cl, &given[7]), bv(cv, &given[8]);
  InOutCells<9> w(wallis);
  kolm_retrpf_c(*packType, *vendor, *material, *size, pf.data(), area.data(), voidf.data(), s1.data(), s2.data(),
                s3.data(), stichlmairFlag, dnom.data(), r5.data(), r1.data(), r2.data(), r3.data(), r4.data(), bl.data(),
                bv.data(), w.data(), status);
}

void kolm_dbver_c(std::int64_t mode, std::int64_t* value) {
  if (mode == 1) {
    kc::set_packing_db_revision(*value);
  } else {
    *value = kc::packing_db_revision();
  }
}

KOLM_API void KOLM_DBVER(const std::int64_t* mode, std::int64_t* value) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(mode, value)) return;
  // (every mode and revision has its meaning: the intake refuses none)
  kolm::channel::Intake<"KOLM_DBVER"> in;
  const std::int64_t m = in.integer<"mode">(*mode);
  // (the value read only where it sets the revision, written only where it reads it)
  std::int64_t revision = m == 1 ? in.integer<"value">(*value) : 0;
  kolm_dbver_c(m, &revision);
  if (m != 1) *value = revision;
}

KOLM_API void KOLM_GETDEFS(const std::int64_t* packType, const std::int64_t* vendor, const std::int64_t* material,
                           const std::int64_t* size, std::int64_t* vendorOut, std::int64_t* materialOut,
                           std::int64_t* sizeOut) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(packType, vendor, material, size, vendorOut, materialOut, sizeOut)) return;
  // (every code has its meaning: the intake refuses none)
  kolm::channel::Intake<"KOLM_GETDEFS"> in;
  kc::propose_default_codes(kc::compiled_packing_sets(), kc::packing_db_revision(), in.integer<"packType">(*packType),
                            in.integer<"vendor">(*vendor), in.integer<"material">(*material),
                            in.integer<"size">(*size), vendorOut, materialOut, sizeOut);
}

}  // extern "C"
