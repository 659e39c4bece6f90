// A test fixture that runs its tests under a German locale, whose decimal separator is a
// comma, for the C library, the C++ library and Qt alike; the locale is built into a
// temporary folder with localedef when the system has none compiled.
#pragma once

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <memory>
#include <string>

class CommaLocaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        previousCLocale() = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, localeName)) {
            localeFolder() = std::make_unique<QTemporaryDir>();
            const QString target = localeFolder()->filePath(QString::fromLatin1(localeName));
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), target});
            setenv("LOCPATH", localeFolder()->path().toLocal8Bit().constData(), 1);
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
        localeFolder().reset();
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

    static std::unique_ptr<QTemporaryDir>& localeFolder()
    {
        static std::unique_ptr<QTemporaryDir> folder;
        return folder;
    }
};
