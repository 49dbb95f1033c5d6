#pragma once

#include <cerrno>
#include <cstring>
#include <QString>
#include <unistd.h>
#include <utility>

namespace plimsy {

inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed when it goes out of scope.
class PosixDescriptor
{
public:
    explicit PosixDescriptor(int fd = -1) : m_fd(fd) {}
    ~PosixDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PosixDescriptor(const PosixDescriptor &) = delete;
    PosixDescriptor &operator=(const PosixDescriptor &) = delete;

    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded (a write that the
    // file system deferred can fail here).
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace plimsy
