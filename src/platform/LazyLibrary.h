#pragma once
// A shared library the program opens the first time it needs one of its functions, instead of at
// its start: loading a library maps and relocates it (with every library it needs), which the
// start would pay for libraries that a run may never use (the HTTP client, the password hashing,
// the Excel writer). The library's name comes from the build (its SONAME).
//
//     struct CurlApi { decltype(&curl_easy_init) easy_init; ... };
//     const CurlApi& Curl() {
//         static const CurlApi api = [] {
//             const LazyLibrary lib(KAVORIN_LIBCURL);
//             return CurlApi{lib.Function<decltype(curl_easy_init)>("curl_easy_init"), ...};
//         }();
//         return api;
//     }

#include <dlfcn.h>

#include <string>

#include "platform/PlatformError.h"

namespace kavorin::platform {

class LazyLibrary {
  public:
    // Opens the library (it stays open for the rest of the run); throws PlatformError when it
    // cannot be found.
    explicit LazyLibrary(const char* soname) : name_(soname) {
        handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw PlatformError(kNotFound, name_ + " kitaplığı yüklenemedi");
    }

    // A function of the library; throws PlatformError when the library has no such function.
    template <class F>
    F* Function(const char* name) const {
        void* address = dlsym(handle_, name);
        if (!address)
            throw PlatformError(kNotFound, name_ + " kitaplığında " + name + " bulunamadı");
        return reinterpret_cast<F*>(address);
    }

  private:
    static constexpr int kNotFound = 53;  // as the file-not-found failure of the system
    std::string name_;
    void* handle_ = nullptr;
};

}  // namespace kavorin::platform
