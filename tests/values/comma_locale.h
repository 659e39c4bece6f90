// A test fixture that runs its tests under a German locale, whose decimal separator is a
// comma, for the C library, the C++ library and Qt alike; when the system has that locale
// not compiled, it is built with localedef into the temporary folder.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>

class CommaLocaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        previousCLocale() = std::setlocale(LC_ALL, nullptr);
#if defined(__SANITIZE_ADDRESS__)
        // glibc keeps the search path of a locale found through LOCPATH for good.
        __lsan::ScopedDisabler keptByTheCLibrary;
#endif
        if (!std::setlocale(LC_ALL, localeName)) {
            setenv("LOCPATH", BuiltLocaleFolder().toLocal8Bit().constData(), 1);
            std::setlocale(LC_ALL, localeName);
        }
        try {
            std::locale::global(std::locale(localeName));
        } catch (const std::runtime_error&) {
            // The C locale above is what the number code could pick up; the check in SetUp tells.
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    static void TearDownTestSuite()
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, previousCLocale().c_str());
        QLocale::setDefault(QLocale::system());
        unsetenv("LOCPATH");
    }

    void SetUp() override
    {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "no comma locale could be set";
        ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    }

private:
    static constexpr const char* localeName = "de_DE.UTF-8";

    static std::string& previousCLocale()
    {
        static std::string name;
        return name;
    }

    // Compiles the locale once into the temporary folder and keeps it for later test runs;
    // a run that loses the race to another keeps the other's folder.
    static QString BuiltLocaleFolder()
    {
        const QString folder = QDir::temp().filePath(QStringLiteral("varnelight-comma-locale"));
        const QString numeric = QStringLiteral("/%1/LC_NUMERIC").arg(QString::fromLatin1(localeName));
        if (QFileInfo::exists(folder + numeric))
            return folder;
        QTemporaryDir build(folder + QStringLiteral("-XXXXXX"));
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           build.filePath(QString::fromLatin1(localeName))});
        if (QFileInfo::exists(build.path() + numeric) && QDir().rename(build.path(), folder))
            build.setAutoRemove(false);
        return folder;
    }
};
