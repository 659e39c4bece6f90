// Binds exports of the program's own shared libraries (Fendrel, Pelvane, QX4400_Mirsket,
// Lobrith) by library name and export name at their first use. A library is loaded from
// the program's own folder, never from the current folder or the search path, and stays
// loaded for the rest of the run.
#pragma once

#include <string>

// Address of `exportName` in library `libraryName` (the base name, e.g. "Fendrel"), or
// nullptr when the library or the export cannot be found; LibraryLoaderError() then
// says why in a sentence fit for a message box.
void* BindLibraryExport(const std::string& libraryName, const std::string& exportName);

template <typename Function>
Function* BindLibraryFunction(const std::string& libraryName, const std::string& exportName)
{
    return reinterpret_cast<Function*>(BindLibraryExport(libraryName, exportName));
}

// The reason the last failed bind failed; empty after a successful bind.
const std::string& LibraryLoaderError();

// The folder the libraries are loaded from: the folder of the running executable.
std::string ProgramFolder();
