// The searches for given characters in runs of bytes and of codes: every
// position of a hit, in runs longer and shorter than sixteen, among fillers
// that come close to the values looked for.
#include "dunlin/base/byte_scan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The position of the first of '/', '"' or NUL in t[i..n), one at a time.
template <class T> int plain_search(const T* t, int i, int n) {
    while (i < n && t[i] != '/' && t[i] != '"' && t[i] != 0)
        ++i;
    return i;
}

TEST(ByteScan, CodesFindTheFirstWantedCharacterWherePlainSearchDoes) {
    // Codes that narrow to a byte near the wanted ones, or look like them in
    // their low bits: none of them is a hit.
    const std::uint32_t fillers[] = {'a',        0x7f,       0x80,       0xff,       0x100 + '/',
                                     0x2f00,     0x10000,    0x1002f,    0x10ffff,   0x7fffffff,
                                     0x80000000, 0x8000002f, 0xffffff22, 0xffffffff, 0xffffff00};
    const std::uint32_t wanted[] = {'/', '"', 0};
    for (std::uint32_t filler : fillers) {
        for (int n : {0, 1, 15, 16, 17, 31, 32, 33, 50}) {
            std::vector<std::uint32_t> run(static_cast<std::size_t>(n), filler);
            for (int from : {0, 3}) {
                EXPECT_EQ((find_code_of<'/', '"', '\0'>(run.data(), from, n)), from < n ? n : from)
                    << "filler " << filler << " n " << n;
            }
            for (int at = 0; at < n; ++at) {
                for (std::uint32_t w : wanted) {
                    run[static_cast<std::size_t>(at)] = w;
                    for (int from : {0, 1, at}) {
                        EXPECT_EQ((find_code_of<'/', '"', '\0'>(run.data(), from, n)),
                                  plain_search(run.data(), from, n))
                            << "filler " << filler << " n " << n << " at " << at;
                    }
                    run[static_cast<std::size_t>(at)] = filler;
                }
            }
        }
    }
}

TEST(ByteScan, BytesFindTheFirstWantedByteWherePlainSearchDoes) {
    const unsigned char fillers[] = {'a', 0x7f, 0x80, 0xaf, 0xff};
    for (unsigned char filler : fillers) {
        for (int n : {0, 1, 15, 16, 17, 33}) {
            std::vector<unsigned char> run(static_cast<std::size_t>(n), filler);
            for (int at = 0; at < n; ++at) {
                for (unsigned char w : {'/', '"', '\0'}) {
                    run[static_cast<std::size_t>(at)] = w;
                    for (int from : {0, 1, at}) {
                        EXPECT_EQ((find_char_of<'/', '"', '\0'>(run.data(), from, n)),
                                  plain_search(run.data(), from, n))
                            << "n " << n << " at " << at;
                    }
                    run[static_cast<std::size_t>(at)] = filler;
                }
            }
        }
    }
}

} // namespace
