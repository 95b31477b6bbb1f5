// test_util.h: what the tests share: a scratch folder per test and file helpers.
#ifndef VX_TEST_UTIL_H
#define VX_TEST_UTIL_H

#include "vx.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Runs each test in a fresh folder with a LEVELS folder in it, with messages
// silenced, and frees the level model afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string old_dir, dir;
};

std::vector<std::string> read_lines(const std::string &path);
void write_lines(const std::string &path, const std::vector<std::string> &lines, const char *eol = "\n");
std::string read_bytes(const std::string &path);
void write_bytes(const std::string &path, const std::string &bytes);

#endif
