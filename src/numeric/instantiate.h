// Explicit instantiation of an engine file's templated routines for the two real types: the base
// routine (double) and its derivative twin (Dual). At the end of the file that defines them,
//
//   KOLM_INSTANTIATE_ROUTINES(RASFLPT, RASLDPT, RASHOLD)
//
// instantiates each named routine for double and for Dual with the signature its declaration
// gives, so the list never restates an argument list. The files of the roads whose derivative
// entries run a call with one direction on the single-direction type (the tray road, the detailed
// tray model's section rating) are compiled with KOLM_SINGLE_DIRECTION_TWINS (see CMakeLists.txt)
// and instantiate each routine for Dual1 too. A name must denote one function template (not an
// overload set); overloads are instantiated with their signatures written out.
#pragma once

#include "numeric/dual.h"

#define KOLM_INSTANTIATE_PARENS ()
#define KOLM_INSTANTIATE_EXPAND(...) \
  KOLM_INSTANTIATE_EXPAND3(KOLM_INSTANTIATE_EXPAND3(KOLM_INSTANTIATE_EXPAND3(KOLM_INSTANTIATE_EXPAND3(__VA_ARGS__))))
#define KOLM_INSTANTIATE_EXPAND3(...) \
  KOLM_INSTANTIATE_EXPAND2(KOLM_INSTANTIATE_EXPAND2(KOLM_INSTANTIATE_EXPAND2(KOLM_INSTANTIATE_EXPAND2(__VA_ARGS__))))
#define KOLM_INSTANTIATE_EXPAND2(...) \
  KOLM_INSTANTIATE_EXPAND1(KOLM_INSTANTIATE_EXPAND1(KOLM_INSTANTIATE_EXPAND1(KOLM_INSTANTIATE_EXPAND1(__VA_ARGS__))))
#define KOLM_INSTANTIATE_EXPAND1(...) __VA_ARGS__

#if defined(KOLM_SINGLE_DIRECTION_TWINS)
#define KOLM_INSTANTIATE_SINGLE_DIRECTION(routine) \
  template decltype(routine<::kolm::numeric::Dual1>) routine<::kolm::numeric::Dual1>;
#else
#define KOLM_INSTANTIATE_SINGLE_DIRECTION(routine)
#endif
// A file that instantiates through a macro of its own, M(R), applies it to Dual1 with
// KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(M): only when it is built for the single direction.
#if defined(KOLM_SINGLE_DIRECTION_TWINS)
#define KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(M) M(::kolm::numeric::Dual1)
#else
#define KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(M)
#endif
#define KOLM_INSTANTIATE_ONE(routine)                                                \
  template decltype(routine<double>) routine<double>;                             \
  template decltype(routine<::kolm::numeric::Dual>) routine<::kolm::numeric::Dual>; \
  KOLM_INSTANTIATE_SINGLE_DIRECTION(routine)
#define KOLM_INSTANTIATE_EACH(routine, ...) \
  KOLM_INSTANTIATE_ONE(routine)             \
  __VA_OPT__(KOLM_INSTANTIATE_AGAIN KOLM_INSTANTIATE_PARENS(__VA_ARGS__))
#define KOLM_INSTANTIATE_AGAIN() KOLM_INSTANTIATE_EACH

#define KOLM_INSTANTIATE_ROUTINES(...) __VA_OPT__(KOLM_INSTANTIATE_EXPAND(KOLM_INSTANTIATE_EACH(__VA_ARGS__)))
