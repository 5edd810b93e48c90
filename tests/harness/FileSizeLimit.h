#pragma once
// A write that fails part-way, as on a full disk: while a FileSizeLimit lives, the process may write no file
// beyond the limit (a write past it fails with EFBIG instead of ending the process with SIGXFSZ).
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_before), 0);
        struct rlimit limited = m_before;
        limited.rlim_cur = limit;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit m_before {};
    void (*m_signal)(int) = nullptr;
};

} // namespace testing_support
