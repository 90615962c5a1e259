// Fuzz target: the engine entries QVKOLM_PACKSR, QVKOLM_TRAYRT and QVKOLM_TRAYSZ called
// directly, as a host would, with a garbage control record and hostile values in every scalar.
// The shape of each argument comes from the entry's own argument table (kolm/engine.h): one
// heap block per argument, of exactly the elements the table promises (one per column stage for
// the stage arrays). The column itself is sound (1 <= start <= end <= stages), the user-routine
// words hold no routine, and the handles in the record are 0 or live objects.
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "kolm/engine.h"
#include "kolm/messages.h"
#include "kolm/platform.h"
#include "kolm/tray_rating.h"

namespace {

using kolm::fuzz::Input;

void discard_line(std::int32_t, const char*, void*) {}

// The diagnostic object and results list a control record may name.
struct Objects {
  std::int64_t diagnostic = 0, results = 0;
  Objects() {
    const std::int64_t nh = 0, level = 0;
    std::int64_t err = 0;
    CREATE_DIAGOBJECT_F(&nh, &level, &diagnostic, &err);
    CREATE_RESULTSOBJECT_F(&results, &err);
  }
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;
  ~Objects() {
    std::int64_t err = 0;
    DELETE_DIAGOBJECT_F(&diagnostic, &err);
    DELETE_RESULTSOBJECT_F(&results, &err);
  }
};

// The arguments of one entry call: every block it hands over, and the column they describe.
class Call {
 public:
  Call(Input& in, const Objects& objects) : in_(in), objects_(objects) {
    stages_ = 1 + static_cast<std::int64_t>(in.below(24));
    start_ = 1 + static_cast<std::int64_t>(in.below(static_cast<std::size_t>(stages_)));
    end_ = start_ + static_cast<std::int64_t>(in.below(static_cast<std::size_t>(stages_ - start_ + 1)));
    user_integers_ = static_cast<std::int64_t>(in.below(5));
    user_reals_ = static_cast<std::int64_t>(in.below(5));
  }

  // The argument `name` of a table row: kind by its C type, elements as the table says (-1: one
  // per column stage, 0: user work arrays by their counts, unused cells one cell).
  template <class P>
  P arg(std::string_view name, int elements) {
    using T = std::remove_cv_t<std::remove_pointer_t<P>>;
    if constexpr (std::is_same_v<T, KOLM_ENGCTL>) {
      auto block = std::make_unique<KOLM_ENGCTL[]>(1);
      std::int64_t* word = &block[0].NH;
      for (int i = 0; i < KOLM_ENGCTL_WORDS; ++i) word[i] = in_.integer();
      block[0].PKUSRFN = 0;
      block[0].TRUSRFN = 0;
      block[0].DIAGOBJ = in_.byte() & 1 ? objects_.diagnostic : 0;
      block[0].RESOBJ = in_.byte() & 1 ? objects_.results : 0;
      control_ = block.get();
      return keep(std::move(block));
    } else if constexpr (std::is_void_v<T>) {
      return keep(std::make_unique<std::int64_t[]>(1));
    } else {
      std::size_t n = elements == -1 ? static_cast<std::size_t>(stages_) : static_cast<std::size_t>(elements);
      if (elements == 0) n = name == "IUSR" ? user_integers_ : name == "RUSR" ? user_reals_ : 1;
      auto block = std::make_unique<T[]>(n);
      for (std::size_t i = 0; i < n; ++i) block[i] = in_.value<T>();
      if constexpr (std::is_same_v<T, std::int64_t>) {
        if (name == "NSTG") block[0] = stages_;
        if (name == "ISTART") block[0] = start_;
        if (name == "IEND") block[0] = end_;
        if (name == "NSTGSEC") block[0] = end_ - start_ + 1;
        if (name == "NIUSR") block[0] = user_integers_;
        if (name == "NRUSR") block[0] = user_reals_;
      }
      return keep(std::move(block));
    }
  }

  // With call mode 1 the entry made its own objects and left their handles in the record.
  ~Call() {
    if (control_ == nullptr || control_->CALLMODE != 1) return;
    std::int64_t err = 0;
    DELETE_DIAGOBJECT_F(&control_->DIAGOBJ, &err);
    DELETE_RESULTSOBJECT_F(&control_->RESOBJ, &err);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  template <class T>
  T* keep(std::unique_ptr<T[]> block) {
    T* p = block.get();
    blocks_.push_back(std::shared_ptr<void>(block.release(), [](void* q) { delete[] static_cast<T*>(q); }));
    return p;
  }

  Input& in_;
  const Objects& objects_;
  std::int64_t stages_, start_, end_;
  std::size_t user_integers_, user_reals_;
  KOLM_ENGCTL* control_ = nullptr;
  std::vector<std::shared_ptr<void>> blocks_;
};

#define KOLM_FUZZ_ELEMS_N -1
#define KOLM_FUZZ_ELEMS_0 0
#define KOLM_FUZZ_ELEMS_1 1
#define KOLM_FUZZ_ELEMS_2 2
#define KOLM_FUZZ_ELEMS_4 4
#define KOLM_FUZZ_ELEMS_6 6
#define KOLM_FUZZ_ELEMS_8 8
#define KOLM_FUZZ_ELEMS_9 9
#define KOLM_FUZZ_ELEMS_60 60
// One argument of an entry's table row.
#define KOLM_FUZZ_ENGINE_ARG(sep, pos, name, kind, elements, dir) \
  KOLM_ARG_SEP_##sep call.arg<KOLM_ARG_TYPE_##kind##_##dir>(#name, KOLM_FUZZ_ELEMS_##elements)

struct Ctx {
  Objects objects;
};

// One line per entry: the entry called with the arguments of its table.
#define KOLM_FUZZ_ENGINE_ENTRY(F, TABLE)                \
  {#F, [](Ctx& c, Input& in) {                         \
     Call call(in, c.objects);                         \
     F(TABLE(KOLM_FUZZ_ENGINE_ARG));                   \
   }}

const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENGINE_ENTRY(QVKOLM_PACKSR, KOLM_PACKSR_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(QVKOLM_TRAYRT, KOLM_TRAYRT_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(QVKOLM_TRAYSZ, KOLM_TRAYSZ_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(KOLM_TRAYXU, KOLM_TRAYXU_ARGS),
};

}  // namespace

KOLM_FUZZ_TARGET("engine_entries") {
  KOLM_SetHistoryOutput(discard_line, nullptr);
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
}
