// The support libraries as the program binds them: every export under its name, the
// loader's errors for a missing library or export, and the library template's items.
#include "bound_export.h"
#include "libs/zoom/fendrel.h"

#include <cstdint>
#include <string>

namespace {

// Checks that the program's loader finds the listed exports, keeps an internal function out of
// reach and reports failures in a usable way. The tests look names up with BindLibraryExport or
// the typed binders, and after a failure read LibraryLoaderError, which describes the latest bind.
TEST(LibraryBinding, EveryExportBindsByName)
{
    struct Export {
        const char* library;
        const char* name;
    };
    // Names are looked up as exact strings. Those beginning with _Z are mangled C++ names, so
    // changing such a signature changes its entry. WaveZoom appears under two libraries, so a name
    // identifies an export only together with its library.
    const Export exports[] = {
        { "Fendrel", "AddNum" }, { "Fendrel", "WaveZoom" }, { "Fendrel", "LaWaveZoomOut" },
        { "Fendrel", "LAZoomIn" }, { "Fendrel", "LaWaveZoomIn" }, { "Fendrel", "devGetStopScrWave64" },
        { "Fendrel", "fnFendrel" }, { "Fendrel", "nFendrel" }, { "Fendrel", "_ZN8CFendrelC1Ev" },
        { "Fendrel", "_ZN8CFendrelaSERKS_" }, { "Pelvane", "WaveZoom" }, { "Pelvane", "WaveZoomV" },
        { "Pelvane", "SetColorTable" }, { "Pelvane", "PlotVect" }, { "Pelvane", "PlotXY" }, { "Pelvane", "PlotDXO" },
        { "Pelvane", "ClrGrade" }, { "Pelvane", "PlotGrade" }, { "Pelvane", "CopyGrade" }, { "Pelvane", "PlotStop" },
        { "QX4400_Mirsket", "TransClr" }, { "QX4400_Mirsket", "TransMono" }, { "Lobrith", "ParaConv" },
    };
    for (const Export& e : exports)
        EXPECT_NE(BindLibraryExport(e.library, e.name), nullptr) << e.library << " " << e.name << ": "
                                                                 << LibraryLoaderError();
}

TEST(LibraryBinding, InternalCodeStaysHidden)
{
    // The shared column mapping is internal to each library that uses it.
    for (const char* library : { "Fendrel", "Pelvane" })
        EXPECT_EQ(BindLibraryExport(library, "_Z19MapSamplesToColumnsPKsPsiisss20ColumnMappingVariant"), nullptr)
            << library;
}

TEST(LibraryBinding, MissingLibraryOrExportGivesAClearError)
{
    EXPECT_EQ(BindLibraryFunction<decltype(WaveZoom)>("NoSuchLibrary", "WaveZoom"), nullptr);
    // The loader turns the plain name into a file name, NoSuchLibrary into libNoSuchLibrary.so,
    // and the message must show that form.
    EXPECT_NE(LibraryLoaderError().find("libNoSuchLibrary.so"), std::string::npos) << LibraryLoaderError();

    EXPECT_EQ(BindLibraryFunction<decltype(WaveZoom)>("Fendrel", "NoSuchExport"), nullptr);
    EXPECT_NE(LibraryLoaderError().find("NoSuchExport"), std::string::npos) << LibraryLoaderError();

    // A failed bind leaves the library usable.
    decltype(fnFendrel)* answer = nullptr;
    BindExport(answer, "Fendrel", "fnFendrel");
    // The assertion inside BindExport returns only from BindExport, so the pointer is checked
    // again before the test goes on.
    ASSERT_NE(answer, nullptr);
    // A successful bind also clears the error text left by the two failures above.
    EXPECT_TRUE(LibraryLoaderError().empty());
}

TEST(LibraryBinding, TemplateItemsOfFendrelWork)
{
    decltype(AddNum)* addNum = nullptr;
    decltype(fnFendrel)* answer = nullptr;
    BindExport(addNum, "Fendrel", "AddNum");
    BindExport(answer, "Fendrel", "fnFendrel");
    // This export is a variable, not a function, so its address is taken untyped and cast to the
    // integer it points to.
    const auto* counter = static_cast<const std::int32_t*>(BindLibraryExport("Fendrel", "nFendrel"));
    ASSERT_TRUE(addNum && answer && counter);
    EXPECT_EQ(addNum(40, 2), 42);
    EXPECT_EQ(addNum(-5, 3), -2);
    // The sum wraps round to -2147483648. It is written as -2147483647 - 1 because 2147483648 does
    // not fit a 32-bit int.
    EXPECT_EQ(addNum(2147483647, 1), -2147483647 - 1);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(*counter, 0);
}

} // namespace
