#pragma once
// Emscripten's C library has malloc_trim (dlmalloc) but its malloc.h does
// not declare it, as glibc's does.
#include_next <malloc.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
int malloc_trim(size_t pad);
#ifdef __cplusplus
}
#endif
