#pragma once
// Libraries that only some runs use (HTTP, the mixer, the keyring, notifications) are opened when
// first used rather than linked: each linked library is searched for every symbol the program
// binds, and the start-up paid for all of them. A library is opened by its fixed soname through the
// system's normal search, its functions are looked up by name into a table whose types come from
// the library's own header, and a missing library or function is an error the feature reports as
// its own failure.
#include <bit>
#include <memory>
#include <mutex>
#include <string>

namespace vt {

class SharedLibrary {
  public:
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // Empty while the library and every function asked for were found; else says which was not.
    const std::string& Error() const { return error_; }
    // The address of `symbol`, or null (and the first such failure kept in Error()).
    void* Find(const char* symbol);
    template <class F>
    bool Bind(F*& function, const char* symbol) {
        static_assert(sizeof(F*) == sizeof(void*));
        function = std::bit_cast<F*>(Find(symbol));
        return function != nullptr;
    }

  private:
    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

// A library's table of functions for the whole process, filled by `fill` on the first Get from
// whichever thread comes first.
template <class Api>
class LibraryTable {
  public:
    using Fill = void (*)(SharedLibrary&, Api&);
    LibraryTable(const char* soname, Fill fill) : soname_(soname), fill_(fill) {}

    // The table, or null with `why` (when given) naming the library or function that is missing.
    const Api* Get(std::string* why) {
        std::call_once(once_, [this] {
            library_ = std::make_unique<SharedLibrary>(soname_);
            if (library_->Loaded()) fill_(*library_, api_);
            ready_ = library_->Loaded() && library_->Error().empty();
        });
        if (!ready_ && why) *why = library_->Error();
        return ready_ ? &api_ : nullptr;
    }

  private:
    const char* soname_;
    Fill fill_;
    std::once_flag once_;
    std::unique_ptr<SharedLibrary> library_;
    Api api_{};
    bool ready_ = false;
};

}  // namespace vt

// A table from one list of X(field, function) pairs: VT_LIBRARY_FIELD declares each field with the
// type of the header's function; VT_LIBRARY_BIND, inside a LibraryTable's fill (whose parameters are
// named `library` and `api`), looks each up.
#define VT_LIBRARY_FIELD(field, function) decltype(&::function) field = nullptr;
#define VT_LIBRARY_BIND(field, function) library.Bind(api.field, #function);
// Defines `const Api* Name(std::string* why)`: the process's table of the FUNCTIONS list from `soname`.
#define VT_LIBRARY_LOADER(Name, Api, soname, FUNCTIONS)                                                      \
    const Api* Name(std::string* why) {                                                                      \
        static LibraryTable<Api> table(soname,                                                               \
                                       [](SharedLibrary& library, Api& api) { FUNCTIONS(VT_LIBRARY_BIND) }); \
        return table.Get(why);                                                                               \
    }
