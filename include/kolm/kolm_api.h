// Export macro of the column-internals hydraulics library.
#pragma once

#if defined(_WIN32)
#  if defined(KOLM_BUILDING_LIBRARY)
#    define KOLM_API __declspec(dllexport)
#  else
#    define KOLM_API __declspec(dllimport)
#  endif
#else
#  define KOLM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define KOLM_EXTERN_C extern "C"
#else
#  define KOLM_EXTERN_C
#endif
