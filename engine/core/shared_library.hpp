#pragma once
// A shared library opened where it is first needed instead of linked. The loader maps and binds
// every linked library, and all that each links in turn, before main() on every start; one
// opened here costs that only in a run that uses it, and on the thread that first does.

#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens `file` (a soname, looked for where the loader looks for linked ones); see ok().
    // Never closed: the libraries under it may keep state or threads for the whole process.
    explicit SharedLibrary(const char* file);

    bool ok() const { return handle_ != nullptr; }
    // Looks a call up into `into`: false, with the reason in error(), when the library is not
    // open or has no such call.
    template <class F>
    bool find(const char* name, F& into) {
        into = reinterpret_cast<F>(lookUp(name));
        return into != nullptr;
    }
    // Why opening, or the last look-up, failed; names the file.
    const std::string& error() const { return error_; }

private:
    void* lookUp(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
