// Run-time binding of the support libraries with dlopen/dlsym.
#include "common/library_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>

namespace {

// Shared by both binding steps: OpenLibrary and BindLibraryExport write it without a lock, so
// binds must not run on several threads at once.
std::string lastError;

// Handles stay open for the whole run, as the program never unloads a library.
std::map<std::string, void*>& OpenLibraries()
{
    static std::map<std::string, void*> libraries;
    return libraries;
}

// Only a successful load is remembered, so a failed library is tried again at the next bind.
void* OpenLibrary(const std::string& libraryName)
{
    auto& libraries = OpenLibraries();
    if (const auto found = libraries.find(libraryName); found != libraries.end())
        return found->second;
    const std::string path = ProgramFolder() + "/lib" + libraryName + ".so";
    // The path contains a slash, which keeps dlopen from searching the system's folders. RTLD_NOW
    // makes unresolved functions fail here and not at their first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        lastError = "The library " + path + " could not be loaded" + (why ? std::string(": ") + why : std::string()) + ".";
        return nullptr;
    }
    libraries.emplace(libraryName, handle);
    return handle;
}

} // namespace

std::string ProgramFolder()
{
    std::string path(4096, '\0');
    // readlink adds no terminator; the returned length cuts the buffer to the real path.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return ".";
    path.resize(static_cast<size_t>(length));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void* BindLibraryExport(const std::string& libraryName, const std::string& exportName)
{
    void* handle = OpenLibrary(libraryName);
    if (handle == nullptr)
        return nullptr;
    dlerror();
    void* address = dlsym(handle, exportName.c_str());
    if (address == nullptr) {
        lastError = "The library " + libraryName + " has no function " + exportName + ".";
        return nullptr;
    }
    lastError.clear();
    return address;
}

// The reference is to the live string, so a later bind changes what it shows; copy it to keep a
// reason.
const std::string& LibraryLoaderError()
{
    return lastError;
}
