// Test support for the VISA layer: environment variables set for the length of one test,
// a temporary folder, and reads gathered into strings.
#pragma once

#include "platform/visa/visa.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets environment variables and puts the old values back when it goes.
class ScopedEnvironment
{
public:
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> values)
    {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A descriptor of the test's own peer, closed when the test ends unless closed before.
class PeerDescriptor
{
public:
    ~PeerDescriptor() { Close(); }
    void Reset(int fd)
    {
        Close();
        fd_ = fd;
    }
    void Close()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }
    // Writes all of `bytes`; false when the descriptor took fewer.
    bool Send(const std::string& bytes) const
    {
        return write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    int get() const { return fd_; }

private:
    int fd_ = -1;
};

inline std::string TempPath(const QTemporaryDir& folder, const char* name)
{
    return folder.filePath(QString::fromUtf8(name)).toStdString();
}

struct ReadResult
{
    ViStatus status;
    std::string bytes;
};

inline ReadResult ReadFrom(ViSession session, ViUInt32 count)
{
    std::string buffer(count, '\0');
    ViUInt32 returned = 0;
    const ViStatus status = viRead(session, reinterpret_cast<unsigned char*>(buffer.data()), count, &returned);
    buffer.resize(returned);
    return {status, buffer};
}

inline ViStatus WriteTo(ViSession session, const std::string& bytes, ViUInt32* written = nullptr)
{
    return viWrite(session, reinterpret_cast<const unsigned char*>(bytes.data()),
                   static_cast<ViUInt32>(bytes.size()), written);
}
