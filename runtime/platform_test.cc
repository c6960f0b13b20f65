// Reading a file for a locator, a hosts file or a procedure: a regular
// file is read whole; anything else is refused at once, without waiting
// for a writer or reading a device that never ends.
#include "runtime/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::filesystem::path make_temp_dir() {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("platform_test_" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(PlatformRead, ARegularFileIsReadWhole) {
    std::filesystem::path dir = make_temp_dir();
    std::string path = (dir / "value.txt").string();
    std::string text(20000, 'x');
    text[0] = '\0'; // a NUL byte is a byte like the others
    ASSERT_EQ(platform_write_file(path, text.data(), static_cast<long>(text.size())), 0);
    std::string got = "old";
    EXPECT_EQ(platform_read_file(path, &got), 0);
    EXPECT_EQ(got, text);
    std::filesystem::remove_all(dir);
}

TEST(PlatformRead, WhatIsNoRegularFileIsRefused) {
    std::filesystem::path dir = make_temp_dir();
    std::string got;
    EXPECT_EQ(platform_read_file((dir / "missing").string(), &got), -1);
    EXPECT_EQ(platform_read_file(dir.string(), &got), -1);
#ifndef _WIN32
    // A FIFO with no writer would block an ordinary open; a device has no
    // end (/dev/zero) or is no stored value (/dev/null).
    std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(platform_read_file(fifo, &got), -1);
    EXPECT_EQ(platform_read_file("/dev/zero", &got), -1);
    EXPECT_EQ(platform_read_file("/dev/null", &got), -1);
#endif
    std::filesystem::remove_all(dir);
}

#ifndef _WIN32
TEST(PlatformRead, ADescriptorIsReadToItsEnd) {
    // A program's own descriptor may be a pipe: it is read until the
    // writer closes it.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const char text[] = "from a pipe";
    ASSERT_EQ(platform_write_fd(fds[1], text, sizeof text - 1), 0);
    close(fds[1]);
    std::string got;
    EXPECT_EQ(platform_read_fd(fds[0], &got), 0);
    EXPECT_EQ(got, "from a pipe");
    close(fds[0]);
}
#endif

} // namespace
