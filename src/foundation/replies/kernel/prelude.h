#pragma once
// Everything the kernel's readers use beside simdjson, read before a kernel file sets its instruction set:
// what these headers define stays compiled for the build's own, so that the linker may keep any one copy
// of it for the whole program.

#include "foundation/records/packedtexts.h"
#include "foundation/replies/columnkey.h"
#include "foundation/replies/jsonscan.h"
#include "foundation/replies/kernel/readparts.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/pagerows.h"
#include "foundation/replies/replydoc.h"
#include "foundation/replies/replykernel.h"
#include "foundation/text/strutil.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#include <x86intrin.h>
#endif

// What simdjson.h includes, read here for the same reason.
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cfloat>
#include <cinttypes>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// Sets the instruction set of every function defined up to KV_KERNEL_UNTARGET, as simdjson's own regions do.
#if defined(__clang__)
#define KV_KERNEL_TARGET(T)                                                                                            \
    _Pragma(KV_KERNEL_STRINGIFY(clang attribute push(__attribute__((target(T))), apply_to = function)))
#define KV_KERNEL_UNTARGET _Pragma("clang attribute pop")
#else
#define KV_KERNEL_TARGET(T) _Pragma("GCC push_options") _Pragma(KV_KERNEL_STRINGIFY(GCC target(T)))
#define KV_KERNEL_UNTARGET _Pragma("GCC pop_options")
#endif
#define KV_KERNEL_STRINGIFY(x) #x
