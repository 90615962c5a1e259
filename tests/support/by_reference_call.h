// Rows of the host-contract sweep for exported routines whose arguments are plain cells: the
// correlations, defaults and properties, their derivative entries, and the tray layout services.
//
// A row lists the cells of the derivative entry's arguments in order (or of the routine's, where it
// has none), each saying what it is:
//
//   in("d", {2.4})        a real input: const double* (its elements), or a double by value
//   io("dcclr", {...})    a real the routine reads and may write back (double*)
//   out("pitch", n)       a real result (double*), n elements
//   ret("csb")            the real a function returns (listed last, not an argument)
//   iret("code")          the integer a function returns
//   i("npass", {2})       an integer the routine reads: int64_t* / int* or by value
//   iout("status", n)     an integer result
//   iio("size", {614})    an integer the routine reads and may write back
//   p()                   the derivative entry's direction count g_p_ (not in the value-only routine)
//   g()                   the derivative array of the real cell before it (or of ret)
//   l()                   its leading dimension
//   null()                a pointer argument documented as not read (null): a void* or an unused
//                         pointer
//   ctl()                 the control record of a layout service (KOLM_ENGCTL*, cleared)
//
// The cells of the value-only routine's real and integer arguments take, in order, the rows of its
// entry in the class table (channel/entry_classes.h: an unused typed pointer has an `unread` row,
// a void* none): an input's row is its class, which C10 holds the call to.
//
// The value-only routine's arguments are the cells without p, g and l. The derivative entry's
// direction k moves the real inputs whose ordinal is k modulo the direction count. A refused call
// (run_refused) hands a null pointer for the first real cell the routine takes by pointer and
// reads (the first integer one where it takes no real by pointer).
//
// The result cells a call is held to answer for only where it writes them (C11, fill_results):
// every element of an out cell and of an integer result (one whose row is no input), the
// derivative array of an out cell or of the returned real, and the elements of an in-and-out cell,
// real or integer, beyond those the call may write or outside the elements it works on (Cell::writes:
// the host's, which it neither reads nor writes).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kolm/engctl.h"
#include "support/host_contract.h"

namespace kolm::testing::contract {

struct Cell {
  enum Kind { In, Io, Out, Ret, IntRet, Int, IntOut, Directions, Derivatives, Leading, Null, Control };
  Kind kind;
  std::string name;
  std::vector<double> r;
  std::vector<std::int64_t> n;
  bool nonnegative = false;
  bool code = false;  // a documented code value beyond the marker
  bool unread = false;  // a pointer the routine documents as not read (so it may be null)
  std::size_t written = static_cast<std::size_t>(-1);  // elements of an in-and-out cell the call may write
  std::vector<std::size_t> written_elements = {};  // or these elements of it (where given)
  // Only the first n elements are the call's to write (the rest are the host's, handed in only):
  // of a real cell in and out, or of an integer one whose row is an input.
  Cell& writes(std::size_t n) {
    written = n;
    return *this;
  }
  // Only these elements are the call's to read and write (the words of a record it works on).
  Cell& writes(std::initializer_list<std::size_t> elements) {
    written_elements.assign(elements);
    return *this;
  }
  bool may_write(std::size_t e) const {
    if (written_elements.empty()) return e < written;
    return std::find(written_elements.begin(), written_elements.end(), e) != written_elements.end();
  }
  Cell& nonneg() {
    nonnegative = true;
    return *this;
  }
  Cell& is_code() {
    code = true;
    return *this;
  }
  Cell& not_read() {
    unread = true;
    return *this;
  }
};

inline Cell in(std::string name, std::vector<double> v) { return {Cell::In, std::move(name), std::move(v), {}}; }
inline Cell io(std::string name, std::vector<double> v) { return {Cell::Io, std::move(name), std::move(v), {}}; }
inline Cell out(std::string name, std::size_t n = 1) {
  return {Cell::Out, std::move(name), std::vector<double>(n, 7.0), {}};
}
inline Cell iret(std::string name) { return {Cell::IntRet, std::move(name), {}, {-7}}; }
inline Cell ret(std::string name) { return {Cell::Ret, std::move(name), {7.0}, {}}; }
inline Cell i(std::string name, std::vector<std::int64_t> v) { return {Cell::Int, std::move(name), {}, std::move(v)}; }
inline Cell iio(std::string name, std::vector<std::int64_t> v) {
  return {Cell::IntOut, std::move(name), {}, std::move(v)};
}
inline Cell iout(std::string name, std::size_t n = 1) {
  return {Cell::IntOut, std::move(name), {}, std::vector<std::int64_t>(n, -7)};
}
inline Cell p() { return {Cell::Directions, "g_p_", {}, {0}}; }
inline Cell g() { return {Cell::Derivatives, "g", {}, {}}; }
inline Cell l() { return {Cell::Leading, "ldg", {}, {1}}; }
inline Cell null() { return {Cell::Null, "unused", {}, {}}; }
inline Cell ctl() { return {Cell::Control, "ENGCTL", {}, {}}; }

// Whether an argument type is a real or an integer (by value or by pointer), as the class table
// has a row for it.
template <class A>
constexpr bool numeric_argument() {
  using T = std::remove_cv_t<std::remove_pointer_t<A>>;
  return (std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;
}

// The call of a routine F (and of its derivative entry G, or none) over the cells.
template <auto F, auto G>
class ByReference : public Call {
 public:
  ByReference(std::string_view entry, std::vector<Cell> cells) : entry_(entry), cells_(std::move(cells)) {
    classify(entry);
  }

  std::vector<Input> inputs() override {
    std::vector<Input> v;
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      Cell& c = cells_[k];
      if (c.kind == Cell::In || c.kind == Cell::Io)
        for (std::size_t e = 0; e < c.r.size(); ++e)
          v.push_back(classified({.name = label(c, e), .cell = &c.r[e]}, k, e));
    }
    return v;
  }

  // The integer cells the routine reads (by their rows: an input's, in or in and out).
  std::vector<Input> integer_inputs() override {
    std::vector<Input> v;
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      Cell& c = cells_[k];
      if ((c.kind == Cell::Int || c.kind == Cell::IntOut) && rows_[k] != nullptr && rows_[k]->input())
        for (std::size_t e = 0; e < c.n.size(); ++e)
          v.push_back(classified({.name = c.n.size() == 1 ? c.name : c.name + "[" + std::to_string(e) + "]",
                                  .integer = &c.n[e]},
                                 k, e));
    }
    return v;
  }

  void run(int directions) override {
    if (directions < 0) {
      std::vector<Cell*> base;
      for (Cell& c : cells_)
        if (c.kind != Cell::Directions && c.kind != Cell::Derivatives && c.kind != Cell::Leading && c.kind != Cell::Ret &&
            c.kind != Cell::IntRet)
          base.push_back(&c);
      invoke<F>(base);
      return;
    }
    if constexpr (!std::is_same_v<decltype(G), std::nullptr_t>) {
      p_ = directions;
      int ordinal = 0;
      for (std::size_t k = 0; k < cells_.size(); ++k) {
        Cell& c = cells_[k];
        if (c.kind == Cell::Directions || c.kind == Cell::Leading) c.n = {directions};
        if (c.kind != Cell::Derivatives) continue;
        const Cell& of = owner(k);
        // (a result's derivative array is the host's cells, filled where fill_results asks)
        c.r.assign(of.r.size() * static_cast<std::size_t>(directions),
                   fill_ && (of.kind == Cell::Out || of.kind == Cell::Ret) ? fill_->x : 0.0);
        if (of.kind == Cell::In || of.kind == Cell::Io) {
          for (std::size_t e = 0; e < of.r.size(); ++e)
            for (int d = 0; d < directions; ++d)
              c.r[e * static_cast<std::size_t>(directions) + static_cast<std::size_t>(d)] =
                  seed_ && seed_->cell == &of && seed_->element == e ? seed_->x
                  : (ordinal + static_cast<int>(e)) % directions == d ? 1.0
                                                                      : 0.0;
          ++ordinal;
        }
      }
      std::vector<Cell*> twin;
      for (Cell& c : cells_)
        if (c.kind != Cell::Ret && c.kind != Cell::IntRet) twin.push_back(&c);
      invoke<G>(twin);
    }
  }

  bool run_refused(int directions) override {
    refuse_ = true;
    run(directions);
    refuse_ = false;
    const bool refused = null_cell_ != nullptr;
    null_cell_ = nullptr;
    return refused;
  }

  std::vector<Word> words() override { return words_of(false); }
  std::vector<Word> every_result_cell() override { return words_of(true); }

  bool seed_with(int at, double x) override {
    if constexpr (std::is_same_v<decltype(G), std::nullptr_t>) {
      return false;
    } else {
      // (the input words in the order of inputs(): each element of each real cell read)
      int word = 0;
      for (std::size_t k = 0; k < cells_.size(); ++k) {
        const Cell& c = cells_[k];
        if (c.kind != Cell::In && c.kind != Cell::Io) continue;
        if (at < word + static_cast<int>(c.r.size())) {
          if (k + 1 == cells_.size() || cells_[k + 1].kind != Cell::Derivatives) return false;
          seed_ = Seed{&c, static_cast<std::size_t>(at - word), x};
          return true;
        }
        word += static_cast<int>(c.r.size());
      }
      return false;
    }
  }

  bool fill_results(double x, std::int64_t n, int directions) override {
    (void)directions;  // (the derivative arrays are made by run(): filled there)
    fill_ = Fill{x, n};
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      Cell& c = cells_[k];
      if (c.kind == Cell::Out) std::fill(c.r.begin(), c.r.end(), x);
      if (c.kind == Cell::Io)
        for (std::size_t e = 0; e < c.r.size(); ++e)
          if (!c.may_write(e)) c.r[e] = x;
      if (c.kind == Cell::IntOut && rows_[k] != nullptr && !rows_[k]->input()) std::fill(c.n.begin(), c.n.end(), n);
      if (c.kind == Cell::IntOut && rows_[k] != nullptr && rows_[k]->input())
        for (std::size_t e = 0; e < c.n.size(); ++e)
          if (!c.may_write(e)) c.n[e] = n;
    }
    return true;
  }

 private:
  // The words the call may write (every_cell: with the elements of an in-and-out cell beyond those
  // it may write, the host's).
  std::vector<Word> words_of(bool every_cell) {
    std::vector<Word> w;
    const std::vector<Input> in = inputs();
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      Cell& c = cells_[k];
      if (c.kind == Cell::Io || c.kind == Cell::Out || c.kind == Cell::Ret) {
        const Cell* d = derivatives_of(k);
        for (std::size_t e = 0; e < c.r.size(); ++e) {
          if (!every_cell && !c.may_write(e)) continue;
          Word x;
          x.name = label(c, e);
          x.hosts = c.kind == Cell::Io && !c.may_write(e);
          x.value = c.r[e];
          x.nonnegative = c.nonnegative;
          x.code = c.code;
          if (c.kind == Cell::Io)
            for (std::size_t j = 0; j < in.size(); ++j)
              if (in[j].cell == &c.r[e]) x.input = static_cast<int>(j);
          if (p_ > 0 && d != nullptr)
            for (int q = 0; q < p_; ++q) x.derivs.push_back(d->r[e * static_cast<std::size_t>(p_) + static_cast<std::size_t>(q)]);
          w.push_back(std::move(x));
        }
      } else if (c.kind == Cell::IntOut || c.kind == Cell::IntRet) {
        for (std::size_t e = 0; e < c.n.size(); ++e) {
          if (!every_cell && !c.may_write(e)) continue;
          Word x;
          x.name = c.n.size() == 1 ? c.name : c.name + "[" + std::to_string(e) + "]";
          x.hosts = c.kind == Cell::IntOut && rows_[k] != nullptr && rows_[k]->input() && !c.may_write(e);
          x.value = std::bit_cast<double>(c.n[e]);
          x.integer = true;
          w.push_back(std::move(x));
        }
      }
    }
    return w;
  }

  // The row of the class table of each cell (null: a cell of the derivative convention, a return
  // value, a void* or the control record), by the value-only routine's argument types.
  void classify(std::string_view entry) {
    const std::span<const channel::InputRow> table = class_rows(entry);
    const std::vector<bool> numeric = numeric_arguments(F);
    rows_.assign(cells_.size(), nullptr);
    std::size_t argument = 0, row = 0;
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      const Cell::Kind kind = cells_[k].kind;
      if (kind == Cell::Directions || kind == Cell::Derivatives || kind == Cell::Leading || kind == Cell::Ret ||
          kind == Cell::IntRet)
        continue;
      if (argument >= numeric.size()) throw std::logic_error("a row lists more cells than its routine takes");
      if (numeric[argument++]) {
        if (row >= table.size()) throw std::logic_error("a cell without a row of the class table");
        rows_[k] = &table[row++];
      }
    }
    if (row != table.size()) throw std::logic_error("a row of the class table without a cell");
  }
  // An input of cell k (element e) with its row; a word of a record (a row by word) has the row of
  // its word (record_word_rows), where its record gives its words classes.
  Input classified(Input in, std::size_t k, std::size_t e) const {
    in.row = rows_[k];
    if (in.row != nullptr && in.row->input_class == channel::InputClass::by_word) {
      const std::span<const channel::InputRow> words = record_word_rows(entry_, in.row->arg);
      in.row = e < words.size() ? &words[e] : nullptr;
      if (in.row == nullptr) in.unclassed = "a word of the host's work array, whose words are its user routine's own";
    }
    return in;
  }
  template <class R, class... A>
  static std::vector<bool> numeric_arguments(R (*)(A...)) {
    return {numeric_argument<A>()...};
  }

  static std::string label(const Cell& c, std::size_t e) {
    return c.r.size() == 1 ? c.name : c.name + "[" + std::to_string(e) + "]";
  }
  // The real cell a derivative array belongs to: the nearest real cell before it.
  const Cell& owner(std::size_t k) const {
    for (std::size_t j = k; j-- > 0;) {
      const Cell& c = cells_[j];
      if (c.kind == Cell::In || c.kind == Cell::Io || c.kind == Cell::Out || c.kind == Cell::Ret) return c;
    }
    return cells_[k];
  }
  // The derivative array of cell k: the g that follows it (a return value's: the last g).
  const Cell* derivatives_of(std::size_t k) const {
    if (cells_[k].kind == Cell::Ret) {
      for (std::size_t j = cells_.size(); j-- > 0;)
        if (cells_[j].kind == Cell::Derivatives) return &cells_[j];
      return nullptr;
    }
    if (k + 1 < cells_.size() && cells_[k + 1].kind == Cell::Derivatives) return &cells_[k + 1];
    return nullptr;
  }

  template <class A>
  A argument(Cell& c) {
    if constexpr (std::is_same_v<A, double>) {
      return c.r.at(0);
    } else if constexpr (std::is_same_v<A, const double*> || std::is_same_v<A, double*>) {
      return c.kind == Cell::Null || &c == null_cell_ ? nullptr : c.r.data();
    } else if constexpr (std::is_integral_v<A>) {
      return static_cast<A>(c.n.at(0));
    } else if constexpr (std::is_same_v<A, const std::int64_t*> || std::is_same_v<A, std::int64_t*>) {
      return c.kind == Cell::Null || &c == null_cell_ ? nullptr : c.n.data();
    } else if constexpr (std::is_same_v<A, const int*> || std::is_same_v<A, int*>) {
      if (&c == null_cell_) return nullptr;
      narrow_.emplace_back(c.n.begin(), c.n.end());
      return narrow_.back().data();
    } else if constexpr (std::is_same_v<A, KOLM_ENGCTL*>) {
      return &control_;
    } else {
      static_assert(std::is_pointer_v<A>, "a cell of an argument type the rows do not know");
      return nullptr;
    }
  }

  template <auto H, class R, class... A, std::size_t... I>
  void call(R (*)(A...), std::vector<Cell*>& c, std::index_sequence<I...>) {
    if (c.size() != sizeof...(A)) throw std::logic_error("a row lists another number of cells than its routine takes");
    if (refuse_) {
      // the first real cell taken by pointer (an integer one where there is none): one the
      // routine needs
      constexpr bool pointer[] = {std::is_pointer_v<A>..., false};
      for (const bool real : {true, false})
        for (std::size_t k = 0; k < sizeof...(A) && null_cell_ == nullptr; ++k) {
          const Cell::Kind kind = c[k]->kind;
          const bool is_real = kind == Cell::In || kind == Cell::Io || kind == Cell::Out;
          if (pointer[k] && !c[k]->unread && (real ? is_real : kind == Cell::Int || kind == Cell::IntOut))
            null_cell_ = c[k];
        }
    }
    if constexpr (std::is_void_v<R>) {
      H(argument<A>(*c[I])...);
    } else {
      const R r = H(argument<A>(*c[I])...);
      for (Cell& x : cells_) {
        if constexpr (std::is_floating_point_v<R>) {
          if (x.kind == Cell::Ret) x.r[0] = r;
        } else {
          if (x.kind == Cell::IntRet) x.n[0] = static_cast<std::int64_t>(r);
        }
      }
    }
  }
  template <auto H>
  void invoke(std::vector<Cell*>& c) {
    call<H>(H, c, std::make_index_sequence<arity(H)>{});
  }
  template <class R, class... A>
  static constexpr std::size_t arity(R (*)(A...)) {
    return sizeof...(A);
  }

  // What fill_results filled the result cells with (none: the cells as the row gives them).
  struct Fill {
    double x;
    std::int64_t n;
  };
  std::optional<Fill> fill_;
  // The seed every direction of one input word's derivative column takes (seed_with).
  struct Seed {
    const Cell* cell;
    std::size_t element;
    double x;
  };
  std::optional<Seed> seed_;
  std::string entry_;
  std::vector<Cell> cells_;
  std::vector<const channel::InputRow*> rows_;  // each cell's row of the class table
  bool refuse_ = false;
  const Cell* null_cell_ = nullptr;  // the cell handed as a null pointer in a refused call
  std::vector<std::vector<int>> narrow_;
  KOLM_ENGCTL control_{};
  int p_ = 0;
};

// A row of a routine F with its derivative entry G (nullptr: none) over the cells, named after both.
template <auto F, auto G = nullptr>
Row by_reference(std::string name, std::string twin, std::string what, std::vector<Cell> cells) {
  return Row{name, std::move(twin), std::move(what),
             [name, cells]() -> std::unique_ptr<Call> { return std::make_unique<ByReference<F, G>>(name, cells); }};
}

}  // namespace kolm::testing::contract

// A row of F and its derivative entry G_F, or of F alone.
#define KOLM_TWIN_ROW(F, what, ...) \
  ::kolm::testing::contract::by_reference<&F, &G_##F>(#F, "G_" #F, what, __VA_ARGS__)
#define KOLM_ROW(F, what, ...) ::kolm::testing::contract::by_reference<&F>(#F, "", what, __VA_ARGS__)
