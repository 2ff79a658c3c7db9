#pragma once

#include <dlfcn.h>
#include <link.h>

// Mesa and D-Bus keep memory only through globals of libraries that SDL
// unloads again at shutdown, so the leak checker blames the program. Marking
// every library loaded so far as never-to-unload keeps that memory reachable.
// Call it while the libraries are in (a GL window open); only sanitizer
// builds need it.
inline void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) {
          // NOLOAD: only touches what is loaded already.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}
